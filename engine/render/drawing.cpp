/*
 * Draws into render textures outside the cameras' passes. Blits, clears and command buffers draw
 * at once, each inside a `TargetScope` that brings the outer target back afterwards, and skip a
 * target whose framebuffer is 0. `draw_this_frame` only queues its mesh on the render stage.
 */
#include "engine/render/drawing.h"

#include <GLES3/gl3.h>

#include <stdexcept>

#include "engine/render/gpu/device.h"
#include "engine/render/gpu/draw.h"
#include "engine/render/pipeline/render_system.h"

namespace engine {

void blit(const std::shared_ptr<Texture>& source, RenderTexture& target, const Material* material) {
    const unsigned framebuffer = target.framebuffer();
    if (!framebuffer) return;
    // Made by the first blit that gets this far, then kept for all later ones.
    static const Material copy(Shader::find("copy"));
    PropertyBlock own;
    if (source) own.set_texture("_MainTex", source);
    const gpu::TargetScope scope(framebuffer, target.width(), target.height());
    gpu::draw_full_screen({.material = material ? *material : copy, .own = &own, .ignores_depth = true});
}

void clear(RenderTexture& target, Color color, std::optional<float> depth) {
    const unsigned framebuffer = target.framebuffer();
    if (!framebuffer) return;
    const gpu::TargetScope scope(framebuffer, target.width(), target.height());
    // Reads four floats from here, so the colour's members must lie in a row as r, g, b, a.
    glClearBufferfv(GL_COLOR, 0, &color.r);
    // Clears the stencil to 0 along with the depth.
    if (depth) glClearBufferfi(GL_DEPTH_STENCIL, 0, *depth, 0);
}

void draw_this_frame(LooseMesh mesh) {
    if (!mesh.material) mesh.material = Material::standard();
    if (mesh.mesh) render_system().stage.loose_meshes.push_back(std::move(mesh));
}

void CommandBuffer::set_target(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

void CommandBuffer::draw(std::shared_ptr<Mesh> mesh, const Mat4& matrix, std::shared_ptr<Material> material,
                         PropertyBlock properties) {
    // Checked while recording, so that `execute` can follow the pointers unchecked.
    if (!target_ || !mesh || !material) throw std::invalid_argument("a draw needs a target, a mesh and a material");
    // Each draw keeps its own target; a later `set_target` leaves it as it was.
    draws_.push_back({target_, std::move(mesh), matrix, std::move(material), std::move(properties)});
}

void CommandBuffer::execute() const {
    for (const auto& [target, mesh, matrix, material, properties] : draws_) {
        const unsigned framebuffer = target->framebuffer();
        if (!framebuffer) continue;
        const gpu::TargetScope scope(framebuffer, target->width(), target->height());
        gpu::draw({.material = *material, .model = matrix, .own = &properties, .two_sided = true}, *mesh);
    }
}

void CommandBuffer::clear() {
    draws_.clear();
    // The next draw throws until a target is set again.
    target_.reset();
}

}  // namespace engine
