/*
 * Sizes and places child boxes along one axis at a time, 0 across and 1 down. For each axis the
 * stage calls constrain from parents to children, which hands lengths down, and then arrange from
 * children to parents, when the children have already sized themselves. An arrange gathers its
 * items, fits its own box around them and only then places them, because their places depend on
 * the room that fitting leaves.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/ui/stage.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// Spacing lies only between cells: 3 cells of 100 with a spacing of 10 take 3 * 110 - 10 = 320. No
// cells take 0, not -10.
float line_length(int count, float cell, float spacing) {
    return count > 0 ? static_cast<float>(count) * (cell + spacing) - spacing : 0;
}

}  // namespace

void lay_out_now() { stage().lay_out(); }

std::vector<Box*> Layout::items() const {
    std::vector<Box*> boxes;
    for (int i = 0; i < object().child_count(); ++i) {
        const Object& child = object().child(i);
        const Ref<LayoutElement> element = child.get<LayoutElement>();
        if (!child.active() || (element && element->ignored)) continue;
        if (Box* box = child.get<Box>().get()) boxes.push_back(box);
    }
    return boxes;
}

float Layout::room(int axis) const { return area().size()[axis] - padding.low[axis] - padding.high[axis]; }

void Layout::fit_to(int axis, float length) {
    if (!includes(fit, axis)) return;
    const Ref<LayoutElement> element = object().get<LayoutElement>();
    const float padded = length + padding.low[axis] + padding.high[axis];
    // The minimum includes the padding: children of 60 with 10 on both sides ask for 80, and a
    // min_size of 100 wins.
    own_box().set_length(axis, std::max(padded, element ? element->min_size[axis] : 0));
}

float Layout::start_of(int axis, float length) const {
    const float spare = room(axis) - length;
    const Vec2 fraction = fraction_of(align);
    // Rectangles count upwards but starts count down from the top, so the vertical fraction is
    // turned round. A length of 100 in a room of 300 without padding starts at 100 when centred.
    return axis == 0 ? padding.low.x + spare * fraction.x : padding.high.y + spare * (1 - fraction.y);
}

void Layout::put(Box& item, int axis, float start) {
    item.set_anchors({0, 1}, {0, 1});
    Vec2 position = item.anchored_position();
    // What gets positioned is the pivot, and below the top edge y is negative: a start of 10, a
    // height of 40 and a pivot at 0.5 give -10 - 20 = -30.
    position[axis] = axis == 0 ? start + item.width() * item.pivot().x : -start - item.height() * (1 - item.pivot().y);
    item.set_anchored_position(position);
}

void Stack::constrain(int axis) {
    if (!stretch || axis == axis_) return;
    for (Box* item : items()) item->set_length(axis, room(axis));
}

float Stack::length_of(const std::vector<Box*>& items) const {
    float length = items.empty() ? 0 : -spacing;
    for (const Box* item : items) length += item->size()[axis_] + spacing;
    return length;
}

// Texts give way in proportion to their length: at 100 and 300 with an excess of 80, both shrink
// by a fifth, to 80 and 240. The clamp stops them at zero when the excess is larger than all of
// them.
void Stack::squeeze_texts(const std::vector<Box*>& items, float excess) const {
    std::vector<Box*> texts;
    float length = 0;
    for (Box* item : items) {
        const Ref<Text> text = item->object().get<Text>();
        if (!text || !includes(text->auto_size, axis_)) continue;
        texts.push_back(item);
        length += item->size()[axis_];
    }
    if (length <= 0) return;
    for (Box* text : texts) text->set_length(axis_, text->size()[axis_] * clamp01(1 - excess / length));
}

void Stack::arrange(int axis) {
    const std::vector<Box*> boxes = items();
    if (axis != axis_) {
        float widest = 0;
        for (const Box* item : boxes) widest = std::max(widest, item->size()[axis]);
        fit_to(axis, widest);
        for (Box* item : boxes) put(*item, axis, start_of(axis, item->size()[axis]));
        return;
    }
    fit_to(axis, length_of(boxes));
    // Measured after fit_to, which may have changed the room. The tolerance keeps rounding errors
    // from squeezing texts in a box that was just fitted.
    if (const float excess = length_of(boxes) - room(axis); excess > 0.01f) squeeze_texts(boxes, excess);
    float start = start_of(axis, length_of(boxes));
    for (Box* item : boxes) {
        put(*item, axis, start);
        start += item->size()[axis] + spacing;
    }
}

void Grid::constrain(int axis) {
    for (Box* item : items()) item->set_length(axis, cell[axis]);
}

void Grid::arrange(int axis) {
    const std::vector<Box*> boxes = items();
    const int count = static_cast<int>(boxes.size());
    const Vec2 pitch = cell + spacing;
    // A room of 430 with cells of 100 and a spacing of 10 takes 440 / 110 = 4 columns. The small
    // addend keeps a quotient just under 4 from being cut to 3.
    const int across = columns > 0 ? columns : std::max(1, static_cast<int>((room(0) + spacing.x) / pitch.x + 0.001f));
    const float height = line_length((count + across - 1) / across, cell.y, spacing.y);
    fit_to(axis, axis == 0 ? line_length(std::min(count, across), cell.x, spacing.x) : height);

    for (int i = 0; i < count; ++i) {
        const int row = i / across, column = i % across;
        // Each row is aligned by its own width: of 10 items in 4 columns, the third row is 2 cells
        // wide.
        const float width = line_length(std::min(across, count - row * across), cell.x, spacing.x);
        const float start = start_of(axis, axis == 0 ? width : height);
        put(*boxes[static_cast<std::size_t>(i)], axis,
            start + pitch[axis] * static_cast<float>(axis == 0 ? column : row));
    }
}

void LayoutElement::describe(Describe<LayoutElement>& type) {
    type.field("min_size", &LayoutElement::min_size);
    type.field("ignored", &LayoutElement::ignored);
}
ENGINE_TYPE(LayoutElement);

void Layout::describe(Describe<Layout>& type) {
    type.field("padding", &Layout::padding);
    type.field("align", &Layout::align);
    type.field("fit", &Layout::fit);
}

void Stack::describe(Describe<Stack>& type) {
    type.extends<Layout>();
    type.field("spacing", &Stack::spacing);
    type.field("stretch", &Stack::stretch);
}
ENGINE_TYPE(Row);
ENGINE_TYPE(Column);

void Grid::describe(Describe<Grid>& type) {
    type.extends<Layout>();
    type.field("cell", &Grid::cell);
    type.field("spacing", &Grid::spacing);
    type.field("columns", &Grid::columns);
}
ENGINE_TYPE(Grid);

}  // namespace engine::ui
