#pragma once

#include "engine/scene/template.h"

namespace game {

class GUI_ARGame;

/// Keeps the capture object, and with it the camera, in being for as long as the AR screen on its object is enabled.
class AR_Capturing_Load_Manager : public engine::Component {
public:
    static inline engine::Ref<AR_Capturing_Load_Manager> instance;  ///< The newest one.

    engine::Template ar_capturing_prefab;

    static void describe(engine::Describe<AR_Capturing_Load_Manager>& type);

    void create_ar_capturing_if_necessary();
    void deactivate_ar_capturing() { ar_capturing_go->set_active(false); }

private:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void get_references();

    engine::Ref<engine::Object> ar_capturing_go;
    engine::Ref<GUI_ARGame> gui_argame;
    bool got_references = false;
};

}  // namespace game
