#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/host/nubo_host.h"

namespace nubo {

/// Lists the controllers whose board is not connected, and hides when there are none. It needs an `Image` on its own
/// object, and a `Text` on or below it.
///
///     DisconnectPopup: {}
class DisconnectPopup : public engine::Component {
public:
    void UpdatePopup();

private:
    void on_start() override;
    void watch(NuboController& controller);
    void show(std::string text);

    engine::Ref<engine::ui::Image> _panel;
    engine::Ref<engine::ui::Text> _content;
    engine::Ref<NuboHost> _host;
};

}  // namespace nubo
