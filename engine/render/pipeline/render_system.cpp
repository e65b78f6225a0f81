#include "engine/render/pipeline/render_system.h"

#include <algorithm>

#include "engine/base/files.h"
#include "engine/input/screen.h"
#include "engine/render/gizmos.h"
#include "engine/render/gpu/device.h"
#include "engine/render/painter.h"
#include "engine/render/pipeline/camera_pass.h"

namespace engine {

std::vector<Ref<Camera>> RenderSystem::cameras_in_order() const {
    std::vector<Ref<Camera>> cameras(stage.cameras.begin(), stage.cameras.end());
    std::ranges::sort(cameras, {},
                      [](Ref<Camera> camera) { return std::tuple(!camera->target, camera->depth, camera->serial()); });
    return cameras;
}

void RenderSystem::poll() {
    stage.loose_meshes.clear();
    std::erase_if(stage.debug_lines, [](const auto& line) { return !gizmos::visible || line.until <= Clock::now(); });
}

void RenderSystem::render() {
    gui_.run();
    if (gizmos::visible) {
        gizmos::color = Color::white;
        gizmos::matrix = {};
        world().run_gizmos();
    }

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
        if (screen && present) present(*screen);
        return;
    }
    for (const Ref<Camera>& camera : cameras_in_order()) {
        if (camera && !camera->target) CameraPass::raise_rendered(*camera);
    }
}

void RenderSystem::serve_target(Camera& camera) {
    const std::shared_ptr<RenderTexture> target = camera.target;
    if (present || !camera.on_image.empty()) {
        target->draw_when_needed({});
        CameraPass(stage, camera).draw_into(target);
        camera.guarded([&] { camera.on_image(target); });
        return;
    }
    target->draw_when_needed([this, camera = Ref<Camera>(camera), texture = target.get()] {
        if (camera && camera->target.get() == texture) CameraPass(stage, *camera).draw_into(camera->target);
    });
    CameraPass::raise_rendered(camera);
}

const RenderTexture* RenderSystem::draw_screen_now() {
    if (!gpu::ready()) return nullptr;
    for (const Ref<Camera>& camera : cameras_in_order()) {
        if (camera && camera->target) camera->target->prepare();
    }
    return draw_screen(false);
}

const RenderTexture* RenderSystem::draw_screen(bool with_image_hooks) {
    if (!screen_ || screen_->size() != Screen::size())
        screen_ = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24);
    if (!screen_->create()) return nullptr;

    stats_ = {};
    const std::vector<Ref<Camera>> cameras = cameras_in_order();
    const auto covers_all = [](const Ref<Camera>& camera) {
        return camera && !camera->target && camera->clear != Camera::Clear::depth;
    };
    if (std::ranges::none_of(cameras, covers_all)) clear(*screen_, Color::black, 1);
    for (auto next = cameras.begin(); next != cameras.end();) {
        const Ref<Camera> camera = *next++;
        if (!camera || camera->target || !camera->active_and_enabled()) continue;
        if (camera->on_image.empty() && std::any_of(next, cameras.end(), covers_all)) {
            CameraPass::raise_rendered(*camera);
            continue;
        }
        const RenderStats drawn = CameraPass(stage, *camera).draw_into(screen_);
        stats_ = {stats_.draws + drawn.draws, stats_.triangles + drawn.triangles,
                  stats_.still_pictures_drawn + drawn.still_pictures_drawn};
        if (camera && with_image_hooks) camera->guarded([&] { camera->on_image(screen_); });
    }

    const gpu::TargetScope target(screen_->framebuffer(), screen_->width(), screen_->height());
    Painter painter(screen_->size());
    on_paint_overlay()(painter);
    gui_.paint(painter);
    painter.flush();
    return screen_.get();
}

void start_rendering() { render_system(); }

Image capture_screen() {
    const RenderTexture* screen = render_system().draw_screen_now();
    Image image = screen ? screen->to_image() : Image();
    for (Rgba8& pixel : image.pixels) pixel.a = 255;
    return image;
}

bool save_screenshot(const std::string& path) {
    const Bytes png = capture_screen().to_png();
    return !png.empty() && write_file(path, png);
}

RenderStats render_stats() { return render_system().stats(); }

RenderSettings& render_settings() {
    static RenderSettings settings;
    return settings;
}

}  // namespace engine
