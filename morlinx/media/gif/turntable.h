#pragma once

#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace zun {

/// Operates a rig that shows a model on a layer of its own, so that its camera and lights touch nothing else.
///
/// Below the rig's root, one object is tagged "turntable" and turns, one is tagged "turntable camera" and has a camera,
/// and those under the turning one that are tagged "ar customized" show the player's texture. In data: `{layer: 9}`.
struct Turntable {
    using Lights = std::vector<engine::Ref<engine::Light>>;
    using Renderers = std::vector<engine::Ref<engine::Renderer>>;

    engine::Ref<engine::Object> container;  ///< What turns.
    Lights lights;
    engine::Ref<engine::Camera> camera;
    int layer = 0;
    Renderers ar_customized;  ///< Found at the first change of texture.
    engine::Ref<engine::Object> root;
    engine::PropertyBlock material_property_block;

    static void describe(engine::Describe<Turntable>& type);
    static engine::PropertyId main_texture_id();

    /// Finds the parts below `rig_root`. A tag that is not there exactly once is logged, and the first is used; false
    /// without a container or a camera.
    bool retrieve(engine::Object& rig_root);
    /// Also puts the rig on `layer`, when it was found.
    bool retrieve_and_setup(engine::Object& rig_root);
    static bool retrieve_camera_and_turntable(engine::Object& root, engine::Ref<engine::Object>& container,
                                              engine::Ref<engine::Camera>& camera, Lights& lights);
    static bool retrieve_camera_and_turntable_and_setup_layer(engine::Object& root,
                                                              engine::Ref<engine::Object>& container,
                                                              engine::Ref<engine::Camera>& camera, Lights& lights,
                                                              int layer);

    /// Forgets the customised renderers and puts the rig on `layer`.
    void setup();
    static void setup(engine::Object& root, engine::Camera& camera, const Lights& lights, int layer);

    /// About the container's own y.
    void increment_rotation(float delta_angle_deg) { set_rotation(get_rotation_deg() + delta_angle_deg); }
    void set_rotation(float angle_deg);
    float get_rotation_deg() const { return container->local_euler().y; }

    /// For this rig alone: the materials, which other rigs share, stay as they are.
    void change_ar_texture(const std::shared_ptr<engine::Texture>& texture);
    /// Fills `list` unless it holds any already.
    static void find_ar_customized_renderers(const engine::Object& container, Renderers& list);
    static void change_texture_to_ar_customized(const Renderers& renderers,
                                                const std::shared_ptr<engine::Texture>& texture,
                                                engine::PropertyBlock& block);
};

}  // namespace zun
