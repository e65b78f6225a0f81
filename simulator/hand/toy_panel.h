#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace sim {

/// A corner of the screen that stands in for the board on the table: its LEDs, the toy's tag, and how to work it.
/// F1 leads from the brief form to the full one, to none, and back.
class ToyPanel : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::Object>;

    ObjectRef panel;
    ObjectRef details;  ///< What only the full form shows.
    ObjectRef leds;     ///< 16 children with an image each, row by row from the far left.
    /// One shows at a time: for no tag, and then by product id.
    std::vector<ObjectRef> tag_labels;
    /// Whether the screen is one on which the toy matters. On others the panel keeps out of the way.
    std::function<bool()> is_wanted = [] { return true; };

    static void describe(engine::Describe<ToyPanel>& type);

private:
    enum class Form { brief, full, hidden };

    void update() override;

    Form form_ = Form::brief;
};

}  // namespace sim
