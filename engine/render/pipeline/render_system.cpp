/*
 * Decides what each frame must draw, draws it and hands a changed screen to `present`. `render`
 * runs the GUI, serves the cameras that have a target, then calls `draw_screen`, which asks
 * `why_drawn` whether the last picture still holds. If not, the cameras draw into `screen_`, a
 * copy without the overlay is kept in `scene_`, and a watch for each camera remembers what it saw.
 * If it holds, only the changed part of the overlay is painted again over that copy. Captures use
 * the same passes outside the frame.
 */
#include "engine/render/pipeline/render_system.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/shared_state.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/fingerprint.h"
#include "engine/render/gizmos.h"
#include "engine/render/gpu/device.h"
#include "engine/render/immediate.h"
#include "engine/render/painter.h"
#include "engine/render/pipeline/camera_pass.h"

namespace engine {
namespace {

/// Real seconds after a key, touch or wheel for which every frame is drawn whole.
constexpr double input_seconds = 0.5;

/// Whether its picture covers all that those before it drew on the screen.
bool covers_all(const Ref<Camera>& camera) {
    // A camera that clears only depth draws over what is there, so it covers nothing.
    return camera && !camera->target && camera->clear != Camera::Clear::depth;
}

}  // namespace

// The flag is cleared in `draw_screen` before the cameras' hooks are raised, so immediate drawing
// in one frame makes `why_drawn` answer `extras` in the next.
RenderSystem::RenderSystem()
    : immediate_drawing_(immediate::on_draw().subscribe([this](auto&, auto&) { immediate_asked_ = true; })) {}

// Logs the totals in the order of the reasons, leaving out those that never occurred, as in "input
// 3, moved 12".
RenderSystem::~RenderSystem() {
    std::string reasons;
    for (int reason = 0; reason < drawn_whole_reasons; ++reason) {
        const int count = totals_.drawn_whole[reason];
        if (count > 0)
            reasons += fmt::format("{}{} {}", reasons.empty() ? "" : ", ", name_of(DrawnWhole(reason)), count);
    }
    if (!reasons.empty()) log_info("Drawn whole, by reason: {}", reasons);
    if (totals_.veils_folded > 0) log_info("Veils laid over the picture as it was smoothed: {}", totals_.veils_folded);
}

std::vector<Ref<Camera>> RenderSystem::cameras_in_order() const {
    std::vector<Ref<Camera>> cameras(stage.cameras.begin(), stage.cameras.end());
    // False sorts before true, so cameras with a target come first, whatever their depth, and
    // their pictures are ready for those on the screen. The serial settles equal depths, which
    // keeps the order the same from frame to frame, as `why_drawn` compares cameras by their
    // place.
    std::ranges::sort(cameras, {},
                      [](Ref<Camera> camera) { return std::tuple(!camera->target, camera->depth, camera->serial()); });
    return cameras;
}

void RenderSystem::poll() {
    stage.loose_meshes.clear();
    std::erase_if(stage.debug_lines, [](const auto& line) { return !gizmos::visible || line.until <= Clock::now(); });
}

void RenderSystem::render() {
    if (Input::any_fed()) last_input_ = Clock::real_now();
    gui_.run();
    if (gizmos::visible) {
        // Colour and matrix are shared state, so what the last frame's gizmos left in them is put
        // back first.
        gizmos::color = Color::white;
        gizmos::matrix = {};
        world().run_gizmos();
    }

    // With nobody to present to, the screen is still drawn if an active camera on it has an
    // `on_image` hook.
    bool screen_is_wanted = present != nullptr;
    for (const Ref<Camera>& camera : cameras_in_order()) {
        if (!camera || !camera->active_and_enabled()) continue;
        if (camera->target)
            serve_target(*camera);
        else
            screen_is_wanted |= !camera->on_image.empty();
    }
    if (screen_is_wanted) {
        const RenderTexture* screen = draw_screen(true);
        // An unchanged screen is presented only when `shown_again_` asks for it, which uses up the
        // request.
        if (screen && present && (screen_changed_ || std::exchange(shown_again_, false))) present(*screen);
        return;
    }
    // No picture is made here, but the hooks for immediate drawing are raised all the same.
    for (const Ref<Camera>& camera : cameras_in_order()) {
        if (camera && !camera->target) CameraPass::raise_rendered(*camera);
    }
}

// Draws the camera's target at once when frames are presented or a hook wants the image; otherwise
// leaves the drawing to whoever first needs the texture. The local pointer keeps the target alive
// even if a hook gives the camera another one.
void RenderSystem::serve_target(Camera& camera) {
    const std::shared_ptr<RenderTexture> target = camera.target;
    if (present || !camera.on_image.empty()) {
        // Takes back a drawing put off by an earlier frame, as the target is drawn right now.
        target->draw_when_needed({});
        CameraPass(stage, camera).draw_into(target);
        camera.guarded([&] { camera.on_image(target); });
        return;
    }
    // The camera may be gone or have another target by the time this runs, so both are checked.
    // The texture is captured as a bare pointer, only to be compared: a shared one would let the
    // texture's own callback keep it alive.
    target->draw_when_needed([this, camera = Ref<Camera>(camera), texture = target.get()] {
        if (camera && camera->target.get() == texture) CameraPass(stage, *camera).draw_into(camera->target);
    });
    CameraPass::raise_rendered(camera);
}

// Draws the screen outside the frame's run: drawings put off for targets are made first, the
// screen is drawn whole, and neither `on_image` hooks nor totals take part.
const RenderTexture* RenderSystem::draw_screen_now() {
    if (!gpu::ready()) return nullptr;
    for (const Ref<Camera>& camera : cameras_in_order()) {
        if (camera && camera->target) camera->target->prepare();
    }
    return draw_screen(false);
}

const RenderTexture* RenderSystem::draw_screen(bool with_image_hooks) {
    if (!screen_ || screen_->size() != Screen::size()) {
        screen_ = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24);
        // The kept copy has the old size; without it `why_drawn` answers `nothing_held`.
        scene_.reset();
    }
    if (!screen_->create()) return nullptr;

