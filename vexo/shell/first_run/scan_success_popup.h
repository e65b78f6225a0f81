#pragma once

#include <string>

#include "engine/scene/template.h"
#include "engine/ui/controls/button.h"
#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// The boards to pick from: those in its data, and the one that is connected.
class ScanSuccessPopup : public BasePopup {
public:
    engine::Template deviceLinePrefab;  ///< A button with a text named "BoardName".
    engine::Ref<engine::Object> scanContent;
    engine::Ref<engine::ui::Button> scanButton;

    static void describe(engine::Describe<ScanSuccessPopup>& type);

private:
    void on_enable() override;
    void on_disable() override;
    void add_line(const std::string& name);

    std::vector<std::string> devices;
};

}  // namespace vexo
