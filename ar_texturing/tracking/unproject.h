#pragma once

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace ar {

/// Renders the camera's image as it lies on a plane: the sheet, seen straight on. The plane is the unit square in its
/// object's x and y.
///
///     Unproject: {crt_plane: textures/grabbed_sheet, material: {shader: unproject}, ar_camera: Eye, plane_game_object:
///     Sheet}
class Unproject : public engine::Component {
public:
    std::shared_ptr<engine::Texture> texture_webcam_camera;  ///< Set by the tracker, which knows the frame's size.
    std::shared_ptr<engine::RenderTexture> crt_plane;        ///< The output: white until the first grab.
    std::shared_ptr<engine::Material> material;
    engine::Ref<engine::Camera> ar_camera;
    engine::Ref<engine::Object> plane_game_object;

    static void describe(engine::Describe<Unproject>& type);

    /// `crt_plane` is drawn at the end of this frame, once the image that the pose belongs to has been filmed.
    void grab_plane();
    static engine::Mat4 getMVP(const engine::Object& plane, const engine::Camera& camera);

private:
    void on_start() override;
    engine::Routine draw_after_cameras();

    engine::PropertyId matrix_shader_id{"_MVP"}, camera_rt_shader_id{"_camera_texture"};
    engine::RoutineHandle drawing_;
};

}  // namespace ar
