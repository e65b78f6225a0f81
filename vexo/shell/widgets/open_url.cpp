/*
 * Opens an address when its object is clicked, adding a button if there is none.
 */
#include "vexo/shell/widgets/open_url.h"

#include "engine/device/browser.h"
#include "engine/scene/describe.h"

namespace vexo {

void OpenURL::on_create() {
    button = object().get<engine::ui::Button>();
    if (!button) button = object().add<engine::ui::Button>();
}

void OpenURL::on_start() {
    // `url` is read at the click, so a value set after the start is used.
    button->on_click.add(*this, [this] { Open(url); });
}

void OpenURL::Open(const std::string& address) { engine::open_address(address); }

void OpenURL::describe(engine::Describe<OpenURL>& type) {
    type.field("url", &OpenURL::url);
    type.method("Open", &OpenURL::Open);
}
ENGINE_TYPE(OpenURL);

}  // namespace vexo
