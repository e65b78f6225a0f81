#pragma once

// Holds LayoutElement, Row, Column and Grid.

#include <vector>

#include "engine/ui/box.h"

namespace engine::ui {

/// Lays out everything now instead of at the end of the frame.
void lay_out_now();

/// How a layout treats its object.
class LayoutElement final : public Element {
public:
    Vec2 min_size;         ///< A layout on this object fits it no smaller.
    bool ignored = false;  ///< The parent's layout leaves it alone.

    static void describe(Describe<LayoutElement>& type);
};

/// Places the active children that have a `Box`, and anchors them to its top left corner.
class Layout : public Element {
public:
    Insets padding;
    Place align = Place::center;  ///< Of the children as a whole, and of each in its line or cell.
    Axes fit = Axes::none;        ///< Sizes its own box around the children.

    static void describe(Describe<Layout>& type);

protected:
    std::vector<Box*> items() const;
    /// The length inside the padding.
    float room(int axis) const;
    /// Resizes the box for children of this length, if it is to fit.
    void fit_to(int axis, float length);
    /// How far from the left or the top something of this length starts.
    float start_of(int axis, float length) const;
    static void put(Box& item, int axis, float start);
};

/// Children one after another, at their own sizes. Where they do not fit, texts with an `auto_size` give way.
class Stack : public Layout {
public:
    float spacing = 0;
    bool stretch = false;  ///< Makes each child as wide as a column, or as high as a row.

    static void describe(Describe<Stack>& type);

protected:
    explicit Stack(int axis) : axis_(axis) {}

private:
    void constrain(int axis) override;
    void arrange(int axis) override;
    float length_of(const std::vector<Box*>& items) const;
    void squeeze_texts(const std::vector<Box*>& items, float excess) const;

    int axis_;
};

/// `Row: {spacing: 24, padding: [40, 0], align: left, fit: width}`
class Row final : public Stack {
public:
    Row() : Stack(0) {}
};

/// `Column: {spacing: 24, align: top, stretch: true, fit: height}`
class Column final : public Stack {
public:
    Column() : Stack(1) {}
};

/// Children in rows of equal cells. A last row that is not full follows `align`.
///
///     Grid: {cell: [200, 240], spacing: 24, columns: 4, fit: height}
class Grid final : public Layout {
public:
    Vec2 cell{100, 100};
    Vec2 spacing;
    int columns = 0;  ///< 0 takes as many as fit.

    static void describe(Describe<Grid>& type);

private:
    void constrain(int axis) override;
    void arrange(int axis) override;
};

}  // namespace engine::ui
