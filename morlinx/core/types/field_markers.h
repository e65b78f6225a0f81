#pragma once

#include <string>

// Tags that say how an editor should present a field. They have no effect on the running app.

/// The array's length cannot be changed.
struct FixedSizeArrayAttribute {};

/// The field is shown but cannot be edited.
struct ReadOnlyAttribute {};

namespace zun {

/// The integer is chosen from the layers.
struct LayerAttribute {};

/// The field sits in the foldout `name`, and with `foldEverything` so do all that follow it.
struct FoldoutAttribute {
    std::string name;
    bool foldEverything = false;
};

}  // namespace zun
