/*
 * Swaps an object's plain children for a textured copy of its template when a saved texture
 * exists. Each instance registers itself on creation and tries to load at once;
 * `relaod_all_textures` later repeats the attempt for all those registered, after a new file has
 * been saved.
 */
#include "vexo/shell/colouring/ar_customized_in_game_object.h"

#include "engine/base/files.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "morlinx/core/scene/game_object_extensions.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"

namespace vexo {

void AR_Customized_InGame_Object::describe(engine::Describe<AR_Customized_InGame_Object>& type) {
    type.field("object_identifier", &AR_Customized_InGame_Object::object_identifier);
    type.field("ar_customized_prefab", &AR_Customized_InGame_Object::ar_customized_prefab);
    type.property("coloured", [] {
        std::vector<std::string> names;
        for (const auto& each : instances) {
            if (each->coloured_) names.push_back(each->object_identifier);
        }
        return names;
    });
}
ENGINE_TYPE(AR_Customized_InGame_Object);

void AR_Customized_InGame_Object::on_create() {
    instances.emplace_back(*this);
    load_texture();
}

// Without this, `relaod_all_textures` would go on visiting an object that is gone.
void AR_Customized_InGame_Object::on_destroy() { std::erase(instances, engine::Ref(*this)); }

void AR_Customized_InGame_Object::load_texture() {
    // Films and the developers' views show an environment without a hub.
    if (!HubFields::instance()) return;
    const std::string path = Paths::instance().get_ar_customized_texture_path(object_identifier);
    const auto texture = engine::file_exists(path) ? Gallery::instance().get_texture(path) : nullptr;
    // With no texture the children stay as they are, whether plain or coloured by an earlier load.
    if (!texture) return;

    // The old children must go before the template is instantiated under the same parent, or the
    // new model would be removed with them. On a reload this also clears the previous coloured
    // model.
    zun::GameObjectExtensions::DestroyAllChildren(object());
    SetTexture(*instantiate(ar_customized_prefab, {.parent = object()}), texture);
    coloured_ = true;
}

void AR_Customized_InGame_Object::SetTexture(engine::Object& t, const std::shared_ptr<engine::Texture>& texture) {
    // Inactive parts are included, so that one switched on later already wears the texture.
    for (const auto& renderer : t.get_all_in_children<engine::Renderer>(engine::Inactive::include)) {
        renderer->shared_material()->set_main_texture(texture);
    }
}

void AR_Customized_InGame_Object::relaod_all_textures() {
    for (const auto& each : instances) each->load_texture();
}

}  // namespace vexo
