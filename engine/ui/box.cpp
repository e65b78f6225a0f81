/*
 * Works out a rectangle, and the local position of its object, from anchors, pivot, position and
 * size. The setters go through `edit`, which first takes in any move made on the object itself,
 * then applies the change and calls `place`. `place` writes the position to the object and, if the
 * rectangle changed, goes on to the boxes below, which read it through `parent_area`. Until the
 * first `place`, the setters only store their values.
 */
#include "engine/ui/box.h"

#include "engine/scene/describe.h"

namespace engine::ui {
namespace {

Axes stretched_axes(Place place) {
    switch (place) {
    case Place::fill: return Axes::both;
    case Place::bottom_edge:
    case Place::top_edge:
    case Place::row: return Axes::width;
    case Place::left_edge:
    case Place::right_edge:
    case Place::column: return Axes::height;
    default: return Axes::none;
    }
}

}  // namespace

template <class Change>
void Box::edit(Change change) {
    // A move made on the object is read before the change, while anchors and pivot still have the
    // values it was made under. Recording the object's position then makes `anchored_position`
    // return `position_` inside `place`; otherwise the old move would override the new value.
    position_ = anchored_position();
    if (placed_) placed_->local_position = object().local_position().xy();
    change();
    if (placed_) place();
}

Vec2 Box::anchored_position() const {
    if (!placed_) return position_;
    const Vec2 local_position = object().local_position().xy();
    if (local_position == placed_->local_position) return position_;
    // With the origin at 100 and the object moved to 130, the result is 30. The recorded origin
    // belongs to the recorded parent, so under another parent it is worked out anew.
    return local_position - (object().parent() == placed_->parent ? placed_->origin : origin());
}

void Box::set_anchors(Vec2 low, Vec2 high) {
    if (low == anchor_min_ && high == anchor_max_) return;
    edit([&] {
        anchor_min_ = low;
        anchor_max_ = high;
    });
}

void Box::set_pivot(Vec2 pivot) {
    edit([&] { pivot_ = pivot; });
}

void Box::set_anchored_position(Vec2 position) {
    if (position != anchored_position()) edit([&] { position_ = position; });
}

void Box::set_size_delta(Vec2 size) {
    if (size != size_delta_) edit([&] { size_delta_ = size; });
}

void Box::set_offsets(Vec2 low, Vec2 high) {
    edit([&] {
        size_delta_ = high - low;
        // With low 10, high 110 and pivot 0.5, the size is 100 and the position 60, from which
        // `offset_min` gives 10 again.
        position_ = low + size_delta_ * pivot_;
    });
}

void Box::set_length(int axis, float length) {
    const float span = anchor_max_[axis] - anchor_min_[axis];
    Vec2 size = size_delta_;
    // Between anchors 0 and 1 of a parent 400 wide, a length of 300 is stored as -100.
    size[axis] = placed_ && span != 0 ? length - span * parent_area().size()[axis] : length;
    set_size_delta(size);
}

void Box::set_place(Place place) {
    edit([&] {
        place_ = place;
        anchor_min_ = anchor_max_ = pivot_ = fraction_of(place);
        for (int axis : {0, 1}) {
            if (!includes(stretched_axes(place), axis)) continue;
            // The anchors start as one point. For `top_edge`, x is spread from 0 to 1, while y and
            // the pivot keep that point.
            anchor_min_[axis] = 0;
            anchor_max_[axis] = 1;
        }
    });
}

void Box::set_insets(Insets insets) {
    edit([&] {
        for (int axis : {0, 1}) {
            const float low = insets.low[axis], high = insets.high[axis];
            if (anchor_min_[axis] != anchor_max_[axis]) {
                // Insets of 40 and 20 with pivot 0.5 give a size of -60 and a position of 40 - 30
                // = 10.
                size_delta_[axis] = -low - high;
                position_[axis] = low + size_delta_[axis] * pivot_[axis];
            } else if (anchor_min_[axis] == 0 && low != 0) {
                // Where the anchors meet, only the inset on their own side counts, and a zero
                // leaves the position as it was. With the anchors at neither 0 nor 1, insets do
                // nothing on that axis.
                position_[axis] = low;
            } else if (anchor_min_[axis] == 1 && high != 0) {
                position_[axis] = -high;
            }
        }
    });
}

void Box::on_reparented() { place(); }

Rect Box::parent_area() const {
    const Ref<Object> parent = object().parent();
    const Ref<Box> box = parent ? parent->get_in_parents<Box>() : nullptr;
    return box ? box->rect_ : Rect{};
}

Vec2 Box::origin() const {
    const Rect parent = parent_area();
    // Between the anchors the origin lies at the pivot's fraction: for a parent from -200 to 200,
    // anchors 0 and 1 and pivot 0.25, it is -100.
    return parent.min() + parent.size() * (anchor_min_ + (anchor_max_ - anchor_min_) * pivot_);
}

void Box::place() {
    // Must come before `placed_` is overwritten, since it compares the object with the old record.
    position_ = anchored_position();
    const Vec2 from = origin(), to = from + position_;
    placed_ = Placed{object().parent(), to, from};
    const Vec3 local_position = object().local_position();
    if (local_position.xy() != to) object().set_local_position({to.x, to.y, local_position.z});

    const Vec2 size = size_delta_ + parent_area().size() * (anchor_max_ - anchor_min_);
    // The object stands at zero: 200 wide with pivot 0.25 runs from -50 to 150.
    const Rect rect{-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    // The new rectangle is stored before the descent because the children read it. An unchanged
    // one ends the descent here, since their positions are relative to this object.
    if (std::exchange(rect_, rect) != rect) place_children(object());
}

void Box::place_children(const Object& parent) {
    for (int i = 0; i < parent.child_count(); ++i) {
        const Ref<Box> box = parent.child(i).get<Box>();
        if (!box) {
            // Objects without a box are passed through to the boxes below them. A box not yet
            // placed is left to its own `on_loaded`.
            place_children(parent.child(i));
        } else if (box->placed_) {
            box->place();
        }
    }
}

void Box::describe(Describe<Box>& type) {
    type.property("at", [](const Box& box) { return box.place_; }, &Box::set_place).not_copied();
    type.property("anchor_min", &Box::anchor_min, &Box::set_anchor_min);
    type.property("anchor_max", &Box::anchor_max, &Box::set_anchor_max);
    type.property("pivot", &Box::pivot, &Box::set_pivot);
    type.property("position", &Box::anchored_position, &Box::set_anchored_position);
    type.property("size", &Box::size_delta, &Box::set_size_delta);
    type.property("width", &Box::width, [](Box& box, float width) { box.set_length(0, width); }).not_copied();
    type.property("height", &Box::height, [](Box& box, float height) { box.set_length(1, height); }).not_copied();
    type.property("inset", &Box::insets, &Box::set_insets).not_copied();
}
ENGINE_TYPE(Box);

}  // namespace engine::ui
