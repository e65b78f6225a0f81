/*
 * Draws what one camera sees of a stage into a render texture. The constructor gathers the items,
 * and draw_into sorts those in view, fills the uniforms for the view and the suns, draws solid
 * things, then the sky, then the rest, and finally runs the hooks. A pass of kind frame on a
 * software rasteriser can start from a kept picture of what stands still, which
 * draw_over_still_picture brings up to date. view_ and sunlight_ must be filled before any item is
 * drawn, as draw_item only reads them. surroundings and motion sum up the view without drawing it,
 * so that it can be compared.
 */
#include "engine/render/pipeline/camera_pass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/base/value.h"
#include "engine/render/fingerprint.h"
#include "engine/render/gpu/device.h"
#include "engine/render/gpu/draw.h"
#include "engine/render/gpu/program.h"
#include "engine/render/gpu/smoothing.h"
#include "engine/render/immediate.h"
#include "engine/render/pipeline/shadow_map.h"
#include "engine/render/pipeline/still_layer.h"

namespace engine {
namespace {

// For each item; set_up_lamps keeps the nearest ones.
constexpr std::size_t most_lamps = 4;

// The uniforms of the camera whose hooks are running, and null at other times. current_view hands
// it out.
const PropertyBlock* view_in_hooks = nullptr;

Vec4 with_w(Vec3 v, float w = 0) { return {v.x, v.y, v.z, w}; }

// An atmosphere on the camera's own object wins. Failing that, the last one on an object without a
// camera is used, so one that belongs to another camera is never borrowed. Null if there is
// neither.
const Atmosphere* atmosphere_of(const Camera& camera, const Stage& stage) {
    const Atmosphere* shared = nullptr;
    for (const Atmosphere* atmosphere : stage.atmospheres) {
        if (&atmosphere->object() == &camera.object()) return atmosphere;
        if (!atmosphere->object().get<Camera>()) shared = atmosphere;
    }
    return shared;
}

/// Whether it is opaque and writes its depth, so that drawing it before or after the sky gives the same picture.
bool covers_what_is_behind(const DrawItem* item) {
    static const PropertyId source_id("_SrcBlend"), destination_id("_DstBlend"), depth_write_id("_ZWrite");
    const PropertyBlock* const layers[] = {item->properties, item->material};
    const auto number = [&](PropertyId id, float otherwise) {
        const float* found = std::get_if<float>(gpu::look_up(layers, id));
        return found ? *found : otherwise;
    };
    // A setting that neither the item nor its material gives counts as opaque and depth-writing.
    return number(source_id, 1) == 1 && number(destination_id, 0) == 0 && number(depth_write_id, 1) != 0;
}

}  // namespace

// The items are gathered once. The lists made from them later hold pointers into items_, so it
// must not change while a pass is drawing.
CameraPass::CameraPass(const Stage& stage, Camera& camera, Kind kind)
    : stage_(stage),
      camera_(camera),
      kind_(kind),
      atmosphere_(atmosphere_of(camera, stage)),
      view_projection_(camera.projection() * camera.view()),
      items_(gather_items(stage, camera)) {}

RenderStats CameraPass::draw_into(const std::shared_ptr<RenderTexture>& target, std::optional<Color> veil) {
    target->require_depth();
    const unsigned framebuffer = target->framebuffer();
    if (!framebuffer) return {};

    const std::vector<const DrawItem*> visible = visible_in_order();
    RenderStats stats;
    set_up_view();
    for (const DrawItem* item : visible) {
        // Every visible layer needs its sun's entry in sunlight_ before drawing starts, because
        // draw_item looks it up with at(), which fails if it is absent.
        set_up_sun(sun_of(item->layer));
        // Counts what is in view, even where a kept picture saves the drawing of it. The sky and
        // the hooks are left out.
        ++stats.draws;
        stats.triangles += static_cast<int>(item->mesh->triangles(item->sub_mesh).size() / 3);
    }

    // A camera that clears only depth draws over the picture already there, so it neither clears
    // the colour nor uses smoothing or a kept picture.
    const bool starts_afresh = camera_.clear != Camera::Clear::depth;
    {
        // An orthographic camera films pictures, which must stay exact.
        const bool smooth = starts_afresh && !visible.empty() && !camera_.orthographic;
        gpu::SmoothingScope scope(framebuffer, target->spec(), smooth, scale());
        picture_width_ = scope.drawn_width();
        picture_height_ = scope.drawn_height();
        // The solid items up to the first that is not solid. A solid one sorted after that is
        // drawn in the later loop, in its place in the order.
        auto item = visible.begin();
        while (item != visible.end() && (*item)->is_solid()) ++item;
        const std::span<const DrawItem* const> solid(visible.begin(), item);
        const bool with_sky = camera_.clear == Camera::Clear::sky && atmosphere_;
        // Where the picture may differ from the kept one, when it starts from a copy of that.
        std::optional<std::vector<gpu::PixelRect>> changed;
        const auto drawn_whole = [&](DrawnWhole reason) { ++stats.drawn_whole[static_cast<int>(reason)]; };
        // Only the software rasteriser's buffers can be copied, and only it needs to be spared the work.
        if (smooth && kind_ == Kind::frame && gpu::is_software() && render_settings().keep_still_pictures) {
            changed.emplace();
            const auto [redrawn, whole] = draw_over_still_picture(solid, scope.drawn_into(), with_sky, *changed);
            stats.still_pictures_drawn += redrawn;
            if (whole) drawn_whole(*whole);
            // This reason can come only from the early return, before anything is drawn, so the
            // picture is drawn in the ordinary way below.
            if (whole == DrawnWhole::view) changed.reset();
        } else if (smooth && kind_ == Kind::frame) {
            drawn_whole(DrawnWhole::kept_by_none);
        }
        // Either no kept picture is in use or the plan declined it. The sky follows the solid
        // items and precedes the rest, which may have to blend with it.
        if (!changed) {
            if (starts_afresh) glClearBufferfv(GL_COLOR, 0, &camera_.background.r);
            glClearBufferfi(GL_DEPTH_STENCIL, 0, 1, 0);
            for (const DrawItem* each : solid) draw_item(*each);
            if (with_sky) draw_sky();
        }
        for (; item != visible.end(); ++item) {
            draw_item(**item);
            // Each item drawn over the copy must add its rectangle, since changed_only_within is
            // told that nothing differs outside them.
            if (changed) changed->push_back(rect_on_screen(**item));
        }

        // Comparing the number of draws before and after shows whether the debug lines or a hook
        // drew anything, without asking them.
        const std::uint64_t draws_before_hooks = gpu::draws_made();
        // The outer value is put back afterwards, so that a camera rendered from within another's
        // hook does not lose that one its view.
        const PropertyBlock* outer = std::exchange(view_in_hooks, &view_);
        draw_debug_lines();
        raise_rendered(camera_);
        view_in_hooks = outer;
        if (changed) {
            // What the hooks draw may lie anywhere.
            if (gpu::draws_made() != draws_before_hooks) {
                changed = {whole_screen()};
                drawn_whole(DrawnWhole::hook_drew);
            }
            scope.changed_only_within(camera_.still_layer()->picture(picture_width_, picture_height_,
                                                                     camera_.pixel_width(), camera_.pixel_height()),
                                      std::move(*changed));
        }
        // Comes after the hooks, so that the veil covers what they drew too. The count tells the
        // caller whether the veil was taken in here.
        if (veil && scope.veil(*veil)) ++stats.veils_folded;
    }
    return stats;
}

gpu::PixelRect CameraPass::whole_screen() const { return {0, 0, picture_width_, picture_height_}; }

// Needs set_up_view for the wind, and the picture's size, which draw_into takes from the smoothing
// scope.
gpu::PixelRect CameraPass::rect_on_screen(const DrawItem& item) const {
    return StillLayer::rect_on_screen(item, view_projection_, picture_width_, picture_height_,
                                      view_.get_float("u_wind"));
}

// Brings the kept picture up to date by the layer's plan, copies it into the framebuffer and draws
// there what moves. `changed` receives the rectangles where the result may differ from the kept
// picture. Returns how many rectangles were repaired and, if the saving was lost, the reason.
CameraPass::OverStillPicture CameraPass::draw_over_still_picture(std::span<const DrawItem* const> solid,
                                                                 unsigned framebuffer, bool with_sky,
                                                                 std::vector<gpu::PixelRect>& changed) {
    std::shared_ptr<StillLayer>& layer = camera_.still_layer();
    if (!layer) layer = std::make_shared<StillLayer>();
    const int width = picture_width_, height = picture_height_;

    // Takes in just the suns that have a shadow map. The null key stands for layers without a sun.
    std::vector<Mat4> shadow_spaces;
    for (const auto& [sun, uniforms] : sunlight_) {
        if (sun && uniforms.find("u_shadow_map")) shadow_spaces.push_back(ShadowMap::clip_space_of(*sun));
    }
    // The sky may be kept under what moves only where everything covers it just as it would have.
    const bool sky_kept = with_sky && std::ranges::all_of(solid, covers_what_is_behind);
    const StillLayer::Plan plan = layer->plan({.solid = solid,
                                               .all = items_,
                                               .view_projection = view_projection_,
                                               .width = width,
                                               .height = height,
                                               .shadow_spaces = shadow_spaces,
                                               .surroundings = surroundings(),
                                               .sky_kept = sky_kept,
                                               .wind = view_.get_float("u_wind"),
                                               .covers_what_is_behind = covers_what_is_behind});
    // Nothing has been touched yet, so the caller is free to draw everything itself.
    if (plan.drawn_whole) return {0, plan.drawn_whole};
    gpu::KeptPicture& picture = layer->picture(width, height, camera_.pixel_width(), camera_.pixel_height());
    // A repair clears its rectangle in the kept picture and draws all its pieces there again, with
    // the sky if that is kept.
    for (const StillLayer::Repair& repair : plan.repairs) {
        const gpu::TargetScope kept(picture.framebuffer(), width, height, repair.rect);
        glClearBufferfv(GL_COLOR, 0, &camera_.background.r);
        glClearBufferfi(GL_DEPTH_STENCIL, 0, 1, 0);
        for (const StillLayer::Piece& piece : repair.pieces) draw_item(*piece.item, piece.range);
        if (sky_kept) draw_sky();
    }
    // Added pieces go on top of what is kept without clearing, so the depth already in the picture
    // decides what hides them.
    if (!plan.added.empty()) {
        const gpu::TargetScope kept(picture.framebuffer(), width, height);
        for (const StillLayer::Piece& piece : plan.added) draw_item(*piece.item, piece.range);
    }
    for (const StillLayer::Piece& piece : plan.refreshed) draw_piece(piece, picture.framebuffer());
    picture.changed_within(plan.changed);
    picture.copy_into(framebuffer);
    // From here on drawing goes to the framebuffer alone. Moving things must not get into the kept
    // picture, or they would leave a trace where they had been.
    for (const StillLayer::Piece& piece : plan.moving) draw_piece(piece, framebuffer);
    changed = plan.moving_rects;
    std::optional<DrawnWhole> whole = plan.drawn_anew ? std::optional(DrawnWhole::picture_anew) : std::nullopt;
    // A sky that could not be kept is drawn over the finished copy and may touch any pixel, so the
    // whole screen counts as changed, and this reason replaces that of a picture drawn anew.
    if (with_sky && !sky_kept) {
        draw_sky();
        changed = {whole_screen()};
        whole = DrawnWhole::sky;
    }
    return {static_cast<int>(plan.repairs.size()), whole};
}

// The camera's own handler runs before those that listen to all cameras, each under a guard of its
// own.
void CameraPass::raise_rendered(Camera& camera) {
    camera.guarded([&] { camera.on_rendered(); });
    camera.guarded([&] { Camera::on_any_rendered()(camera); });
}

const PropertyBlock* CameraPass::current_view() { return view_in_hooks; }

std::vector<const DrawItem*> CameraPass::visible_in_order() const {
    std::vector<const DrawItem*> visible;
    for (const DrawItem& item : items_) {
        if (item.may_show(view_projection_)) visible.push_back(&item);
    }
    // Depth is measured along the view. The camera's own position is left out because it would
    // shift all depths alike.
    const Vec3 forward = camera_.object().forward();
    std::ranges::stable_sort(visible, {}, [&](const DrawItem* item) {
        const float depth = dot(item->bounds.center, forward);
        // Within a queue and order, solid items go nearest first, so that they hide what lies
        // behind, and others farthest first, so that they blend rightly. Centres at depths 3 and 8
        // give keys 3 and 8 if solid, but -3 and -8 if not, which puts the one at 8 first. Ties
        // keep the order in which they were gathered.
        return std::tuple(item->material->effective_queue(), item->order, item->is_solid() ? depth : -depth);
    });
    return visible;
}

// A hash of what affects the picture besides the items and the view matrix, which are handed over
// separately. A new setting of an atmosphere or a light that changes how things look must be added
// here, or a kept picture would outlive the change.
std::uint64_t CameraPass::surroundings() const {
    static const Atmosphere plain;
    const Atmosphere& air = atmosphere_ ? *atmosphere_ : plain;
    // Whether there is an atmosphere is hashed as well as its values: one with default values
    // equals `plain` in all of them, yet only a real one brings a sky.
    std::uint64_t hash = mixed(fingerprint_seed, std::hash<std::string>{}(global_keywords().defines()),
                               camera_.pixel_width(), camera_.pixel_height(), scale(), camera_.background,
                               camera_.clear, camera_.orthographic, atmosphere_ != nullptr);
    hash = shader_globals().fingerprint(hash);
    hash = mixed(hash, air.ambient_sky, air.ambient_ground, air.rim, air.fog, air.fog_start, air.fog_end, air.horizon,
                 air.middle, air.zenith, air.sky_height, air.glow, air.glow_direction, air.wind);
    for (const Light* light : stage_.lights) {
        hash = mixed(hash, light, light->object().position(), light->object().forward(), light->color, light->intensity,
                     light->range, light->spot_angle, light->layers.bits, light->kind, light->shadow_radius,
                     light->shadow_strength);
        hash = mixed(hash, light->shadows);
    }
    return hash;
}

// A camera with a target of its own is drawn at full size; only the others follow the scene's
// scale.
float CameraPass::scale() const { return camera_.target ? 1 : scene_scale(); }

// Takes the wind from the atmosphere and not from view_, so it can be called without set_up_view
// having run.
MotionWatch::Frame CameraPass::motion() const {
    static const Atmosphere plain;
    return {.all = items_,
            .view_projection = view_projection_,
            .width = camera_.pixel_width(),
            .height = camera_.pixel_height(),
            .surroundings = surroundings(),
            .wind = (atmosphere_ ? *atmosphere_ : plain).wind,
            .time = Clock::now(),
            .sky = camera_.clear == Camera::Clear::sky && atmosphere_};
}

void CameraPass::set_up_view() {
    static const Atmosphere plain;
    const Atmosphere& air = atmosphere_ ? *atmosphere_ : plain;
    // The distance times the slope, plus the offset, runs from 0 where the fog starts to 1 where
    // it ends. From 20 to 70 the slope is 0.02 and the offset -0.4, so 45 gives 0.5. The lower
    // limit prevents a division by zero when both ends coincide.
    const float fog_slope = 1 / std::max(air.fog_end - air.fog_start, 1e-3f);
    view_.set_matrix("u_view_projection", view_projection_);
    view_.set_vector("u_eye", with_w(camera_.object().position()));
    view_.set_float("u_wind", air.wind);
    view_.set_vector("u_fog_line", {fog_slope, -air.fog_start * fog_slope});
    view_.set_color("u_fog_color", air.fog);
    view_.set_color("u_ambient_sky", air.ambient_sky);
    view_.set_color("u_ambient_ground", air.ambient_ground);
    view_.set_color("u_rim_color", air.rim);
    view_.set_float("u_time", static_cast<float>(Clock::now()));
}

Light* CameraPass::sun_of(int layer) const {
    Light* best = nullptr;
    for (Light* light : stage_.lights) {
        if (light->kind != Light::Kind::sun || !light->layers.contains(layer)) continue;
        // The sun that lights the fewest layers wins, so one meant for a single layer beats one
        // for the whole scene. Because of the <=, the later of two equals is taken.
        if (!best || std::popcount(light->layers.bits) <= std::popcount(best->layers.bits)) best = light;
    }
    return best;
}

// Fills the entry for a sun once in a pass, however many items share it. Null is a valid key: its
// items get light from straight above and no sun colour.
void CameraPass::set_up_sun(Light* sun) {
    const auto [entry, is_new] = sunlight_.try_emplace(sun);
    if (!is_new) return;
    PropertyBlock& uniforms = entry->second;
    uniforms.set_vector("u_to_sun", with_w(sun ? -sun->object().forward() : Vec3::up));
    if (!sun) return;
    uniforms.set_color("u_sun_color", sun->color * sun->intensity);
    // All gathered items are handed over, not just the visible ones, since something out of view
    // can cast a shadow into it.
    if (sun->shadows && sun->shadow_radius > 0) sun->shadow_map().update(*sun, items_, uniforms, kind_ == Kind::frame);
}

// Writes the lamps that reach an item into `uniforms` and returns their number. With none it
// leaves the block untouched, and draw_item uses the sun's block directly.
int CameraPass::set_up_lamps(const DrawItem& item, PropertyBlock& uniforms) const {
    const auto gap_to = [&](const Light* lamp) {
        // Measured from the nearest point of the item's bounds, so a large item is lit by a lamp
        // near its edge even if its centre is out of range.
        return distance(item.bounds.closest_point(lamp->object().position()), lamp->object().position());
    };
    std::vector<const Light*> lamps;
    for (const Light* light : stage_.lights) {
        if (light->kind != Light::Kind::sun && light->layers.contains(item.layer) && gap_to(light) < light->range) {
            lamps.push_back(light);
        }
    }
    if (lamps.empty()) return 0;
    std::ranges::stable_sort(lamps, {}, gap_to);
    lamps.resize(std::min(lamps.size(), most_lamps));

    std::vector<float> places, cones, colors;
    for (const Light* lamp : lamps) {
        const Vec3 at = lamp->object().position(), way = lamp->object().forward();
        const Color color = lamp->color * lamp->intensity;
        // A cone whose edge lies far enough below -1 covers every direction at full strength.
        const float edge = lamp->kind == Light::Kind::spot ? std::cos(radians(lamp->spot_angle / 2)) : -4;
        // The range cannot be zero here, because a lamp is taken only if its gap, which is at
        // least 0, is below it.
        places.insert(places.end(), {at.x, at.y, at.z, 1 / lamp->range});
        // The edge is the cosine of half the cone's angle: a spot of 60 degrees gives cos 30, or
        // 0.87.
        cones.insert(cones.end(), {way.x, way.y, way.z, edge});
        colors.insert(colors.end(), {color.r, color.g, color.b, 1});
    }
    // A draw takes one block for all its lighting, so the sun's uniforms are copied in first and
    // the lamps added to them.
    uniforms = sunlight_.at(sun_of(item.layer));
    uniforms.set_floats("u_lamp_place", std::move(places));
    uniforms.set_floats("u_lamp_cone", std::move(cones));
    uniforms.set_floats("u_lamp_color", std::move(colors));
    return static_cast<int>(lamps.size());
}

// A piece with a clip is drawn through a target scope confined to that rectangle; one without goes
// to whatever is bound already.
void CameraPass::draw_piece(const StillLayer::Piece& piece, unsigned framebuffer) const {
    if (!piece.clip) return draw_item(*piece.item, piece.range);
    const gpu::TargetScope clipped(framebuffer, picture_width_, picture_height_, *piece.clip);
    draw_item(*piece.item, piece.range);
}

void CameraPass::draw_item(const DrawItem& item, std::optional<gpu::IndexRange> range) const {
    static const PropertyId shadow_map_id("u_shadow_map");
    const PropertyBlock& sunlight = sunlight_.at(sun_of(item.layer));
    PropertyBlock with_lamps;
    const int lamps = set_up_lamps(item, with_lamps);
    // The defines choose the shader variant: two lamps and a shadow map give LAMPS 2 and SHADOWED.
    // An item that takes no shadows goes without the latter even if its sun has a map.
    std::string defines = lamps ? fmt::format("#define LAMPS {}\n", lamps) : "";
    if (item.receives_shadows && sunlight.find(shadow_map_id)) defines += "#define SHADOWED\n";
    gpu::draw({*item.material, item.matrix, item.properties, &view_, lamps ? &with_lamps : &sunlight, defines},
              *item.mesh, item.sub_mesh, range);
}

// Call it only with an atmosphere, which it reads unchecked; both ways to draw_sky make sure of
// that through with_sky.
Material CameraPass::sky() const {
    static const std::shared_ptr<Shader> shader = Shader::find("sky");
    // An orthographic view has a single direction and would show one colour, so the sky is seen
    // through a lens of 60 degrees instead. The near and far planes do not matter, as only the two
    // scales are read.
    const Mat4 lens = camera_.orthographic ? Mat4::perspective(60, camera_.aspect(), 1, 2) : camera_.projection();
    const Vec3 spread{1 / lens.at(0, 0), 1 / lens.at(1, 1), 1};
    Material sky(shader);
    sky.set_int("_ZWrite", 0);
    sky.set_matrix("u_clip_to_direction", Mat4::from_pose({}, camera_.object().rotation(), spread));
    sky.set_color("u_horizon", atmosphere_->horizon);
    sky.set_color("u_middle", atmosphere_->middle);
    sky.set_color("u_zenith", atmosphere_->zenith);
    sky.set_color("u_glow", atmosphere_->glow);
    sky.set_vector("u_to_glow", with_w(normalized(atmosphere_->glow_direction)));
    // The height is an angle turned into the sine of an elevation, so 30 degrees becomes 0.5.
    sky.set_float("u_height", std::sin(radians(atmosphere_->sky_height)));
    return sky;
}

void CameraPass::draw_sky() const { gpu::draw_full_screen({.material = sky()}); }

void CameraPass::draw_debug_lines() const {
    // The lines appear only for cameras that draw to the screen, not for those with a target of
    // their own.
    if (stage_.debug_lines.empty() || camera_.target) return;
    std::vector<immediate::Vertex> ends;
    for (const auto& line : stage_.debug_lines)
        ends.insert(ends.end(), {{line.from, line.color}, {line.to, line.color}});
    immediate::draw({immediate::Primitive::lines, ends}, *Material::from_data("unlit_alpha"));
}

}  // namespace engine
