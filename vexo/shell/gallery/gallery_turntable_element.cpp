/*
 * Turns a rig in front of its camera and shows the camera's picture on a tile. One render texture
 * ties the two ends together: `set_camera_rt` gives it to the image and, through `setup_camera`,
 * to the rig's camera. Rig and target can arrive in either order, since whichever comes second is
 * connected to the one already held.
 */
#include "vexo/shell/gallery/gallery_turntable_element.h"

#include "engine/scene/describe.h"

namespace vexo {

void Gallery_Turntable_Element::describe(engine::Describe<Gallery_Turntable_Element>& type) {
    using Self = Gallery_Turntable_Element;
    type.field("period_seconds", &Self::period_seconds);
    type.field("width", &Self::width);
    type.field("height", &Self::height);
    type.field("ui_render", &Self::ui_render);
    type.field("has_to_generate_camera_rt", &Self::has_to_generate_camera_rt);
}
ENGINE_TYPE(Gallery_Turntable_Element);

// The exchange returns the old flag, so only the first call does the work, whether it comes from a
// caller or from `on_start`. When no target is to be made, `camera_rt` is passed back to its own
// setter, which connects one that was assigned directly. The speed is worked out only here: a
// period of 2 seconds gives 180 degrees per second, and a later change of the period has no
// effect.
bool Gallery_Turntable_Element::init() {
    if (std::exchange(initialized, true)) return false;
    set_camera_rt(has_to_generate_camera_rt ? std::make_shared<engine::RenderTexture>(width, height, 16) : camera_rt);
    angular_vel_degps = 360 / period_seconds;
    return true;
}

void Gallery_Turntable_Element::update() {
    if (turntable.container) turntable.increment_rotation(angular_vel_degps * engine::Clock::delta());
}

void Gallery_Turntable_Element::set_camera_rt(std::shared_ptr<engine::RenderTexture> target) {
    camera_rt = std::move(target);
    ui_render->texture = camera_rt;
    setup_camera();
}

void Gallery_Turntable_Element::setup_camera() {
    if (turntable.camera) turntable.camera->target = camera_rt;
}

void Gallery_Turntable_Element::change_turntable(const zun::Turntable& value) {
    turntable = value;
    turntable_go = value.root;
    position_turntable_go();
    update_turntable();
}

void Gallery_Turntable_Element::change_turntable(engine::Object& rig) {
    turntable.retrieve(rig);
    change_turntable(turntable);
}

void Gallery_Turntable_Element::position_turntable_go() {
    turntable_go->set_parent(gallery_elements_container ? *gallery_elements_container : object(),
                             engine::Keep::local_pose);
    turntable_go->set_local_position({});
    turntable_go->set_local_rotation({});
}

void Gallery_Turntable_Element::update_turntable() {
    turntable.setup();
    setup_camera();
}

void Gallery_Turntable_Element::change_ar_texture(TexturePtr texture) {
    ar_texture = std::move(texture);
    setup_camera();
    turntable.change_ar_texture(ar_texture);
}

void Gallery_Turntable_Element::destroy_ar_texture() { change_ar_texture(nullptr); }

// Without a target it returns at once, so a second call does nothing.
void Gallery_Turntable_Element::destroy_rt() {
    if (!camera_rt) return;
    set_camera_rt(nullptr);
    turntable.camera->set_enabled(false);
}

}  // namespace vexo
