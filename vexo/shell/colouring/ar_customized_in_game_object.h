#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/template.h"

namespace vexo {

/// Something in the game that a child can colour. Its children are the uncoloured look; once the logged user has a
/// texture for it, the template takes their place.
///
/// The texture goes on to the template's materials themselves. Nothing else may use them, not even the uncoloured look,
/// or the next child would get a sibling's colouring.
class AR_Customized_InGame_Object : public engine::Component {
public:
    /// In the order of creation.
    static inline std::vector<engine::Ref<AR_Customized_InGame_Object>> instances;

    std::string object_identifier;
    engine::Template ar_customized_prefab;

    static void describe(engine::Describe<AR_Customized_InGame_Object>& type);

    void load_texture();
    static void SetTexture(engine::Object& t, const std::shared_ptr<engine::Texture>& texture);
    static void relaod_all_textures();

private:
    void on_create() override;
    void on_destroy() override;

    bool coloured_ = false;
};

}  // namespace vexo
