/*
 * Sets up cursor input at start; if the scene has no cursor, the added module is left without one,
 * and its own start step warns and disables it.
 */
#include "sdk/samples/input_module_sample.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "sdk/input/nubo_cursor.h"
#include "sdk/input/nubo_input_module.h"

namespace nubo {

ENGINE_TYPE(InputModuleSample);

void InputModuleSample::on_start() {
    object().add<NuboInputModule>([](NuboInputModule& module) {
        if (const auto cursor = engine::find_component<NuboCursor>()) module.NuboCursorObject = cursor->object();
    });
}

}  // namespace nubo
