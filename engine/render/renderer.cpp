/*
 * Manages the materials of a renderer, which are shared with others until its own copies are asked
 * for. Gaps are filled with the default at the first read, and a flag tells whether the list holds
 * private copies. While enabled, the renderer is listed in the stage by a plain pointer.
 */
#include "engine/render/renderer.h"

#include "engine/render/pipeline/render_system.h"
#include "engine/scene/describe.h"

namespace engine {

void Renderer::describe(Describe<Renderer>& type) {
    type.property("materials", [](Renderer& self) { return self.materials_; }, &Renderer::set_shared_materials);
    type.property("material", &Renderer::shared_material, &Renderer::set_shared_material).not_copied();
    // Empty unless set on the renderer itself, so a material's colour is not passed off as its
    // own.
    type.property(
        "color",
        [](Renderer& self) { return self.properties.find("_Color") ? std::optional(self.color()) : std::nullopt; },
        [](Renderer& self, std::optional<Color> color) {
            if (color) self.set_color(*color);
        });
    type.field("casts_shadows", &Renderer::casts_shadows);
    type.field("receives_shadows", &Renderer::receives_shadows);
    type.field("order", &Renderer::order);
}
ENGINE_TYPE(Renderer);

const Renderer::Materials& Renderer::shared_materials() const {
    // Keeps at least one entry, which `shared_material` needs for its `front`.
    if (materials_.empty()) materials_.resize(1);
    for (auto& material : materials_) {
        if (!material) material = default_material();
    }
    return materials_;
}

void Renderer::set_shared_materials(Materials materials) {
    materials_ = std::move(materials);
    owns_materials_ = false;
}

void Renderer::set_shared_material(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    materials_.front() = std::move(material);
    // The whole list counts as shared again, so the next `materials` copies every entry anew.
    owns_materials_ = false;
}

const Renderer::Materials& Renderer::materials() {
    // Fills the gaps first, as each entry is dereferenced below.
    shared_materials();
    if (!std::exchange(owns_materials_, true)) {
        for (auto& material : materials_) material = std::make_shared<Material>(*material);
    }
    return materials_;
}

Color Renderer::color() const {
    return properties.find("_Color") ? properties.get_color("_Color") : shared_material()->color();
}
void Renderer::set_color(Color color) { properties.set_color("_Color", color); }

void Renderer::on_enable() { render_system().stage.renderers.push_back(this); }
void Renderer::on_disable() { std::erase(render_system().stage.renderers, this); }

}  // namespace engine
