#pragma once

#include <memory>
#include <string>

#include "ar_texturing/markers_quadruple.h"
#include "engine/scene/template.h"

namespace engine {
class Sprite;
}

namespace vexo {

/// What the hub knows about a thing that a child can colour.
struct AR_Object_Data {
    int ar_saved_count = 0;
    engine::Template turntable_prefab;             ///< Shown on the turntable and in the gallery.
    engine::Template ar_capturing_preview_prefab;  ///< Shown while capturing.
    ar::Markers_Quadruple markers_quadruple;       ///< Its printed sheet.
    // As sprites, so that they are not drawn before the object is chosen.
    std::shared_ptr<engine::Sprite> overlay_mask;
    std::shared_ptr<engine::Sprite> default_texture;
};

/// The same with its name, as the scene lists it.
struct AR_Object : AR_Object_Data {
    std::string object_identifier;

    static void describe(engine::Describe<AR_Object>& type);
};

/// One picture of the gallery, as the store knows it.
struct Gallery_Item {
    struct Identifier {
        std::string date;
        std::string object_identifier;

        bool operator==(const Identifier&) const = default;
    };

    engine::Template prefab;  ///< The object's `turntable_prefab`.
    Identifier identifier;
    std::string texture_path;
};

}  // namespace vexo
