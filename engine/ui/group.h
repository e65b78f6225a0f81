#pragma once

#include "engine/ui/element.h"

namespace engine::ui {

/// Fades, or lets pointers through, its object and all below it.
class Group final : public Element {
public:
    float alpha = 1;
    bool touchable = true;

    static void describe(Describe<Group>& type);
};

}  // namespace engine::ui
