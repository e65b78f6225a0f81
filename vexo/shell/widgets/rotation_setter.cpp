#include "vexo/shell/widgets/rotation_setter.h"

#include "engine/device/display.h"
#include "engine/scene/describe.h"

namespace vexo {

using enum engine::ScreenOrientation;

void RotationSetter::LockRotation() {
    engine::allow_orientations({engine::screen_orientation() == landscape_right ? landscape_right : landscape_left});
}

void RotationSetter::UnlockRotation() { engine::allow_orientations({landscape_left, landscape_right}); }

void RotationSetter::describe(engine::Describe<RotationSetter>& type) {
    type.method("LockRotation", &RotationSetter::LockRotation);
    type.method("UnlockRotation", &RotationSetter::UnlockRotation);
}
ENGINE_TYPE(RotationSetter);

}  // namespace vexo
