/*
 * Lists the fields of ConditionalFieldTest by name for the engine, its nested struct listing its
 * own two, while Editors goes to ENGINE_TYPE without a description.
 */
#include "morlinx/media/editing/editors.h"

#include "engine/scene/describe.h"

namespace zun {

ENGINE_TYPE(Editors);

void ConditionalFieldTest::Some_Struct::describe(engine::Describe<Some_Struct>& type) {
    type.field("b", &Some_Struct::b);
    type.field("f", &Some_Struct::f);
}

void ConditionalFieldTest::describe(engine::Describe<ConditionalFieldTest>& type) {
    type.field("the_struct", &ConditionalFieldTest::the_struct);
    type.field("B", &ConditionalFieldTest::B);
    type.field("s", &ConditionalFieldTest::s);
}
ENGINE_TYPE(ConditionalFieldTest);

}  // namespace zun
