/*
 * Draws the part of the camera's image that a plane covers into a texture of its own. grab_plane
 * fixes the matrix and the source at once, and a routine does the drawing at the end of the frame,
 * when the cameras have rendered.
 */
#include "ar_texturing/tracking/unproject.h"

#include "engine/render/drawing.h"
#include "engine/scene/describe.h"

namespace ar {

void Unproject::describe(engine::Describe<Unproject>& type) {
    type.field("texture_webcam_camera", &Unproject::texture_webcam_camera);
    type.field("crt_plane", &Unproject::crt_plane);
    type.field("material", &Unproject::material);
    type.field("ar_camera", &Unproject::ar_camera);
    type.field("plane_game_object", &Unproject::plane_game_object);
}
ENGINE_TYPE(Unproject);

void Unproject::on_start() {
    crt_plane->wrap = engine::TextureWrap::clamp;
    engine::clear(*crt_plane, engine::Color::white);
}

void Unproject::grab_plane() {
    material->set_matrix(matrix_shader_id, getMVP(*plane_game_object, *ar_camera));
    material->set_texture(camera_rt_shader_id, texture_webcam_camera);
    // Several grabs in one frame share one drawing, which uses the matrix set last.
    if (!drawing_.running()) drawing_ = start_routine(draw_after_cameras());
}

engine::Mat4 Unproject::getMVP(const engine::Object& plane, const engine::Camera& camera) {
    // Read from right to left: from the plane to the world, to the camera, and to clip space.
    return camera.projection() * camera.view() * plane.local_to_world();
}

engine::Routine Unproject::draw_after_cameras() {
    co_await engine::end_of_frame();
    engine::blit(texture_webcam_camera, *crt_plane, material.get());
}

}  // namespace ar
