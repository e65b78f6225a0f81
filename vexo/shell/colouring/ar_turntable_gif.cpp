/*
 * Builds a rig around a model and films it. `PrepareGIF` must come before `SaveGIF`: it
 * instantiates the base rig, puts the model in its turning container, places it before the camera
 * and hands the rig to the grabber. `SaveGIF` then sets the texture, the paths and the save
 * handler on that grabber and starts the capture. The recorder reports the saved file to
 * `on_ugc_saved`, which passes it to the gallery. Both steps need the references that `on_enable`
 * looks up.
 */
#include "vexo/shell/colouring/ar_turntable_gif.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "morlinx/core/scene/game_object_extensions.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/store/gallery.h"

namespace vexo {

using engine::Object;
using engine::Ref;
using engine::Vec3;
using zun::GameObjectExtensions::FindObjectsWithTag;

namespace {

constexpr float far_plane = 50;

// `at(0)` throws when nothing has the tag, so the base rig must contain all three tagged objects.
Object& part_of(const Object& rig, std::string_view tag) { return *FindObjectsWithTag(rig, tag).at(0); }

Object& add_model(const engine::Template& source, Object& container) {
    const Ref<Object> whole = instantiate(source, {.parent = container});
    const auto turning = FindObjectsWithTag(*whole, "turntable");
    if (turning.empty()) return *whole;
    // The turning part has to move to the container before the rest of its rig is destroyed, or it
    // would be destroyed too.
    turning.front()->set_parent(container, engine::Keep::local_pose);
    engine::destroy_now(whole);
    return *turning.front();
}

float diagonal_of(const Object& container) {
    const auto renderers = container.get_all_in_children<engine::Renderer>();
    // The first renderer's box is the starting value, so the container must show at least one. A
    // combined size of (3, 4, 12) gives a diagonal of 13.
    engine::Bounds bounds = renderers.at(0)->bounds();
    for (const auto& renderer : renderers) bounds.encapsulate(renderer->bounds());
    return length(bounds.size);
}

void fit_background(Object& background, const engine::Camera& camera, Vec3 model_place) {
    // This is the height of the view at the far plane: a field of view of 60 degrees gives 2 * 50
    // * tan(30°), about 57.7. The background stands nearer than that, so it more than fills the
    // picture. With the camera at the origin looking along `forward` and the model 10 away, it
    // stands at 30, where the view is about 34.6 high.
    const float height = 2 * far_plane * std::tan(engine::radians(camera.field_of_view / 2));
    background.set_position((model_place + Vec3::forward * far_plane) / 2);
    background.set_local_scale({height * camera.aspect(), height, 1});
}

}  // namespace

void AR_TurntableGif::describe(engine::Describe<AR_TurntableGif>& type) {
    type.field("baseTurntable", &AR_TurntableGif::baseTurntable);
    type.field("offset", &AR_TurntableGif::offset);
    type.property("ProgressPercentage", &AR_TurntableGif::ProgressPercentage);
    type.property("SavedPath", &AR_TurntableGif::SavedPath);
}
ENGINE_TYPE(AR_TurntableGif);

void AR_TurntableGif::on_create() {
    if (!instance) instance = *this;
}

void AR_TurntableGif::on_enable() {
    turntableGifGrabber = engine::find_component<zun::TurntableGIFGrabber>();
    arTexturing = engine::find_component<ar::ARTexturing>();
}

void AR_TurntableGif::PrepareGIF(const std::string& objectId) {
    arObject.object_identifier = objectId;
    Gallery::instance().get_ar_object(arObject);
    // Only this overload fills `arObject`. After a direct call with a template, `SaveGIF` works
    // with the identifier already there, or makes one.
    PrepareGIF(arObject.turntable_prefab);
}

void AR_TurntableGif::PrepareGIF(const engine::Template& go) {
    Object& rig = *instantiate(baseTurntable);
    Object& container = part_of(rig, "turntable");
    Object& model = add_model(go, container);
    model.set_tag("ar customized");

    turntableCamera = part_of(rig, "turntable camera").get<engine::Camera>();
    engine::Camera& camera = *turntableCamera;
    camera.far = far_plane;
    const int middle_column = camera.pixel_width() / 2, middle_row = camera.pixel_height() / 2;
    // The distance grows with the model: a diagonal of 2 and the default offset of 3.5 put it 5.5
    // beyond the near plane. The step goes along the world's `forward`, so the rig's camera must
    // look that way.
    const Vec3 place = camera.screen_to_world({float(middle_column), float(middle_row), camera.near}) +
                       Vec3::forward * (diagonal_of(container) + offset);
    model.set_position(place);
    // The container's origin is the point it turns about, so it is moved to the model's middle,
    // which keeps the model from swinging around while it turns.
    move_to_rendering_center(container);
    // Only the sideways and depth parts of that move are kept. The local height returns to 0, and
    // the model moves vertically with it.
    container.set_local_position(container.local_position() * Vec3{1, 0, 1});
    fit_background(part_of(rig, "turntable bkg"), camera, place);

    turntableGifGrabber->ar_texture = arTexturing->get_grabbed_texture();
    turntableGifGrabber->change_turtable_go(rig);
}

void AR_TurntableGif::move_to_rendering_center(Object& t) {
    const auto renderers = t.get_all_in_children<engine::Renderer>();
    // Leaving here also avoids dividing by zero below.
    if (renderers.empty()) return;
    Vec3 sum;
    for (const auto& renderer : renderers) sum += renderer->bounds().center;
    const Vec3 shift = sum / static_cast<float>(renderers.size()) - t.position();
    t.set_position(t.position() + shift);
    // The children have moved along with `t`, so the same shift is taken off again. With `t` at x
    // = 1 and a mean centre at x = 3, `t` moves by 2 and each child goes back by 2.
    for (const Ref<Object>& child : t.children()) child->set_position(child->position() - shift);
}

std::string AR_TurntableGif::SaveGIF() {
    std::string& identifier = arObject.object_identifier;
    // `identifier` is a reference, so the generated name stays in `arObject` and a later save uses
    // it again.
    if (identifier.empty()) identifier = fmt::format("id{}", serial());
    zun::TurntableGIFGrabber& grabber = *turntableGifGrabber;
    // The texture is fetched again because the sheet may have been grabbed anew since
    // `PrepareGIF`.
    grabber.turntable.change_ar_texture(arTexturing->get_grabbed_texture());

    std::string texture_path;
    Gallery::instance().compute_and_grab_new_ar_customized_gif_and_texture_paths(identifier, grabber.full_path,
                                                                                 texture_path);
    engine::log_info("gif path = {}", grabber.full_path);
    engine::log_info("ar texture path = {}", texture_path);

    // Removing the handler before adding it leaves one subscription however often a film is saved,
    // so the gallery is not told twice of the same file.
    grabber.recorder->OnFileSaved.remove(*this, &AR_TurntableGif::on_ugc_saved);
    grabber.recorder->OnFileSaved.add(*this, &AR_TurntableGif::on_ugc_saved);
    grabber.use_full_path = true;
    grabber.start_capturing();
    AnalyticsNubo::GifGeneration(identifier);
    return texture_path;
}

void AR_TurntableGif::on_ugc_saved(int worker_id, const std::string& abs_path) {
    Gallery::instance().on_ugc_saved(worker_id, abs_path);
}

}  // namespace vexo
