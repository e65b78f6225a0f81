#pragma once

#include <iterator>
#include <stack>
#include <vector>

#include "engine/scene/component.h"

namespace zun {

template <class T>
using Stack = std::stack<T, std::vector<T>>;

/// Lists and stacks made from arrays. As a component it does nothing.
class Containers : public engine::Component {
public:
    template <class Array>
    static auto BuildList(const Array& from_array) {
        return std::vector(std::begin(from_array), std::end(from_array));
    }

    /// The last element ends on top.
    template <class Array>
    static auto BuildStack(const Array& from_array) {
        return std::stack(BuildList(from_array));
    }

    /// Replaces what `res` held.
    template <class T, class Array>
    static Stack<T>& FillStack(Stack<T>& res, const Array& from_array) {
        return res = BuildStack(from_array);
    }
};

}  // namespace zun
