#pragma once

#include <string>

#include "engine/ui/controls/button.h"

namespace vexo {

/// Makes its object a button that opens an address in the browser.
class OpenURL : public engine::Component {
public:
    std::string url;

    static void describe(engine::Describe<OpenURL>& type);

    void Open(const std::string& address);

private:
    void on_create() override;
    void on_start() override;

    engine::Ref<engine::ui::Button> button;
};

}  // namespace vexo
