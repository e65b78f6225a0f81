#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/slider.h"
#include "game/flow/colouring/ar_capturing_load_manager.h"
#include "game/flow/colouring/ar_panels.h"
#include "vexo/shell/colouring/ar_capturing.h"
#include "vexo/shell/colouring/ar_turntable_gif.h"

namespace game {

/// The AR screen. It leads from the instructions to the camera, on to a preview of the coloured element and, if the
/// child likes, to a GIF of it. The panel that shows is its state.
class GUI_ARGame : public engine::Component {
public:
    static inline engine::Ref<GUI_ARGame> instance;  ///< The first one created.
    static inline bool vfxTransition = false;        ///< The preview is being revealed, and its buttons wait.

    engine::Ref<vexo::AR_Capturing> arCapturing;  ///< Set and cleared by the load manager.
    engine::Ref<AR_Capturing_Load_Manager> ar_capturing_load_manager;
    engine::Ref<vexo::AR_TurntableGif> turntableGif;
    engine::Event<> on_gif_saved;
    engine::Event<> return_to_game;

    ar_panels::Persistent persistent;
    ar_panels::Instructions instructions;
    ar_panels::Capturing capturing;
    ar_panels::Preview preview;
    ar_panels::Capturing_GIF capturing_gif;
    ar_panels::GIF_Saved gif_saved;
    ar_panels::Error_Message error_message;
    ar_panels::DIY_tutorial diy_tutorial;
    ar_panels::Help help;
    engine::Ref<engine::ui::Slider> loadingBar;
    std::vector<engine::Ref<engine::Object>> pages;
    engine::Ref<engine::Object> capturing_overlay;

    std::string object_identifier = "UNKNOWN";
    int selectedElement = 0;  ///< Among the hub's objects: four for each environment.
    std::string elementName;
    int pageIndex = 0;
    std::string last_saved_gif_path, last_saved_texture_path;
    zun::Turntable gif_turntable;

    static void describe(engine::Describe<GUI_ARGame>& type);

    /// Before `init`.
    void SetARObject(int elementIndex);
    /// Starts from the instructions.
    void init();

    // For the template to bind.
    void OnCustomized();
    void OnShared();
    void ShowPage(int page);

    /// Copies the last GIF into the device's gallery.
    void OnSaved();

private:
    /// What shows behind the panels.
    enum class View { nothing, camera, model };

    void on_create() override;
    void on_enable() override;
    void update() override { UpdateGUI(); }

    void SetupListeners();
    void scan();
    void leave_camera();
    void take_shot();
    void retry();
    void create_gif();
    void keep_colouring();
    void back_to_game();
    void freeze(bool frozen);
    void show(View view);

    void UpdateGUI();
    void follow_gif();
    void give_up_gif();
    engine::Routine present_gif();
    void show_marker_feedback();

    bool listening_ = false;
};

}  // namespace game