    // The overlay is listed first, so that a veil of it can be laid over the cameras' picture as it is smoothed.
    std::vector<Painter::Stroke> strokes;
    paint_overlay({.listed = &strokes, .paints = false});
    const std::optional<Painter::Veil> veil = Painter::veil_of(strokes, Screen::size());
    const std::vector<Ref<Camera>> shown = cameras_shown();
    std::optional<DrawnWhole> why = with_image_hooks ? why_drawn(shown) : DrawnWhole::unwatched;
    // A folded veil is part of the kept picture and cannot be taken out of it, so a veil that has
    // changed or gone means drawing anew.
    if (!why && folded_ && folded_ != veil) why = DrawnWhole::veil;
    const bool kept = !why;
    // Cleared only after `why_drawn` has read it and before the hooks below can set it again.
    immediate_asked_ = false;
    stats_ = {};
    if (why && with_image_hooks) ++stats_.drawn_whole[static_cast<int>(*why)];
    if (kept) {
        for (const Ref<Camera>& camera : shown) CameraPass::raise_rendered(*camera);
    } else {
        if (std::ranges::none_of(cameras_in_order(), covers_all)) clear(*screen_, Color::black, 1);
        bool watched = present && render_settings().unseen_motion > 0;
        // Built afresh, so that watches of cameras no longer shown are dropped with the old map.
        std::unordered_map<std::uint64_t, MotionWatch> watches;
        cameras_drawn_.clear();
        // Only a veil that stays as it was: one that changes from frame to frame is painted, so that the frames that
        // keep the picture can go on painting it.
        const bool folds = veil && veil == last_veil_ && !shown.empty() && shown.back();
        folded_.reset();
        for (const Ref<Camera>& camera : shown) {
            // A hook of an earlier camera may have destroyed this one. The list is then not what
            // was meant to be shown, so nothing is kept for the next frame.
            if (!camera) {
                watched = false;
                continue;
            }
            // Each pass is made just before it draws: a renderer may shape one mesh for whichever camera asks.
            CameraPass pass(stage, *camera);
            // Read before drawing, since the hooks raised by it may destroy the camera.
            const std::uint64_t serial = camera->serial();
            const MotionWatch::Frame seen = pass.motion();
            // The veil lies over the whole picture, so only the last camera may fold it in;
            // earlier ones would have it drawn over.
            const bool last = &camera == &shown.back();
            const RenderStats drawn =
                pass.draw_into(screen_, folds && last ? std::optional(veil->color) : std::nullopt);
            // A pass may decline the veil; `folded_` stays empty then and the overlay paints it as
            // usual.
            if (drawn.veils_folded > 0) folded_ = veil;
            stats_ += drawn;
            if (watched) {
                const auto found = watches_.find(serial);
                MotionWatch& watch = watches[serial] =
                    found != watches_.end() ? std::move(found->second) : MotionWatch();
                watch.drawn(seen);
                cameras_drawn_.push_back(serial);
            }
            if (camera && with_image_hooks) camera->guarded([&] { camera->on_image(screen_); });
        }
        watches_ = std::move(watches);
        // Must come before the overlay is painted, as the copy is to hold the cameras' picture
        // alone.
        keep_scene(watched);
    }
    last_veil_ = veil;
    const gpu::TargetScope target(screen_->framebuffer(), screen_->width(), screen_->height());
    screen_changed_ = !kept;
    if (!kept) {
        paint_overlay({.veiled = folded_});
    } else {
        // Painted again where it has changed, over the cameras' picture.
        const std::vector<gpu::PixelRect> changed = overlay_changes(strokes);
        if (!changed.empty()) {
            // All changes are repaired as one rectangle: changes spanning x from 10 to 30 and from
            // 100 to 120 give one from 10 to 120.
            const gpu::PixelRect rect =
                std::accumulate(changed.begin() + 1, changed.end(), changed.front(), gpu::enclosing);
            const gpu::TargetScope within(screen_->framebuffer(), screen_->width(), screen_->height(), rect);
            // Puts the cameras' picture back first, or translucent strokes would add to their own
            // earlier painting.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_->framebuffer());
            glBlitFramebuffer(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, rect.x, rect.y,
                              rect.x + rect.width, rect.y + rect.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            const int no_masks = 0;
            glClearBufferiv(GL_STENCIL, 0, &no_masks);
            paint_overlay({.within = Rect{static_cast<float>(rect.x), static_cast<float>(rect.y),
                                          static_cast<float>(rect.width), static_cast<float>(rect.height)},
                           .veiled = folded_});
            screen_changed_ = true;
        }
    }
    // What the screen now shows, for `overlay_changes` to compare with next time.
    painted_ = std::move(strokes);
    if (with_image_hooks) totals_ += stats_;
    return screen_.get();
}

// Leaves out cameras whose picture a later one covers, unless an `on_image` hook wants it. With
// three cameras of which the second covers all, the first is dropped and the other two are given.
// Those dropped have their hooks raised here, so calling this has effects beyond its result.
std::vector<Ref<Camera>> RenderSystem::cameras_shown() {
    const std::vector<Ref<Camera>> cameras = cameras_in_order();
    std::vector<Ref<Camera>> shown;
    for (auto next = cameras.begin(); next != cameras.end();) {
        const Ref<Camera> camera = *next++;
        if (!camera || camera->target || !camera->active_and_enabled()) continue;
        if (camera->on_image.empty() && std::any_of(next, cameras.end(), covers_all)) {
            CameraPass::raise_rendered(*camera);
            continue;
        }
        shown.push_back(camera);
    }
    return shown;
}

// Listing and painting both go through here, so the strokes compared are those painted, with the
// GUI above the other overlay.
void RenderSystem::paint_overlay(Painter::Options options) {
    Painter painter(Screen::size(), options);
    on_paint_overlay()(painter);
    gui_.paint(painter);
    painter.flush();
}

// Draws everything into a texture of its own, leaving `screen_`, `scene_`, the watches and the
// stats of frames as they were. Gives an empty image when the device is not ready or the texture
// cannot be made.
Image RenderSystem::draw_whole_apart() {
    if (!gpu::ready()) return {};
    for (const Ref<Camera>& camera : cameras_in_order()) {
        if (camera && camera->target) camera->target->prepare();
    }
    const auto apart = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24);
    if (!apart->create()) return {};
    // The hooks raised below may set the flag, which would make the next frame be drawn whole on
    // account of this picture.
    const bool asked = immediate_asked_;
    const std::vector<Ref<Camera>> shown = cameras_shown();
    if (std::ranges::none_of(cameras_in_order(), covers_all)) clear(*apart, Color::black, 1);
    for (const Ref<Camera>& camera : shown) {
        if (camera) CameraPass(stage, *camera, CameraPass::Kind::apart).draw_into(apart);
    }
    {
        const gpu::TargetScope target(apart->framebuffer(), apart->width(), apart->height());
        paint_overlay({});
    }
    immediate_asked_ = asked;
    Image image = apart->to_image();
    for (Rgba8& pixel : image.pixels) pixel.a = 255;
    return image;
}

