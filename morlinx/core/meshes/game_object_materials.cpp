/*
 * Changes the materials of an object's renderer, and for some calls those of its whole tree. Edits
 * of blending, numbers and colours go through materials(), the renderer's own copies. Calls that
 * read or replace whole slots use shared_materials() instead, so what they hand out or put in may
 * be in use by other objects too.
 */
#include "morlinx/core/meshes/game_object_materials.h"

#include "morlinx/core/containers/checked_index.h"
#include "morlinx/core/scene/objects.h"
#include "morlinx/core/scene/objects_extensions.h"

namespace zun {

using engine::Color;
using engine::Material;
using engine::Object;
using engine::Renderer;

namespace GameObjectExtensions {
namespace {

// Visits the object before its children. One without a renderer still passes the visit on, so a
// bare grouping node does not cut off the branch below it.
template <class Visit>
void for_each_material(Object& object, bool recursively, const Visit& visit) {
    if (const auto renderer = object.get<Renderer>()) {
        for (const auto& material : renderer->materials()) visit(*material);
    }
    if (!recursively) return;
    for (const auto& child : object.children()) for_each_material(*child, true, visit);
}

// Works on this object only. `change` maps the old colour of a material to its new one, so a
// caller can keep the channels it does not mean to touch.
template <class Change>
void change_colors(Object& object, bool hide_when_clear, Change change) {
    const auto renderer = object.get<Renderer>();
    if (!renderer) return;
    for (const auto& material : renderer->materials()) material->set_color(change(material->color()));
    // Read after the colours are changed, so the new alpha counts. It works both ways: 0 switches
    // the renderer off, and a later 0.5 switches it on again.
    if (hide_when_clear) renderer->set_enabled(renderer->materials().back()->color().a > 0);
}

}  // namespace

void SetStandardBlending(Object& object, int src, int dst, bool recursively) {
    for_each_material(object, recursively, [=](Material& m) { ObjectsExtensions::SetStandardBlending(m, src, dst); });
}

void SetStandardMode(Object& object, int mode, bool recursively) {
    for_each_material(object, recursively, [=](Material& m) { ObjectsExtensions::SetStandardMode(m, mode); });
}

void SetStandardTransparecy(Object& object, bool transp) {
    for_each_material(object, true,
                      transp ? ObjectsExtensions::SetStandardTransparent : ObjectsExtensions::SetStandardSolid);
}

void SetMaterial(Object& object, const std::shared_ptr<Material>& mat) {
    if (const auto renderer = object.get<Renderer>()) {
        // The number of slots is kept, and all of them point to the one material: with three
        // slots, the list holds `mat` three times. No copy is made, so a later change to `mat`
        // shows here as well.
        renderer->set_shared_materials(Renderer::Materials(renderer->shared_materials().size(), mat));
    }
}

std::shared_ptr<Material> GetMaterial(const Object& object, int inx) {
    const auto renderer = object.get<Renderer>();
    if (!renderer) return nullptr;
    const Renderer::Materials& materials = renderer->shared_materials();
    return materials[checked_index(inx, materials.size())];
}

void SetMaterialTexture(Object& object, std::shared_ptr<engine::Texture> txt, std::string_view tname, int inx) {
    // This call also guards the plain indexing below: an index outside the slots throws here,
    // before anything is changed. Null means that there is no renderer or that the slot is empty.
    const auto original = GetMaterial(object, inx);
    if (!original) return;
    const auto renderer = object.get<Renderer>();
    // The list is copied, altered and set back whole. The slot gets a fresh Material, so other
    // users of the original keep their texture.
    Renderer::Materials materials = renderer->shared_materials();
    materials[inx] = std::make_shared<Material>(*original);
    materials[inx]->set_texture(tname, std::move(txt));
    renderer->set_shared_materials(std::move(materials));
}

void SetMaterialFloat(Object& object, std::string_view unform, float val) {
    for_each_material(object, false, [=](Material& material) { material.set_float(unform, val); });
}

void SetMaterialAlpha(Object& object, float val, bool offifvaliszero) {
    change_colors(object, offifvaliszero, [val](Color old) { return old.with_alpha(val); });
}

void SetMaterialColor(Object& object, Color val, bool offifvaliszero) {
    change_colors(object, offifvaliszero, [val](Color old) {
        // Zero is a wanted value, and only a negative one keeps the old. Changing (0.2, 0.5, 0.7,
        // 1) by (1, -1, 0, -1) gives (1, 0.5, 0, 1).
        const auto pick = [](float wanted, float kept) { return wanted >= 0 ? wanted : kept; };
        return Color{pick(val.r, old.r), pick(val.g, old.g), pick(val.b, old.b), pick(val.a, old.a)};
    });
}

}  // namespace GameObjectExtensions

void Objects::SetMaterial(std::span<const engine::Ref<Object>> gos, const std::shared_ptr<Material>& mat) {
    // Each handle is dereferenced untested, so all must refer to an object. They all end up
    // sharing `mat`.
    for (const auto& object : gos) GameObjectExtensions::SetMaterial(*object, mat);
}

// `nn` is the name of the shader to look up, and not a name for the material.
std::shared_ptr<Material> Objects::NewMaterial(std::string_view nn, Color c) {
    auto material = std::make_shared<Material>(engine::Shader::find(nn));
    material->set_color(c);
    return material;
}

}  // namespace zun
