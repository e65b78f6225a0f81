/*
 * Recognises the toy at the start of a level and plays the effect that swaps in its twin. `Init`
 * prepares the actors and subscribes to tag reports; `update` then moves the globe with the magnet
 * and starts a scan when it reaches the middle, or at once for a tag without a magnet. The scan
 * reads the verdict in `rFIDState` and either refuses, which leads back to `Ready`, or accepts,
 * which runs the effect up to `Complete`, where `update` closes the screen. The tag handler runs
 * on the board's data thread and shares only atomics with the rest.
 */
#include "game/flow/transformation/transformation_screen.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/ui/image.h"
#include "game/flow/presentation/animated_camera_controller.h"
#include "game/mechanics/effects/led_vfx_color.h"
#include "sdk/components/magnet_tracker.h"
#include "sdk/components/rfid_reader.h"
#include "vexo/shell/connection/dv_connection_manager.h"
#include "vexo/shell/leds/vexo_leds.h"
#include "vexo/shell/toy/vexo_controller.h"

namespace game {
namespace {

using engine::Clock;
using engine::Color;
using engine::Quat;
using engine::Vec3;
using vexo::VexoLEDs;

constexpr Vec3 globeStartingPosition{10.41f, 5.42f, 4};

void set_critical_zone(bool on) {
    if (vexo::DVConnectionManager::instance) vexo::DVConnectionManager::instance->criticalZone = on;
}

void pulse_board() {
    if (VexoLEDs::instance) VexoLEDs::instance->PulseLedsWaiting();
}

// An active source is used itself and keeps its parent; `parent` counts only for the copy of an
// inactive one. A null source comes back as null, so callers have to check the result.
engine::Ref<engine::Object> itself_or_copy(engine::Ref<engine::Object> source, engine::Ref<engine::Object> parent) {
    return !source || source->active_in_hierarchy() ? source : engine::instantiate(*source, {.parent = parent});
}

}  // namespace

// Works on absolute values, so the zone is mirrored on each axis, and `MinY` cuts a gap around y =
// 0. With x = 2, MinY = 1, MaxY = 4 and z = 3, the point (-1.5, -2, 0) is inside and (0, 0.5, 0)
// is not. With all limits at 0 nothing is inside.
bool TransformationScreen::BoardCenter::contains(Vec3 point) const {
    const Vec3 away = component_abs(point);
    return away.x < x && away.y > MinY && away.y < MaxY && away.z < z;
}

void TransformationScreen::BoardCenter::describe(engine::Describe<BoardCenter>& type) {
    type.field("x", &TransformationScreen::BoardCenter::x);
    type.field("MinY", &TransformationScreen::BoardCenter::MinY);
    type.field("MaxY", &TransformationScreen::BoardCenter::MaxY);
    type.field("z", &TransformationScreen::BoardCenter::z);
}

void TransformationScreen::describe(engine::Describe<TransformationScreen>& type) {
    type.field("transitionCamera", &TransformationScreen::transitionCamera);
    type.field("closeUpCamera", &TransformationScreen::closeUpCamera);
    type.field("useTransitionCamera", &TransformationScreen::useTransitionCamera);
    type.field("useCloseUpCamera", &TransformationScreen::useCloseUpCamera);
    type.field("flash", &TransformationScreen::flash);
    type.field("vfxPointerGround", &TransformationScreen::vfxPointerGround);
    type.field("vfxMagnetTemplate", &TransformationScreen::vfxMagnetTemplate);
    type.field("toyParent", &TransformationScreen::toyParent);
    type.field("dark_quad", &TransformationScreen::dark_quad);
    type.field("prompt", &TransformationScreen::prompt);
    type.field("forceRFIDState", &TransformationScreen::forceRFIDState);
    type.field("forcedRFIDState", &TransformationScreen::forcedRFIDState);
    type.field("PID_To_Check", &TransformationScreen::PID_To_Check);
    type.field("timeInTheMiddle", &TransformationScreen::timeInTheMiddle);
    type.field("waitingLedColor", &TransformationScreen::waitingLedColor);
    type.field("errorLedColor", &TransformationScreen::errorLedColor);
    type.field("transitionPfxTime", &TransformationScreen::transitionPfxTime);
    type.field("finalToyShowingTime", &TransformationScreen::finalToyShowingTime);
    type.field("whiteFlashTime", &TransformationScreen::whiteFlashTime);
    type.field("errorFeedbackTime", &TransformationScreen::errorFeedbackTime);
    type.field("finalToy", &TransformationScreen::finalToy);
    type.field("ghostToy", &TransformationScreen::ghostToy);
    type.field("vfxTransition", &TransformationScreen::vfxTransition);
    type.field("forceStopVFX", &TransformationScreen::forceStopVFX);
    type.field("positionMultiplier", &TransformationScreen::positionMultiplier);
    type.field("multiplyPositionY", &TransformationScreen::multiplyPositionY);
    type.field("boardCenter", &TransformationScreen::boardCenter);
    type.field("RFIDErrorCounterTarget", &TransformationScreen::RFIDErrorCounterTarget);
    type.field("OnTransitionStart", &TransformationScreen::OnTransitionStart);
    type.field("OnTransitionEffectStart", &TransformationScreen::OnTransitionEffectStart);
    type.field("OnTransitionRunning", &TransformationScreen::OnTransitionRunning);
    type.field("OnTransitionEnd", &TransformationScreen::OnTransitionEnd);
    type.field("OnNoMagnetError", &TransformationScreen::OnNoMagnetError);
    type.field("OnNoRFIDError", &TransformationScreen::OnNoRFIDError);
    type.field("OnWrongRFIDError", &TransformationScreen::OnWrongRFIDError);
    type.property("stateMenu", &TransformationScreen::stateMenu);
    type.property("ScanProgression", &TransformationScreen::ScanProgression);
    type.method("DigitalLedsFeedback", &TransformationScreen::DigitalLedsFeedback);
}
ENGINE_TYPE(TransformationScreen);

void TransformationScreen::Init() {
    set_critical_zone(true);
    engine::log_info("Transformtion Init");
    if (!finalToy) engine::log_error("The transformation has no finalToy");
    if (!ghostToy) engine::log_error("The transformation has no ghostToy");
    gather_actors();

    for (const auto& [camera, used] :
         {std::pair{&transitionCamera, useTransitionCamera}, {&closeUpCamera, useCloseUpCamera}}) {
        // Emptying the reference as well keeps `use_close_up` from switching an unused camera on
        // again later.
        if (!used && *camera) std::exchange(*camera, {})->object().set_active(false);
    }
    flash->object().parent()->set_active(true);
    OnTransitionStart();

    // The flags and the verdict are reset before the subscription below, because reports may
    // arrive on another thread from then on and would be judged by the values of the previous run.
    accepted_ = tracking_ = tracker_awake_ = false;
    rFIDState = RFIDState::None;
    RFID_Reader = object().get<nubo::RFIDReader>();
    RFID_Reader->set_enabled(true);
    tag_reports_ = RFID_Reader->OnPeriodicTagIdentification.subscribe([this](const auto& tag) { OnRegisterTag(*tag); });

    vfxTransitionInstance->set_active(false);
    globe_->set_active(true);
    follow(globe_);
    // The twin stays hidden until `TransitionEffect` shows it under the white flash.
    if (finalToyInstance) {
        finalToyInstance->set_active(false);
        if (const auto controller = finalToyInstance->get<vexo::VexoController>()) controller->set_enabled(true);
    }

    // Has to come before `DigitalLedsFeedback`, which uses `ledsColor` without a check.
    ledsColor = vfxPointerGround->get<LedVFXColor>();
    DigitalLedsFeedback(waitingLedColor, false, false);
    stateMenu = State::Init;
    timerPosition = 0;
    dark_quad->shared_material()->set_color(AnimatedCameraController::dark_color);
    // Until this runs, `OnRegisterTag` drops reports that come without a tracked magnet, which
    // gives the tracker a third of a second to deliver its first pose.
    call_after(0.33f, [this] {
        tracker_awake_ = true;
        if (!accepted_) pulse_board();
    });
}

// The globe is made anew each time, since `accept_toy` destroys it, while the twin, the ghost and
// the effect are made once and kept for later runs.
void TransformationScreen::gather_actors() {
    engine::destroy(globe_);
    globe_ = engine::instantiate(vfxMagnetTemplate, {.parent = object()});
    globe_->set_local_position(globeStartingPosition);
    object().set_active(true);

    if (!finalToyInstance) {
        finalToyInstance = itself_or_copy(finalToy, {});
        if (finalToyInstance) finalToyInstance->set_parent(toyParent);
    }
    if (!ghostToyInstance) ghostToyInstance = itself_or_copy(ghostToy, vfxPointerGround);
    if (!vfxTransitionInstance) vfxTransitionInstance = itself_or_copy(vfxTransition, object());
    // The pose comes from the source and not from the copy; `CameraTransitionEffect` puts the twin
    // there.
    if (finalToy) {
        startToyPosition = finalToy->position();
        startToyRotation = finalToy->rotation();
    }
}

// Chooses what `UpdateCurrentItem` steers: first the globe, then the effect, then the twin. A
// carrier without a tracker or a body leaves the reference null, and the steering then pauses.
void TransformationScreen::follow(ObjectRef carrier) {
    magnetTracker = carrier ? carrier->get_in_parents<nubo::MagnetTracker>() : nullptr;
    rb = carrier ? carrier->get_in_parents<engine::Rigidbody>() : nullptr;
}

void TransformationScreen::on_disable() {
    tag_reports_.reset();
    scanCO = {};
}

void TransformationScreen::OnRegisterTag(const nubo::RFIDTag& tag) {
    // The first report comes before the first pose, and would start a scan wherever the toy stands.
    if (accepted_ || (!tracking_ && !tracker_awake_)) return;
    engine::log_info("RFID TAG {}", tag.ToString());
    // `tracking_` is read once, so the verdict and the log line agree even if `update` changes it
    // in between. A missing magnet outranks the product id: with `PID_To_Check` at 3, a tag with
    // PID 3 is `Correct` and one with 5 is `Wrong` while tracked, but both are `NoMagnet`
    // otherwise.
    const bool tracked = tracking_, wanted = tag.PID == static_cast<std::uint32_t>(PID_To_Check);
    rFIDState = !tracked ? RFIDState::NoMagnet : wanted ? RFIDState::Correct : RFIDState::Wrong;
    engine::log_info("{}", !tracked ? "NO MAGNET" : wanted ? "CORRECT" : "WRONG");
}

bool TransformationScreen::has_tag_verdict() const {
    // One load for both comparisons, as the tag thread may write between two.
    const RFIDState verdict = rFIDState;
    return verdict == RFIDState::Wrong || verdict == RFIDState::Correct;
}

void TransformationScreen::update() {
    tracking_ = magnetTracker && magnetTracker->IsTracking();
    // A verdict holds only while the magnet is seen. Lifting the toy discards it, so a tag read
    // earlier cannot count for whatever is put down next.
    if (magnetTracker && !tracking_ && has_tag_verdict()) {
        rFIDState = RFIDState::None;
        timerPosition = 0;
        return;
    }
    // Takes `NoMagnet` away only if it is still there, so a verdict that the tag thread writes at
    // this moment is not lost. The flag carries the fact on to the scan, which starts without
    // waiting for the middle.
    if (auto untracked = RFIDState::NoMagnet;
        !accepted_ && rFIDState.compare_exchange_strong(untracked, RFIDState::None)) {
        tag_without_magnet_ = true;
        return StartScanning();
    }
    // The result is only logged; the scan is started inside the call. The check uses the
    // `target_position` of the previous frame, since `UpdateCurrentItem` comes later.
    if (CheckPositionProgressionReached()) engine::log_info("Finished detection");
    if (stateMenu == State::Complete) finish();
    UpdateCurrentItem();
    OnTransitionRunning();
}

void TransformationScreen::finish() {
    RFID_Reader->set_enabled(false);
    set_critical_zone(false);
    flash->object().parent()->set_active(false);
    OnTransitionEnd();
    // Leaving `Complete` makes this run once. Listeners of `OnTransitionEnd` still see `Complete`.
    stateMenu = State::Exit;
}

bool TransformationScreen::CheckPositionProgressionReached() {
    // In the other states a scan, an error or the effect is running, and the position must not
    // start anything.
    if (stateMenu != State::Ready && stateMenu != State::Scanning) return false;
    if (boardCenter.contains(target_position)) {
        if (stateMenu == State::Ready) StartScanning();
        if (timerPosition < timeInTheMiddle) timerPosition += Clock::delta();
    } else if (stateMenu == State::Scanning) {
        stateMenu = State::Ready;
        timerPosition = 0;
    }
    // Far enough out, the toy counts as taken off the board and its tag is forgotten. At x = 6.5
    // the verdict goes; at x = 6 and y = 5 it stays.
    if ((std::abs(target_position.y) > 5.5f || std::abs(target_position.x) > 6.2f) && has_tag_verdict()) {
        rFIDState = RFIDState::None;
        stateMenu = State::Ready;
        timerPosition = 0;
    }
    if (timerPosition <= timeInTheMiddle) return false;
    timerPosition = 0;
    return true;
}

void TransformationScreen::UpdateCurrentItem() {
    if (!magnetTracker || !magnetTracker->IsTracking() || !rb) return;
    // The first tracked frame opens the way for scans by position.
    if (stateMenu == State::Init) stateMenu = State::Ready;

    const Vec3 velocity = object().direction_to_local(rb->velocity);
    // Tilts the tracked rotation by the speed: a local velocity of (2, 1, 0) adds an angle of 3
    // about the right axis and -2 about the up axis.
    target_rotation = Quat::from_angle_axis(velocity.y * 3, object().right()) *
                      Quat::from_angle_axis(-velocity.x, object().up()) * magnetTracker->Rotation();
    const Vec3 toy = magnetTracker->Position();
    const float m = positionMultiplier;
    // Limits come before the scaling, and y has no lower one. With a multiplier of 0.5 and
    // `multiplyPositionY` off, a toy at (20, 14, 4) gives (8.5, 13, 2).
    target_position =
        Vec3{engine::clamp(toy.x, -17, 17), std::min(toy.y, 13.0f), toy.z} * Vec3{m, multiplyPositionY ? m : 1, m};

    const engine::Object& follower = magnetTracker->object();
    // Covers 40% of the remaining distance and 20% of the turn per frame, so the object trails
    // behind `target_position`, which is what the middle is checked against.
    rb->object().set_pose(lerp(follower.position(), target_position, 0.4f),
                          lerp(follower.rotation(), target_rotation, 0.2f));
}

void TransformationScreen::StartScanning() {
    stateMenu = State::Scanning;
    // A scan in progress is kept, so repeated calls do not run two at once.
    if (!scanCO.running()) scanCO = start_routine(LedsScannningCO());
}

engine::Routine TransformationScreen::LedsScannningCO() {
    // `Feedback` keeps `CheckPositionProgressionReached` out until the verdict is dealt with.
    stateMenu = State::Feedback;
    if (VexoLEDs::instance) co_await VexoLEDs::instance->PlaySequenceCO(vexo::LedEffect::Scanning);
    // Gives the routine a wait even when there are no board LEDs to play the sequence.
    co_await engine::end_of_frame();

    // Applied after the sequence, so it overrides any tag reported meanwhile.
    if (forceRFIDState) rFIDState = forcedRFIDState;
    // Every update clears `NoMagnet`, so by now it reads as no tag at all.
    const bool magnet_missing = std::exchange(tag_without_magnet_, false) && !tracking_ && !forceRFIDState;
    switch (magnet_missing ? RFIDState::NoMagnet : rFIDState.load()) {
    case RFIDState::Correct: accept_toy(); break;
    case RFIDState::NoMagnet: refuse_toy("No Magnet", OnNoMagnetError); break;
    case RFIDState::Wrong: refuse_toy("Wrong RFID", OnWrongRFIDError); break;
    case RFIDState::None:
        refuse_toy("No RFID", OnNoRFIDError);
        // Counts across scans, and other verdicts do not reset it. With a target of 2, the second
        // scan without a tag logs the line and the count starts again at 0.
        if (++noRFIDErrorCounter == RFIDErrorCounterTarget) {
            noRFIDErrorCounter = 0;
            engine::log_info("RFID refresh");
        }
    }
}

void TransformationScreen::accept_toy() {
    // Comes first: from here on tag reports are ignored, and a refusal still waiting ends without
    // touching the state or the colours.
    accepted_ = true;
    stateMenu = State::Transition;
    vfxPointerGround->set_active(false);
    // The effect takes over the globe's place, so this has to precede its destruction.
    vfxTransitionInstance->set_position(globe_->position());
    globe_->set_active(false);
    engine::destroy(globe_);
    start_routine(CameraTransitionEffect());
    timerPosition = 0;
}

// Starts two routines of equal length, one for the LEDs on screen and one for the board and the
// state. The verdict is left as it is, so a wrong toy that stays in the middle is scanned and
// refused again.
void TransformationScreen::refuse_toy(std::string_view reason, const engine::Event<>& error) {
    engine::log_info("{}", reason);
    start_routine(DigitalErrorCO(errorFeedbackTime));
    PulseLedsError();
    error();
}

void TransformationScreen::DigitalLedsFeedback(Color color, bool, bool lerp) {
    lerp ? ledsColor->ChangeColor(color, 0) : ledsColor->SetLedsColor(color, 1);
}

engine::Routine TransformationScreen::DigitalErrorCO(float duration) {
    DigitalLedsFeedback(errorLedColor, false, true);
    co_await engine::seconds(duration);
    if (!accepted_) DigitalLedsFeedback(waitingLedColor, false, true);
}

void TransformationScreen::PulseLedsError() {
    // The end of an earlier refusal would start a second round of scans beside this one's.
    refusal_.stop();
    refusal_ = start_routine(PulseLedsFeedback(errorFeedbackTime));
}

engine::Routine TransformationScreen::PulseLedsFeedback(float duration) {
    stateMenu = State::Feedback;
    if (VexoLEDs::instance) VexoLEDs::instance->PlaySequence(vexo::LedEffect::Error);
    co_await engine::seconds(duration);
    // Setting `Ready` after an acceptance would overwrite `Transition` or `Complete`, and `finish`
    // might never run.
    if (accepted_) co_return;
    pulse_board();
    stateMenu = State::Ready;
}

// The state stays `Transition` for the whole effect. `Complete` is set last, and the next `update`
// that gets that far calls `finish`.
engine::Routine TransformationScreen::CameraTransitionEffect() {
    OnTransitionEffectStart();
    use_close_up(true);
    if (finalToyInstance) finalToyInstance->set_pose(startToyPosition, startToyRotation);
    co_await TransitionEffect();
    use_close_up(false);
    stateMenu = State::Complete;
}

void TransformationScreen::use_close_up(bool close_up) {
    if (transitionCamera) transitionCamera->object().set_active(!close_up);
    if (closeUpCamera) closeUpCamera->object().set_active(close_up);
}

// With the default times this takes about 4.3 game seconds: 2.5 for the effect, a third for the
// rise of the flash, 1 for its fall and 0.5 for the twin.
engine::Routine TransformationScreen::TransitionEffect() {
    follow(vfxTransitionInstance);
    vfxTransitionInstance->set_active(true);
    co_await engine::seconds(transitionPfxTime);
    co_await FadeOutEffect(Color::white, whiteFlashTime);

    // The screen is fully white here, which hides the swap of the effect for the twin.
    if (forceStopVFX) vfxTransitionInstance->set_active(false);
    if (finalToyInstance) finalToyInstance->set_active(true);
    follow(finalToyInstance);
    co_await FadeInEffect(Color::white, whiteFlashTime);
    co_await engine::seconds(finalToyShowingTime);
}

// Raises the flash to opaque. Time counts threefold, so a `time` of 1 takes a third of a second. A
// `time` of 0 skips the loop and its division and goes straight to full alpha.
engine::Routine TransformationScreen::FadeOutEffect(Color color, float time) {
    for (float t = 0; t < time;) {
        co_await engine::end_of_frame();
        t += 3 * Clock::delta();
        flash->color = color.with_alpha(engine::clamp01(t / time));
    }
    flash->color = color.with_alpha(1);
}

engine::Routine TransformationScreen::FadeInEffect(Color color, float time) {
    const auto overlay = dark_quad->shared_material();
    // Read once before the loop, which overwrites it. From an alpha of 0.8, the overlay is at 0.4
    // halfway through, so it clears in step with the flash. The material is shared and keeps the
    // change, which is why `Init` sets its colour again.
    const float darkness = overlay->color().a;
    for (float t = 0; t < time;) {
        co_await engine::end_of_frame();
        t += Clock::delta();
        const float left = engine::clamp01(1 - t / time);
        flash->color = color.with_alpha(left);
        overlay->set_color(Color::black.with_alpha(darkness * left));
    }
    flash->color = color.with_alpha(0);
}

}  // namespace game
