#include <functional>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/pipeline/stage.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;

/// A solid item on a mesh, a material and properties of its own.
struct Subject {
    Mesh mesh;
    Material material{Shader::find("lit")};
    PropertyBlock own;
    DrawItem item{
        .mesh = &mesh, .material = &material, .properties = &own, .casts_shadows = true, .receives_shadows = true};

    Subject() { mesh.set_positions({{0, 0, 0}}); }
};

/// What keeps anything of an item from one frame to the next tells a change by its record alone, so that a change that
/// the record missed would show as a stale pixel.
TEST(ItemRecord, ChangesWithAllThatMayShowOfAnItem) {
    const std::pair<const char*, std::function<void(Subject&)>> changes[] = {
        {"its mesh's vertices", [](Subject& at) { at.mesh.set_positions({{0, 1, 0}}); }},
        {"another sub-mesh", [](Subject& at) { at.item.sub_mesh = 1; }},
        {"where it stands", [](Subject& at) { at.item.matrix.columns[3].x = 1; }},
        {"another material", [](Subject& at) { at.item.material = Material::standard().get(); }},
        {"other properties", [](Subject& at) { at.item.properties = nullptr; }},
        {"its material's colour", [](Subject& at) { at.material.set_color(Color::red); }},
        {"its material's keywords", [](Subject& at) { at.material.keywords.set("FOG", true); }},
        {"its material's queue", [](Subject& at) { at.material.queue = Material::opaque_queue + 1; }},
        {"its material's sides", [](Subject& at) { at.material.two_sided = true; }},
        {"its material's depth test", [](Subject& at) { at.material.depth_test = false; }},
        {"its material's stillness", [](Subject& at) { at.material.still = true; }},
        {"its own colour", [](Subject& at) { at.own.set_color("_Color", Color::blue); }},
        {"its layer", [](Subject& at) { at.item.layer = 3; }},
        {"its order", [](Subject& at) { at.item.order = 1; }},
        {"whether it casts shadows", [](Subject& at) { at.item.casts_shadows = false; }},
        {"whether it receives them", [](Subject& at) { at.item.receives_shadows = false; }},
        {"whether it is drawn for a frame alone", [](Subject& at) { at.item.loose = true; }},
    };
    for (const auto& [what, change] : changes) {
        Subject subject;
        const ItemRecord before = record_of(subject.item);
        EXPECT_EQ(record_of(subject.item), before);
        change(subject);
        EXPECT_NE(record_of(subject.item), before) << what;
    }
}

}  // namespace
