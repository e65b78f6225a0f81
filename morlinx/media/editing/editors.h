#pragma once

// Holds Editors and ConditionalFieldTest.

#include <string>

#include "engine/scene/component.h"

namespace zun {

/// A place to hang editors on; it does nothing itself.
class Editors : public engine::Component {};

/// A few fields of different kinds, for trying out an editor that shows one field depending on another.
class ConditionalFieldTest : public engine::Component {
public:
    struct Some_Struct {
        bool b = false;
        float f = 0;

        static void describe(engine::Describe<Some_Struct>& type);
    };

    Some_Struct the_struct;
    bool B = false;
    std::string s;

    static void describe(engine::Describe<ConditionalFieldTest>& type);
};

}  // namespace zun
