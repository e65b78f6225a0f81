#pragma once

#include <atomic>
#include <memory>

#include "engine/base/color.h"
#include "engine/scene/template.h"

namespace engine {
class Camera;
class Renderer;
class Rigidbody;
}  // namespace engine
namespace engine::ui {
class Image;
}
namespace nubo {
class MagnetTracker;
class RFIDReader;
class RFIDTag;
}  // namespace nubo

namespace game {

class LedVFXColor;

/// Turns the toy into its twin at the start of a level. A globe follows the magnet; once it is in the middle of the
/// board, a scan runs and the last tag reported decides. Its object also has a periodic `RFIDReader`.
class TransformationScreen : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::Object>;

    enum class State {
        Init = -1,   ///< The magnet has not been seen yet.
        Ready,       ///< Waiting for the toy in the middle.
        Scanning,    ///< It is there.
        Transition,  ///< It was accepted, and the effect runs.
        Complete,
        Exit,      ///< The level may start.
        Feedback,  ///< A scan, an error or a camera flight is running.
    };
    enum class RFIDState { None, NoMagnet, Wrong, Correct };

    /// The middle of the board, in the tracker's units. Its edges are outside.
    struct BoardCenter {
        float x = 0, MinY = 0, MaxY = 0, z = 0;

        bool contains(engine::Vec3 point) const;
        static void describe(engine::Describe<BoardCenter>& type);
    };

    State stateMenu = State::Init;

    engine::Ref<engine::Camera> transitionCamera, closeUpCamera;  ///< The second takes over while the effect runs.
    bool useTransitionCamera = true, useCloseUpCamera = true;
    engine::Ref<engine::ui::Image> flash;  ///< Its parent is its canvas.
    ObjectRef vfxPointerGround;            ///< The board on screen, with a `LedVFXColor`.
    engine::Template vfxMagnetTemplate;    ///< The globe, with a `MagnetTracker` and a `Rigidbody`.
    ObjectRef toyParent;                   ///< Holds the twin meanwhile.
    engine::Ref<engine::Renderer> dark_quad;
    engine::Ref<engine::Object> prompt;  ///< Asks for the toy. It makes way for a camera flight.
    /// Each is used as it is when it is active, and otherwise copied.
    ObjectRef finalToy, ghostToy, vfxTransition;
    bool forceStopVFX = true;  ///< Hide the effect when the flash peaks.

    int PID_To_Check = 3;  ///< The product id of the toy.
    bool forceRFIDState = false;
    RFIDState forcedRFIDState = RFIDState::None;
    int RFIDErrorCounterTarget = 2;
    BoardCenter boardCenter;
    float positionMultiplier = 1;
    bool multiplyPositionY = false;

    engine::Color waitingLedColor = engine::Color::cyan, errorLedColor = engine::Color::red;
    // Game seconds.
    float timeInTheMiddle = 2;
    float transitionPfxTime = 2.5f;  ///< Before the flash.
    float whiteFlashTime = 1;        ///< Of its fall; it rises in a third of that.
    float finalToyShowingTime = 0.5f;
    float errorFeedbackTime = 2;

    engine::Event<> OnTransitionStart, OnTransitionEffectStart, OnTransitionRunning, OnTransitionEnd;
    engine::Event<> OnNoMagnetError, OnNoRFIDError, OnWrongRFIDError;

    static void describe(engine::Describe<TransformationScreen>& type);

    void Init();
    /// From the state `Transition` on.
    bool toy_accepted() const { return accepted_; }
    float ScanProgression() const { return timerPosition / timeInTheMiddle; }
    /// Colours the LEDs on screen, gradually or at once. `pulse` is not consulted.
    void DigitalLedsFeedback(engine::Color color, bool pulse, bool lerp);
    /// On the thread that delivers the board's data.
    void OnRegisterTag(const nubo::RFIDTag& tag);

private:
    void on_disable() override;
    void update() override;

    void gather_actors();
    void follow(ObjectRef carrier);
    bool has_tag_verdict() const;
    bool CheckPositionProgressionReached();
    void UpdateCurrentItem();
    void finish();

    void StartScanning();
    engine::Routine LedsScannningCO();
    void accept_toy();
    void refuse_toy(std::string_view reason, const engine::Event<>& error);
    engine::Routine DigitalErrorCO(float duration);
    void PulseLedsError();
    engine::Routine PulseLedsFeedback(float duration);

    engine::Routine CameraTransitionEffect();
    void use_close_up(bool close_up);
    engine::Routine TransitionEffect();
    engine::Routine FadeOutEffect(engine::Color color, float time);
    engine::Routine FadeInEffect(engine::Color color, float time);

    engine::Ref<nubo::MagnetTracker> magnetTracker;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<nubo::RFIDReader> RFID_Reader;
    engine::Ref<LedVFXColor> ledsColor;
    ObjectRef globe_, finalToyInstance, ghostToyInstance, vfxTransitionInstance;
    engine::Vec3 target_position, startToyPosition;
    engine::Quat target_rotation, startToyRotation;
    float timerPosition = 0;  ///< Seconds in the middle.
    int noRFIDErrorCounter = 0;
    engine::RoutineHandle scanCO;
    engine::RoutineHandle refusal_;
    bool tag_without_magnet_ = false;  ///< Reported during this scan.

    // All that the tag handler touches.
    std::atomic<RFIDState> rFIDState = RFIDState::None;
    std::atomic<bool> tracking_ = false, tracker_awake_ = false, accepted_ = false;
    engine::Subscription tag_reports_;
};

}  // namespace game