// Compares strokes by their place in the list, so one inserted at the front makes those after it
// count as changed unless they happen to equal their neighbours.
std::vector<gpu::PixelRect> RenderSystem::overlay_changes(std::span<const Painter::Stroke> strokes) const {
    std::vector<gpu::PixelRect> changed;
    const auto add = [&](const Painter::Stroke& stroke) {
        const Rect reach = stroke.reach();
        // Rounds outwards to whole pixels and cuts to the screen: a reach from 10.3 to 15.8
        // becomes 10 to 16.
        const int left = std::max(0, static_cast<int>(std::floor(reach.x))),
                  bottom = std::max(0, static_cast<int>(std::floor(reach.y))),
                  right = std::min(screen_->width(), static_cast<int>(std::ceil(reach.x + reach.width))),
                  top = std::min(screen_->height(), static_cast<int>(std::ceil(reach.y + reach.height)));
        if (right > left && top > bottom) changed.push_back({left, bottom, right - left, top - bottom});
    };
    for (std::size_t i = 0; i < std::max(strokes.size(), painted_.size()); ++i) {
        const bool now = i < strokes.size(), then = i < painted_.size();
        if (now && then && strokes[i] == painted_[i]) continue;
        // Both places count: the new one to be painted, the old one to be wiped.
        if (now) add(strokes[i]);
        if (then) add(painted_[i]);
    }
    gpu::merge_overlapping(changed);
    return changed;
}

