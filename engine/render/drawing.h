#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

/// Drawing outside the cameras' own work. Main thread.
namespace engine {

/// Copies all of `source` over all of `target`. With a material it draws a quad with that instead, `source` (which may
/// be null) being its "_MainTex"; the quad's positions are already in clip space.
void blit(const std::shared_ptr<Texture>& source, RenderTexture& target, const Material* material = nullptr);

/// `depth` is 0 (near) to 1 (far); none leaves the depth buffer alone.
void clear(RenderTexture& target, Color color, std::optional<float> depth = {});

/// A mesh for every camera to draw in this frame only.
struct LooseMesh {
    std::shared_ptr<Mesh> mesh;
    Mat4 matrix;
    std::shared_ptr<Material> material;
    int layer = 0;
    int sub_mesh = 0;
    PropertyBlock properties;
    bool casts_shadows = true, receives_shadows = true;
};
void draw_this_frame(LooseMesh mesh);

/// Draws to be made later, as often as wanted. Their matrices lead straight to clip space. A material is read when the
/// buffer is executed, and a property block when the draw is recorded.
class CommandBuffer {
public:
    std::string name;

    void set_target(std::shared_ptr<RenderTexture> target);
    void draw(std::shared_ptr<Mesh> mesh, const Mat4& matrix, std::shared_ptr<Material> material,
              PropertyBlock properties = {});

    /// Leaves the commands in place.
    void execute() const;
    void clear();
    int draw_count() const { return static_cast<int>(draws_.size()); }

private:
    struct Draw {
        std::shared_ptr<RenderTexture> target;
        std::shared_ptr<Mesh> mesh;
        Mat4 matrix;
        std::shared_ptr<Material> material;
        PropertyBlock properties;
    };

    std::shared_ptr<RenderTexture> target_;
    std::vector<Draw> draws_;
};

}  // namespace engine
