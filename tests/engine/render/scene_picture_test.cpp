/*
 * Checks rendering from end to end: tests spawn objects from data text, have the screen or a
 * target drawn, and compare single pixels, or the state of particles and trails, with values
 * worked out by hand. A capture draws the world as it stands and does not end the frame, so
 * changes to still objects can be read at once, while particles and trails first need step or
 * run_for. Unless a test moves it, the camera looks along +z from z = -10, so a smaller z is
 * nearer.
 */
#include <cmath>

#include "engine/render/drawing.h"
#include "engine/render/gizmos.h"
#include "engine/render/immediate.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/pipeline/shadow_map.h"
#include "engine/render/window.h"
#include "engine/scene/template.h"
#include "tests/engine/render/picture_test.h"

namespace {

using namespace engine;
using support::looks_like;
using support::near;
using ScenePicture = support::PictureTest;

// Factors of 1 and 1 add the quad to the background: red becomes 0.5 + 0.25 = 0.75, or 191, while
// green and blue become 0.5 + 0, or 128.
TEST_F(ScenePicture, AMaterialsBlendFactorsDecideHowItMixes) {
    spawn("MeshRenderer: {mesh: quad, material: {shader: unlit, _Color: [0.5, 0.5, 0.5], _SrcBlend: 1, _DstBlend: 1}}");
    EXPECT_TRUE(looks_like(seen_at({}), {191, 128, 128}));
}

// There are two ways to recolour one renderer. material() gives left a material of its own, so the
// shared one stays white; the properties of right override _Color for that renderer alone and
// leave its material as it was.
TEST_F(ScenePicture, ColouringOneOfTwoThatShareAMaterialChangesOnlyThatOne) {
    const auto left = spawn("{position: [-2, 0, 0], MeshRenderer: {mesh: quad, material: unlit}}")->get<Renderer>();
    const auto right = spawn("{position: [2, 0, 0], MeshRenderer: {mesh: quad, material: unlit}}")->get<Renderer>();
    // If the two did not share a material to begin with, the checks below would prove nothing.
    ASSERT_EQ(left->shared_material(), right->shared_material());

    left->material()->set_color(Color::green);
    EXPECT_TRUE(looks_like(seen_at({-2, 0, 0}), green));
    EXPECT_TRUE(looks_like(seen_at({2, 0, 0}), white));

    right->properties.set_color("_Color", Color::blue);
    EXPECT_TRUE(looks_like(seen_at({2, 0, 0}), blue));
    EXPECT_EQ(right->shared_material()->color(), Color::white);
}

TEST_F(ScenePicture, EachSlotOfAMeshIsDrawnWithItsOwnMaterial) {
    spawn(R"(
        MeshRenderer:
          mesh: {parts: [{box: [1, 1, 0.1], at: [-2, 0, 0]}, {box: [1, 1, 0.1], at: [2, 0, 0], slot: 1}]}
          materials: [unlit, {shader: unlit, _Color: [0, 0, 1]}])");
    EXPECT_TRUE(looks_like(seen_at({-2, 0, 0}), white));
    EXPECT_TRUE(looks_like(seen_at({2, 0, 0}), blue));
    // Two pictures have been captured by now, so 2 draws and 24 triangles, 12 for each box, are
    // the counts of one frame and not a running sum.
    EXPECT_EQ(render_stats().draws, 2);
    EXPECT_EQ(render_stats().triangles, 24) << "two boxes, in the statistics";
}

TEST_F(ScenePicture, ACopyOfAnyMeshRendererDrawsWhatItsOriginalDraws) {
    // The pointer argument only tells the template which renderer to use; it is null and must not
    // be read.
    const auto copy_of = [&]<class Kind>(Kind*) {
        const auto original = spawn("{position: [2, 0, 0], children: {Bones: {}}}");
        const auto renderer = original->add<Kind>();
        renderer->mesh = Mesh::from_data("quad");
        renderer->set_shared_material(Material::from_data("unlit"));
        if constexpr (std::is_same_v<Kind, SkinnedMeshRenderer>) renderer->root_bone = original->find("Bones");
        const auto copy = instantiate(*original);
        // Moved clear of the original at x = 2, so that white at x = -2 can come only from the
        // copy.
        copy->set_position({-2, 0, 0});
        EXPECT_TRUE(looks_like(seen_at({-2, 0, 0}), white));
        EXPECT_EQ(copy->template get<Kind>()->mesh, renderer->mesh);
        // The original goes before the caller looks at the copy, so the last check cannot lean on
        // the original's Bones.
        destroy_now(original);
        return copy;
    };
    copy_of(static_cast<MeshRenderer*>(nullptr));
    const auto skinned = copy_of(static_cast<SkinnedMeshRenderer*>(nullptr));
    EXPECT_EQ(skinned->get<SkinnedMeshRenderer>()->root_bone, skinned->find("Bones")) << "its own bones";
}

TEST_F(ScenePicture, TransparentThingsAreDrawnFromBackToFrontBehindSolidOnes) {
    // The nearer quad is spawned first, so drawing in spawning order would leave plain blue. From
    // back to front, the half-clear green goes over the blue and each gives half of 255, which is
    // 128 and 127.
    spawn("{position: [0, 0, 1], scale: 4, MeshRenderer: {mesh: quad, material: unlit_alpha, color: [0, 1, 0, 0.5]}}");
    spawn("{position: [0, 0, 2], scale: 4, MeshRenderer: {mesh: quad, material: unlit_alpha, color: blue}}");
    // Solid and nearest of the three, it covers x from 0.5 to 1.5, so the probe at x = -1 misses
    // it.
    spawn("{position: [1, 0, 0], MeshRenderer: {mesh: quad, material: unlit}}");
    EXPECT_TRUE(looks_like(seen_at({-1, 0, 0}), {0, 128, 127}));
    EXPECT_TRUE(looks_like(seen_at({1, 0, 0}), white));
}

TEST_F(ScenePicture, OnlyFrontsShowEvenWhenMirrored) {
    // A scale of -1 reverses the winding of the triangles, which must not turn the front into a
    // back. Half a turn does bring the back round, and that is not drawn.
    const auto quad = spawn("{scale: [-1, 1, 1], MeshRenderer: {mesh: quad, material: unlit}}");
    EXPECT_TRUE(looks_like(seen_at({}), white));
    quad->set_euler({0, 180, 0});
    EXPECT_TRUE(looks_like(seen_at({}), background));
}

// The light goes equally towards +x and +z, so a cube 2 in front of the wall shades a point 2
// further right: from (-1, 0, -2) to (1, 0, 0). On the screen the cube covers x from -1.5 to -0.5,
// so it does not hide that point.
TEST_F(ScenePicture, ShadowsFollowTheirCastersWhetherKeptOrNot) {
    spawn("{scale: 8, MeshRenderer: {mesh: quad}}");
    spawn("{rotation: [0, 45, 0], Light: {shadows: true, shadow_radius: 8}}");
    // Read before there is any caster, as the measure for the checks below: a shaded point must be
    // more than 50 darker in green.
    const Rgba8 lit = seen_at({1, 2, 0});
    // Captures alone are enough for a caster to count as standing still; the world's time need not
    // move on.
    const auto stand_still = [&] {
        for (int frame = 0; frame < ShadowMap::settling_updates; ++frame) (void)capture_screen();
    };
    // One drawn once; one drawn again whenever it changes; and one of those after it has stood still for long, while
    // another moves beside it, which has the map drawn again over what stands still in every frame.
    for (const auto [material, settles] :
         {std::pair{"{still: true}", false}, {"{still: false}", false}, {"{still: false}", true}}) {
        const auto caster =
            spawn(fmt::format("{{position: [-1, 0, -2], MeshRenderer: {{mesh: cube, material: {}}}}}", material));
        const auto other = spawn("{position: [-3, -3, -2], scale: 0.5, MeshRenderer: {mesh: cube}}");
        if (settles) stand_still();
        // Its own small shadow falls near (-1, -3.5, 0), clear of both probes, so moving it
        // affects only whether the map is drawn again.
        other->set_position({-3, -3.5f, -2});
        EXPECT_LT(seen_at({1, 0, 0}).g, lit.g - 50);
        // The shadow has to move up with the cube to (1, 2, 0). If a kept map still held the cube
        // at its old place, (1, 0, 0) would stay dark.
        caster->set_position({-1, 2, -2});
        other->set_position({-3, -3, -2});
        EXPECT_TRUE(looks_like(seen_at({1, 0, 0}), lit));
        EXPECT_LT(seen_at({1, 2, 0}).g, lit.g - 50);
        destroy_now(caster);
        destroy_now(other);
    }

    // One that stood still goes, while one that has just come stays.
    const auto standing = spawn("{position: [-1, 0, -2], MeshRenderer: {mesh: cube}}");
    stand_still();
    spawn("{position: [-3, -3, -2], scale: 0.5, MeshRenderer: {mesh: cube}}");
    EXPECT_LT(seen_at({1, 0, 0}).g, lit.g - 50);
    // Nothing else changes here, so the removal alone has to bring the map up to date.
    destroy_now(standing);
    EXPECT_TRUE(looks_like(seen_at({1, 0, 0}), lit));

    // What casts no shadow, or is transparent, leaves the ground lit.
    for (const char* renderer : {"{mesh: cube, casts_shadows: false}", "{mesh: cube, material: unlit_alpha}"}) {
        const auto shadowless = spawn(fmt::format("{{position: [-1, 0, -2], MeshRenderer: {}}}", renderer));
        EXPECT_TRUE(looks_like(seen_at({1, 0, 0}), lit)) << renderer;
        destroy_now(shadowless);
    }
}

TEST_F(ScenePicture, LampsLightOnlyTheirConeAndTheirLayers) {
    // With the ambient light and the rim black, the green seen on the wall comes from the lamp,
    // and where the lamp does not reach it is exactly 0.
    spawn("Atmosphere: {ambient_sky: black, ambient_ground: black, rim: black}");
    const auto wall = spawn("{scale: 8, MeshRenderer: {mesh: quad}}");
    const auto lamp =
        spawn("{position: [0, 0, -4], Light: {kind: spot, color: green, intensity: 1, range: 99, layers: 0}}");
    EXPECT_GT(seen_at({}).g, 240);
    // A point 3 across at a distance of 4 is about 37 degrees off the axis, which is outside the
    // cone. As a point lamp, the same light reaches it.
    EXPECT_EQ(seen_at({3, 0, 0}).g, 0);
    lamp->get<Light>()->kind = Light::Kind::point;
    EXPECT_GT(seen_at({3, 0, 0}).g, 150);
    // The lamp lights layer 0 only, so on layer 3 the wall gets nothing from it.
    wall->set_layer(3);
    EXPECT_EQ(seen_at({}).g, 0);
}

TEST_F(ScenePicture, FogHidesWhatIsFarAndTheSkyFillsTheRest) {
    spawn("Atmosphere: {fog: blue, fog_start: 20, fog_end: 50, horizon: green, middle: green, zenith: red}");
    // It is 70 from the camera, beyond fog_end at 50, so none of its own colour is left.
    spawn("{position: [2, 0, 60], MeshRenderer: {mesh: quad}}");
    EXPECT_TRUE(looks_like(seen_at({2, 0, 0}), blue));
    // Where nothing is drawn the sky shows, rather than the fog or the camera's plain background.
    EXPECT_TRUE(looks_like(seen_at({-2, 0, 0}), green));
    camera->object().set_euler({-90, 0, 0});
    // The pixel is read directly, because the world's origin is out of view once the camera is
    // turned upwards.
    EXPECT_TRUE(looks_like(capture_screen().at(32, 32), red)) << "straight up";
}

TEST_F(ScenePicture, ALaterCameraDrawsItsLayersOverAnEarlierOne) {
    camera->layers = LayerMask::only(0);
    spawn("{scale: 4, MeshRenderer: {mesh: quad, material: unlit}}");
    spawn("{layer: 3, position: [0, 0, 50], MeshRenderer: {mesh: quad, material: unlit, color: blue}}");
    // With depth 1 it draws after the first camera. As it clears only the depth, the first picture
    // stays, and the blue quad at z = 50 still shows over the white one at z = 0.
    spawn("Camera: {orthographic: true, orthographic_size: 4, depth: 1, clear: depth, layers: 3}");
    EXPECT_TRUE(looks_like(seen_at({}), blue));
    // The blue quad reaches 0.5 to each side and the white one 2, so only the earlier camera's
    // picture is seen here.
    EXPECT_TRUE(looks_like(seen_at({1.5f, 0, 0}), white));
}

TEST_F(ScenePicture, ScreenAndWorldPointsAgreeWithWhatIsDrawn) {
    // The screen is not square and the camera is turned about all three axes, so a mixed-up axis
    // or a wrong aspect would show.
    Screen::set_size(96, 64);
    camera->orthographic = false;
    camera->fit_aspect = 2;
    camera->object().set_pose({3, 4, -8}, Quat::from_euler(20, -10, 5));
    const Vec3 point{-2, 1, 1};
    // The probe aims at the sphere's centre; the surface that is seen lies on the same line of
    // sight.
    spawn("{position: [-2, 1, 1], scale: 2, MeshRenderer: {mesh: sphere, material: unlit}}");
    EXPECT_TRUE(looks_like(seen_at(point), white));

    // The z of the screen point lets screen_to_world find the depth again. The ray gets only x and
    // y, so it is followed for the known distance instead.
    const Vec3 on_screen = camera->world_to_screen(point);
    EXPECT_TRUE(support::near(camera->screen_to_world(on_screen), point));
    const Ray ray = camera->ray_through(on_screen.xy());
    EXPECT_TRUE(support::near(ray.at(distance(ray.origin, point)), point));
}

TEST_F(ScenePicture, WithoutAWindowATargetIsDrawnWhenItIsReadAndHooksRunEveryFrame) {
    const auto quad = spawn("{position: [-2, 2, 0], scale: 4, MeshRenderer: {mesh: quad, material: unlit}}");
    // 8 x 8 pixels over 8 units make one pixel per unit, so pixel (1, 6) covers x from -3 to -2
    // and y from 2 to 3, well inside the quad.
    camera->target = std::make_shared<RenderTexture>(8, 8);
    int rendered = 0;
    const auto counting = camera->on_rendered.subscribe([&] { ++rendered; });
    step(3);
    EXPECT_EQ(rendered, 3);
    // The hook ran for three frames without the target being created; reading it through to_image
    // is what has it drawn.
    EXPECT_FALSE(camera->target->is_created());
    EXPECT_TRUE(looks_like(camera->target->to_image().at(1, 6), white));

    std::vector<Rgba8> film;
    // The picture is read inside the hook, so each entry of the film holds the colour of its own
    // frame.
    const auto filming =
        camera->on_image.subscribe([&](auto picture) { film.push_back(picture->to_image().at(1, 6)); });
    step();
    quad->set_active(false);
    step();
    // These are compared exactly, without the tolerance of looks_like.
    EXPECT_EQ(film, (std::vector{white, background}));
}

TEST_F(ScenePicture, ImmediateFillsAreDrawnFromTheHook) {
    const auto drawing = camera->on_rendered.subscribe([] {
        // The unit square is stretched over the screen, so u lands at 8 * u - 4. This quad covers
        // y from -4 to 0, and the triangle below has its corners at (0, 0), (4, 0) and (4, 4).
        const immediate::Vertex lower_half[] = {{{0, 0, 0}}, {{1, 0, 0}}, {{1, 0.5f, 0}}, {{0, 0.5f, 0}}};
        immediate::draw({immediate::Primitive::quads, lower_half, immediate::Space::unit_square},
                        *Material::from_data("unlit"));
        const immediate::Vertex upper_right[] = {{{0.5f, 0.5f, 0}}, {{1, 0.5f, 0}}, {{1, 1, 0}}};
        immediate::draw({immediate::Primitive::triangles, upper_right, immediate::Space::unit_square},
                        *Material::from_data("unlit"));
    });
    step();
    // All of it, to its corners, in its two triangles.
    for (const Vec3 at : {Vec3{0, -2, 0}, {-3.5f, -3.5f, 0}, {3.5f, -3.5f, 0}, {3.5f, -0.5f, 0}, {-3.5f, -0.5f, 0}})
        EXPECT_TRUE(looks_like(seen_at(at), white)) << Value(at).to_string();
    // Above the lower half, only the part where x is greater than y is filled: (3.2, 0.8) is
    // inside the triangle and (0.8, 3.2) is outside.
    EXPECT_TRUE(looks_like(seen_at({0, 2, 0}), background));
    EXPECT_TRUE(looks_like(seen_at({3.2f, 0.8f, 0}), white));
    EXPECT_TRUE(looks_like(seen_at({0.8f, 3.2f, 0}), background));
}

TEST_F(ScenePicture, LooseMeshesAndGizmosLastOneFrame) {
    draw_this_frame({Mesh::from_data("quad"), Mat4::from_pose({-2, 0, 0}), Material::from_data("unlit")});
    // The flag counts when a gizmo is asked for, not when it is drawn: this one is dropped, while
    // the next still shows after the flag is off again.
    gizmos::sphere({2, 2, 0}, 1);
    gizmos::visible = true;
    gizmos::sphere({2, -2, 0}, 1);
    gizmos::visible = false;
    EXPECT_TRUE(looks_like(seen_at({-2, 0, 0}), white));
    EXPECT_TRUE(looks_like(seen_at({2, 2, 0}), background));
    EXPECT_FALSE(looks_like(seen_at({2, -2, 0}), background));
    // The captures above left the loose mesh in place; it is the step to a new frame that removes
    // it.
    step();
    EXPECT_TRUE(looks_like(seen_at({-2, 0, 0}), background));
}

TEST_F(ScenePicture, LinesSpritesAndParticlesShowWhereTheyAre) {
    spawn("LineRenderer: {points: [[-3, 3, 0], [3, 3, 0]], width: 1, colors: [green]}");
    spawn("LineRenderer: {points: [[-3, 1, 0], [3, 1, 0]], width: 0.5, dot_spacing: 1, colors: [green]}");
    spawn("LineRenderer: {points: [[-3, -0.5, 0], [3, -0.5, 0]], width: 0.5, colors: [green]}");
    spawn(
        "{position: [-2, -2, 0], SpriteRenderer: {sprite: {image: art/effects/heart.svg, pixels_per_unit: 32}, color: "
        "blue}}");
    spawn(
        "{position: [2, -2, 0], ParticleSystem: {burst: 1, speed: 0, start_size: 2, material: dot, color_over_life: "
        "[red]}}");
    // The burst comes out only when time moves on, so one frame has to pass before looking.
    step();
    EXPECT_TRUE(looks_like(seen_at({0, 3, 0}), green));
    // Dots 0.5 wide stand 1 apart from x = -3 on, so one is centred on 2 and covers 1.75 to 2.25,
    // which leaves 2.5 in a gap.
    EXPECT_TRUE(looks_like(seen_at({2, 1, 0}), green)) << "the last of the dots";
    EXPECT_TRUE(looks_like(seen_at({2.5f, 1, 0}), background)) << "between them";
    // Half way between whole numbers is where a dotted line would have its gap.
    EXPECT_TRUE(looks_like(seen_at({0.5f, -0.5f, 0}), green)) << "a band, without dots";
    EXPECT_TRUE(looks_like(seen_at({-2, -2, 0}), blue));
    EXPECT_TRUE(looks_like(seen_at({2, -2, 0}), red));
    EXPECT_TRUE(looks_like(seen_at({}), background));
}

TEST_F(ScenePicture, AParticleIsASquareFlatTowardsTheCameraJustInFrontOfAWall) {
    spawn("{position: [0, 0, 0.5], scale: 6, MeshRenderer: {mesh: quad, material: unlit, color: blue}}");
    spawn(
        "ParticleSystem: {burst: 1, speed: 0, start_size: 2, size_spread: 0, material: unlit_alpha, color_over_life: "
        "[red]}");
    step();
    // A side of 2 reaches 1 each way. The corner probes are about 1.27 from the middle, where a
    // disc of radius 1 would not reach, and the probes at 1.2 along an axis lie just outside the
    // square.
    for (const Vec3 inside : {Vec3{-0.9f, -0.9f, 0}, Vec3{0.9f, -0.9f, 0}, Vec3{0.9f, 0.9f, 0}, Vec3{-0.9f, 0.9f, 0}})
        EXPECT_TRUE(looks_like(seen_at(inside), red)) << inside.x << ", " << inside.y;
    for (const Vec3 outside : {Vec3{0, -1.2f, 0}, Vec3{1.2f, 0, 0}, Vec3{0, 1.2f, 0}, Vec3{-1.2f, 0, 0}})
        EXPECT_TRUE(looks_like(seen_at(outside), blue)) << outside.x << ", " << outside.y;
}

TEST_F(ScenePicture, AQuadParticleFadesInAndOut) {
    spawn(
        "ParticleSystem: {burst: 1, speed: 0, start_size: 2, lifetime: 2, material: unlit_alpha, start_color: "
        "[0, 1, 0]}");
    step();
    // The background has no green, so this channel tells how solid the particle is: below 80 of
    // 255 is less than a third.
    EXPECT_LT(seen_at({}).g, 80) << "just born";
    run_for(1);
    EXPECT_TRUE(looks_like(seen_at({}), green)) << "in the middle of its life";
    // This brings the age to about 1.9 of its 2 seconds. Running on past 2 would find no particle
    // at all.
    run_for(0.9);
    EXPECT_LT(seen_at({}).g, 80) << "about to go";
}

TEST_F(ScenePicture, AParticleShowsItsPictureUprightAndUnmirrored) {
    const auto picture = std::make_shared<Texture>(TextureSpec{2, 2});
    // Nearest filtering keeps the four pixels as flat blocks without mixed colours between them.
    // At size 4 each block is 2 x 2 units, with its middle at 1 or -1 on both axes.
    picture->filter = TextureFilter::nearest;
    const Color corners[] = {Color::red, Color::green, Color::blue, Color::white};
    // This fills (0, 0), (1, 0), (0, 1) and (1, 1) in turn. Row 0 is the bottom one, so red
    // belongs at the lower left.
    for (int i = 0; i < 4; ++i) picture->set_pixel(i % 2, i / 2, corners[i]);
    // A copy is changed, since a material named in data is shared and would carry the picture to
    // its other users.
    const auto material = std::make_shared<Material>(*Material::from_data("unlit"));
    material->set_texture("_MainTex", picture);
    const auto system =
        spawn("ParticleSystem: {burst: 1, speed: 0, start_size: 4, size_spread: 0, color_over_life: [white]}")
            ->get<ParticleSystem>();
    system->set_shared_material(material);
    step();
    const std::pair<Vec3, Rgba8> seen[] = {
        {{-1, -1, 0}, red}, {{1, -1, 0}, green}, {{-1, 1, 0}, blue}, {{1, 1, 0}, white}};
    for (const auto& [at, color] : seen) EXPECT_TRUE(looks_like(seen_at(at), color)) << at.x << ", " << at.y;
}

TEST_F(ScenePicture, ParticlesOutliveTheirEmissionAndAParentPlaysItsChildren) {
    const auto effect = spawn(R"(
ParticleSystem: {play_on_enable: false, rate: 20, duration: 1, lifetime: 2}
children: {Sparks: {ParticleSystem: {play_on_enable: false, burst: 5, looping: true, lifetime: 0.5}}})");
    const auto smoke = effect->get<ParticleSystem>(), sparks = effect->child(0).get<ParticleSystem>();
    run_for(0.5);
    EXPECT_FALSE(smoke->playing());

    smoke->play();
    run_for(1.2);
    // 20 a second for 1 second gives 20, and with a life of 2 seconds none has died after 1.2.
    EXPECT_NEAR(smoke->particles().size(), 20, 1);
    // A spark lives for 0.5 seconds, so although the system loops, only one burst of 5 is alive
    // now.
    EXPECT_EQ(sparks->particles().size(), 5u);
    smoke->stop();
    // stop() ends the emission of the children too, but a system counts as playing while its
    // particles live. The last smoke is born by 1 second and gone by 3, within the 3.2 that have
    // passed after the next run.
    EXPECT_TRUE(sparks->playing());
    run_for(2);
    EXPECT_FALSE(smoke->playing() || sparks->playing());

    // 20 a second times a life of 2 seconds is a steady 40, which prewarming must supply before
    // any step.
    const auto haze = spawn("ParticleSystem: {rate: 20, lifetime: 2, looping: true, prewarm: true}");
    EXPECT_NEAR(haze->get<ParticleSystem>()->particles().size(), 40, 1) << "as many at once as ever after";
}

TEST_F(ScenePicture, EachEmitterStartsItsParticlesWithinItsShapeAndSendsThemItsWay) {
    // After one frame at the speed that they start with unless told, 1, so up to a sixtieth away from where they began.
    const auto up_by = [](Vec3 velocity) { return degrees(std::asin(normalized(velocity).y)); };
    // Each check gets a particle's position and velocity. The slack of 0.02 covers the first
    // frame's travel, which is about 0.017.
    const std::pair<const char*, std::function<bool(Vec3, Vec3)>> cases[] = {
        {"sphere",
         [](Vec3 at, Vec3 velocity) {
             return length(at) <= 2.02f && dot(normalized(at), normalized(velocity)) > 0.999f;
         }},
        {"cone",
         [&](Vec3 at, Vec3 velocity) {
             // The cone opens 25 degrees around straight up, so its particles climb at 65 degrees
             // or more; they start anywhere on a flat disc.
             return std::abs(at.y) < 0.02f && length(at) <= 2.02f && up_by(velocity) >= 64.9f;
         }},
        {"ring",
         [&](Vec3 at, Vec3 velocity) {
             // On the ring they start at the radius itself, not within it, and climb at 25 degrees
             // above the level.
             return std::abs(at.y) < 0.02f && std::abs(length(at) - 2) < 0.02f && std::abs(up_by(velocity) - 25) < 0.1f;
         }},
        {"box",
         [](Vec3 at, Vec3) { return std::abs(at.x) <= 1.52f && std::abs(at.y) <= 0.52f && std::abs(at.z) <= 0.27f; }},
    };
    for (const auto& [emitter, within] : cases) {
        const auto system =
            spawn(fmt::format("ParticleSystem: {{emitter: {}, radius: 2, area: [3, 1, 0.5], burst: 20}}", emitter));
        step();
        // With no particles the loop below would pass without checking anything.
        ASSERT_EQ(system->get<ParticleSystem>()->particles().size(), 20u) << emitter;
        for (const auto& particle : system->get<ParticleSystem>()->particles()) {
            EXPECT_TRUE(within(particle.position, particle.velocity))
                << emitter << " at " << Value(particle.position).to_string() << " going "
                << Value(particle.velocity).to_string();
        }
        destroy_now(system);
    }
}

// Each case names its forces and gets the same particle twice: after its first frame and one
// second later. The expected values come from the closed formulas, so the tolerances also take up
// the error of moving in steps.
TEST_F(ScenePicture, ParticlesMoveAsTheirForcesSay) {
    using Particle = ParticleSystem::Particle;
    // Turning by 90 degrees a second is measured by the particle's own age, and the distance of 2
    // from the axis must hold as well, so that it does not spiral outwards.
    const auto on_circle = [](const Particle& start, const Particle& now) {
        const Vec3 turned = Quat::from_angle_axis(90 * (now.age - start.age), Vec3::up) * start.position;
        return distance(now.position, turned) < 0.02f && std::abs(length(now.position) - 2) < 0.01f;
    };
    const std::pair<const char*, std::function<bool(const Particle&, const Particle&)>> cases[] = {
        {"drift: [2, 0, 0], gravity: [0, -4, 0]",
         [](const Particle&, const Particle& now) {
             // After 1 second gravity gives a speed of -4 and a fall of 4 / 2 = 2, while the drift
             // carries it 2 along x.
             return near(now.position, {2, -2, 0}, 0.05f) && near(now.velocity, {2, -4, 0}, 0.01f);
         }},
        {"drift: [2, 0, 0], drag: 1",
         [](const Particle&, const Particle& now) {
             // Drag of 1 leaves 2 / e, or about 0.74, of the speed, and the way travelled is 2 *
             // (1 - 1 / e), or about 1.26.
             return std::abs(now.velocity.x - 2 / std::exp(1.f)) < 0.02f && std::abs(now.position.x - 1.26f) < 0.03f;
         }},
        {"drift: [0, -5, 0], floor: -1",
         [](const Particle&, const Particle& now) {
             // It meets the floor at -1 after 0.2 seconds and leaves with 0.35 of its speed, 1.75.
             // In the other 0.8 seconds it rises 1.4, to 0.4.
             return near(now.velocity, {0, 1.75f, 0}, 0.01f) && std::abs(now.position.y - 0.4f) < 0.05f;
         }},
        {"emitter: ring, radius: 2, angle: 0, swirl: 90", on_circle},
        {"drift: [1, 0, 0], swirl: 90",
         [](const Particle& start, const Particle& now) {
             const Vec3 turned = Quat::from_angle_axis(90 * (now.age - start.age), Vec3::up) * start.velocity;
             return near(now.velocity, turned, 0.01f);
         }},
        {"wander: 1",
         [](const Particle& start, const Particle& now) {
             // The particle has to leave its place, but by no more than 1 along any axis.
             const Vec3 away = now.position - start.position;
             return length(away) > 0.05f && std::max({std::abs(away.x), std::abs(away.y), std::abs(away.z)}) <= 1;
         }},
        {"spin: 90",
         [](const Particle& start, const Particle& now) {
             // The rate is read from the particle itself, and must not be 0, or an angle that
             // stands still would pass.
             return start.spin != 0 && std::abs(now.angle - start.angle - start.spin * (now.age - start.age)) < 0.01f;
         }},
    };
    for (const auto& [forces, as_they_say] : cases) {
        // A life of 5 seconds keeps the single particle alive through the run, so index 0 is still
        // valid afterwards.
        const auto system = spawn(fmt::format("ParticleSystem: {{burst: 1, speed: 0, lifetime: 5, {}}}", forces))
                                ->get<ParticleSystem>();
        step();
        ASSERT_EQ(system->particles().size(), 1u) << forces;
        // Taken as a copy, because the system goes on changing its own particle during the run.
        const Particle start = system->particles()[0];
        run_for(1);
        const Particle now = system->particles()[0];
        EXPECT_TRUE(as_they_say(start, now)) << forces << ": at " << Value(now.position).to_string() << " going "
                                             << Value(now.velocity).to_string() << ", aged " << now.age;
        destroy_now(system->object());
    }
}

TEST_F(ScenePicture, ATrailKeepsOnlyItsLastSeconds) {
    const auto trail = spawn("TrailRenderer: {seconds: 0.5}")->get<TrailRenderer>();
    for (int frame = 1; frame <= 120; ++frame) {
        trail->object().set_position({static_cast<float>(frame), 0, 0});
        step();
    }
    // The newest point comes first. Half a second is 30 frames at 1 unit each, so the oldest one
    // left is near 120 - 30 = 90.
    EXPECT_EQ(trail->points.front().x, 120);
    EXPECT_NEAR(trail->points.back().x, 90, 1);
}

}  // namespace
