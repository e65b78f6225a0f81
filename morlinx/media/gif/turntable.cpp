/*
 * Finds the parts of a turntable rig by their tags, confines its camera and lights to one layer,
 * turns it and puts a texture on it. The member functions keep what was found in the struct and
 * pass it to static counterparts that do the work. A successful retrieve has to come first,
 * because setup, rotation and the texture change dereference the stored parts without a check.
 */
#include "morlinx/media/gif/turntable.h"

#include "engine/scene/describe.h"
#include "morlinx/core/scene/game_object_extensions.h"
#include "morlinx/core/scene/transform_extensions.h"
#include "morlinx/core/utilities.h"

namespace zun {

using engine::Camera;
using engine::Object;
using engine::Ref;

namespace {

Ref<Object> the_one_tagged(const Object& root, std::string_view tag) {
    const auto found = GameObjectExtensions::FindObjectsWithTag(root, tag);
    if (found.size() != 1) {
        engine::log_error(
            "Turntable has to contain in child tree structure 1 and only 1 object with tag '{}'. Found {}.", tag,
            found.size());
    }
    return found.empty() ? Ref<Object>() : found.front();
}

}  // namespace

void Turntable::describe(engine::Describe<Turntable>& type) {
    type.property(
        "layer", [](const Turntable& self) { return engine::Value(self.layer); },
        [](Turntable& self, const engine::Value& layer) { self.layer = engine::layer_from_data(layer); });
}

engine::PropertyId Turntable::main_texture_id() {
    static const engine::PropertyId id("_MainTex");
    return id;
}

bool Turntable::retrieve(Object& rig_root) {
    root = rig_root;
    return retrieve_camera_and_turntable(rig_root, container, camera, lights);
}

bool Turntable::retrieve_and_setup(Object& rig_root) {
    root = rig_root;
    return retrieve_camera_and_turntable_and_setup_layer(rig_root, container, camera, lights, layer);
}

bool Turntable::retrieve_camera_and_turntable(Object& root, Ref<Object>& container, Ref<Camera>& camera,
                                              Lights& lights) {
    const Ref<Object> turning = the_one_tagged(root, "turntable");
    const Ref<Object> viewer = the_one_tagged(root, "turntable camera");
    // An output is replaced only when its tag was found, so after a failure `container` or
    // `camera` may still hold a part of an earlier rig. The result tests `turning` and `viewer` as
    // well for that reason.
    if (turning) container = turning;
    if (viewer) camera = viewer->get<Camera>();
    lights = root.get_all_in_children<engine::Light>();
    return turning && viewer && camera;
}

bool Turntable::retrieve_camera_and_turntable_and_setup_layer(Object& root, Ref<Object>& container, Ref<Camera>& camera,
                                                              Lights& lights, int layer) {
    if (!retrieve_camera_and_turntable(root, container, camera, lights)) return false;
    setup(root, *camera, lights, layer);
    return true;
}

void Turntable::setup() {
    // With the list emptied, the next texture change searches again instead of painting the
    // renderers found before.
    ar_customized.clear();
    setup(*root, *camera, lights, layer);
}

void Turntable::setup(Object& root, Camera& camera, const Lights& lights, int layer) {
    // The camera, the lights and the objects must agree on the layer: the camera draws, and the
    // lights light, only what is in their mask.
    const engine::LayerMask mask{Utilities::layer_mask_from_int(std::array{layer})};
    camera.layers = mask;
    for (const auto& light : lights) light->layers = mask;
    TransformExtensions::SetLayer(root, layer);
}

void Turntable::set_rotation(float angle_deg) {
    // Only y is replaced, so a tilt given to the container about x or z is kept.
    const engine::Vec3 angles = container->local_euler();
    container->set_local_euler({angles.x, angle_deg, angles.z});
}

void Turntable::change_ar_texture(const std::shared_ptr<engine::Texture>& texture) {
    find_ar_customized_renderers(*container, ar_customized);
    change_texture_to_ar_customized(ar_customized, texture, material_property_block);
}

void Turntable::find_ar_customized_renderers(const Object& container, Renderers& list) {
    // When nothing matched, the list stays empty, so the search and its error are repeated at the
    // next call.
    if (!list.empty()) return;
    const auto tagged = GameObjectExtensions::FindObjectsWithTag(container, "ar customized");
    if (tagged.empty()) {
        engine::log_error(
            "Turntable has to contain in child tree structure at least 1 object with tag 'ar customized'. Found 0.");
    }
    for (const Ref<Object>& object : tagged) {
        if (const auto renderer = object->get<engine::Renderer>()) list.push_back(renderer);
    }
}

void Turntable::change_texture_to_ar_customized(const Renderers& renderers,
                                                const std::shared_ptr<engine::Texture>& texture,
                                                engine::PropertyBlock& block) {
    for (const auto& renderer : renderers) {
        if (!renderer) continue;
        // The block starts as a copy of the renderer's own properties, so whatever else was set
        // there is kept when it is written back. It is scratch space and ends up with those of the
        // last renderer.
        block = renderer->properties;
        block.set_texture(main_texture_id(), texture);
        renderer->properties = block;
    }
}

}  // namespace zun
