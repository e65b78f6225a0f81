#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

/// Whatever shows something at an object.
///
/// In data each kind takes `material` or `materials`, `color`, `casts_shadows`, `receives_shadows` and `order`.
class Renderer : public Component {
public:
    using Materials = std::vector<std::shared_ptr<Material>>;

    /// What to draw, and where.
    struct Shape {
        const Mesh* mesh = nullptr;
        Mat4 matrix;
    };

    PropertyBlock properties;   ///< Laid over its materials, for this renderer alone.
    bool casts_shadows = true;  ///< What is transparent never does.
    bool receives_shadows = true;
    int order = 0;  ///< Within one queue, lower is drawn earlier, whatever the distance.
    /// Kept for tools; lighting here needs no probes.
    int light_probe_mode = 0, reflection_probe_mode = 0;

    static void describe(Describe<Renderer>& type);

    /// One for each sub-mesh; the last serves any further ones. Changing one changes everything that uses it.
    const Materials& shared_materials() const;
    const std::shared_ptr<Material>& shared_material() const { return shared_materials().front(); }
    /// None, or null, stands for this kind's default.
    void set_shared_materials(Materials materials);
    void set_shared_material(std::shared_ptr<Material> material);

    /// Its own copies, made at the first call, which from then on are also its `shared_materials`.
    const Materials& materials();
    const std::shared_ptr<Material>& material() { return materials().front(); }

    /// "_Color" in `properties`, or else the material's.
    Color color() const;
    void set_color(Color color);

    /// In the world.
    virtual Bounds bounds() const = 0;
    /// Valid until the next call.
    virtual Shape shape_for(const Camera& camera) = 0;

protected:
    void on_enable() override;
    void on_disable() override;
    virtual std::shared_ptr<Material> default_material() const { return Material::standard(); }

private:
    mutable Materials materials_;
    bool owns_materials_ = false;
};

}  // namespace engine