// Gives the first reason against keeping the picture, or nothing if it may stay. The checks that
// need no pass come first, since making one for each camera and measuring motion costs more.
std::optional<DrawnWhole> RenderSystem::why_drawn(std::span<const Ref<Camera>> cameras) const {
    const float unseen = render_settings().unseen_motion;
    if (!present || !(unseen > 0)) return DrawnWhole::unwatched;
    if (!scene_ || cameras.size() != cameras_drawn_.size()) return DrawnWhole::nothing_held;
    if (immediate_asked_ || gizmos::visible || !stage.debug_lines.empty()) return DrawnWhole::extras;
    if (Clock::real_now() - last_input_ < input_seconds) return DrawnWhole::input;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Ref<Camera>& camera = cameras[i];
        if (!camera->on_image.empty()) return DrawnWhole::unwatched;
        if (camera->serial() != cameras_drawn_[i]) return DrawnWhole::nothing_held;
        // The serial has just matched `cameras_drawn_`, which is filled together with `watches_`,
        // so `at` finds its watch.
        if (const auto why = watches_.at(camera->serial()).why_moved(CameraPass(stage, *camera).motion(), unseen))
            return why;
    }
    return std::nullopt;
}

// Keeps the cameras' picture for later frames, or drops all that is held so that the next frame is
// drawn whole.
void RenderSystem::keep_scene(bool watched) {
    if (!watched) {
        watches_.clear();
        cameras_drawn_.clear();
        scene_.reset();
        return;
    }
    if (!scene_) scene_ = std::make_shared<RenderTexture>(screen_->width(), screen_->height());
    if (scene_->create())
        gpu::copy_framebuffer(screen_->framebuffer(), scene_->framebuffer(), screen_->width(), screen_->height(),
                              GL_COLOR_BUFFER_BIT);
}

void start_rendering() { render_system(); }

Image capture_screen() {
    const RenderTexture* screen = render_system().draw_screen_now();
    // Without a screen the image is empty, its PNG is expected to be empty too, and
    // `save_screenshot` then writes no file.
    Image image = screen ? screen->to_image() : Image();
    for (Rgba8& pixel : image.pixels) pixel.a = 255;
    return image;
}

bool save_screenshot(const std::string& path) {
    const Bytes png = capture_screen().to_png();
    return !png.empty() && write_file(path, png);
}

Image capture_whole_screen() { return render_system().draw_whole_apart(); }

// A chosen scale above 1 is cut to 1, so 1.5 gives 1; zero or less leaves the choice to the
// device, 0.75 for software rendering and 1 otherwise.
float scene_scale() {
    const float chosen = render_settings().scene_scale;
    if (chosen > 0) return std::min(chosen, 1.f);
    return gpu::is_software() ? 0.75f : 1;
}

RenderStats render_stats() { return render_system().stats(); }
RenderStats render_totals() { return render_system().totals(); }

RenderStats& RenderStats::operator+=(const RenderStats& other) {
    draws += other.draws;
    triangles += other.triangles;
    still_pictures_drawn += other.still_pictures_drawn;
    veils_folded += other.veils_folded;
    for (int reason = 0; reason < drawn_whole_reasons; ++reason) drawn_whole[reason] += other.drawn_whole[reason];
    return *this;
}

std::string_view name_of(DrawnWhole reason) {
    // Indexed by the number of the reason, so the names must stay in the order of `DrawnWhole`.
    static constexpr std::array<std::string_view, drawn_whole_reasons> names{
        "unwatched",    "nothing held", "extras",       "input",
        "surroundings", "came or went", "animates",     "shadow out of sight",
        "moved",        "veil",         "kept by none", "view",
        "picture anew", "sky",          "hook drew"};
    return names.at(static_cast<int>(reason));
}

RenderSettings& render_settings() {
    static RenderSettings settings;
    return settings;
}

namespace {

void read_render_settings(SharedState& state) {
    const RenderSettings& settings = render_settings();
    state["the render settings"] =
        mixed(fingerprint_seed, settings.keep_still_pictures, settings.unseen_motion, settings.scene_scale);
}

// Registers the reader while static variables are set up; the comma only gives the constant a
// value to hold.
[[maybe_unused]] const bool watched = (watch_shared_state(read_render_settings), true);

}  // namespace

}  // namespace engine
