/*
 * Fills render textures by recording draws of one shared triangle into a command buffer and
 * executing it. Create makes the buffers and the object's own initialisation material, and the
 * drawing methods throw until those exist. InitializeByCB and UpdateByCB both record through
 * record_pass; an update that includes the initialisation sets do_keep_cb, so that everything is
 * executed once, at its end. When double-buffered, the two buffer pointers trade places before
 * each update pass, and render_texture_ always names the one drawn last.
 */
#include "morlinx/media/textures/fragment_render_texture.h"

#include <stdexcept>
#include <utility>

#include "engine/base/log.h"

namespace zun {

using engine::Material;
using engine::RenderTexture;

namespace {

// Shared by all instances and filled by StaticConstructor, which does its work once and afterwards
// only logs.
bool static_initialized = false;
std::shared_ptr<Material> g_mat_texture_and_color;
std::shared_ptr<engine::Mesh> g_the_one_triangle;
engine::PropertyId g_sid_main_tex, g_sid_texture, g_sid_color, g_sid_frt_params;

}  // namespace

void FragmentRenderTexture::StaticConstructor() {
    if (std::exchange(static_initialized, true)) return engine::log_info("already static initialized");

    g_mat_texture_and_color =
        std::make_shared<Material>(engine::Shader::find("FragmentRenderTextureInitTextureAndColor"));
    g_sid_main_tex = "_MainTex";
    g_sid_texture = "_Texture";
    g_sid_color = "_Color";
    g_sid_frt_params = "frt_params";

    g_the_one_triangle = std::make_shared<engine::Mesh>();
    // The triangle reaches past the clip-space square, and its long edge passes through the corner
    // (1, 1). There the texture coordinates are (1, 1) too, so they run from 0 to 1 over the
    // visible part.
    g_the_one_triangle->set_positions({{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}});
    g_the_one_triangle->set_uvs({{0, 0}, {2, 0}, {0, 2}});
    g_the_one_triangle->set_triangles({0, 1, 2});
    g_the_one_triangle->recalculate_normals();
}

FragmentRenderTexture::FragmentRenderTexture(int width, int height, engine::PixelFormat format, ColorSpace readWrite)
    : width(width), height(height), format(format), readWrite(readWrite) {
    if (!static_initialized) StaticConstructor();
}

std::shared_ptr<RenderTexture> FragmentRenderTexture::make_buffer() const {
    // Default and Linear both give a buffer without sRGB. Size, format, filter and wrap are read
    // here, so changing those fields later does not alter a buffer that exists.
    auto buffer = std::make_shared<RenderTexture>(
        engine::TextureSpec{.width = width, .height = height, .format = format, .srgb = readWrite == ColorSpace::sRGB});
    buffer->filter = filterMode;
    buffer->wrap = wrapMode;
    return buffer;
}

void FragmentRenderTexture::ConstructorHelper() {
    // Only what is missing is made: a buffer given through set_render_texture stays, and so do
    // those of an earlier Create. The material is a copy because prepare_initialization writes
    // this object's texture and colour into it.
    if (!render_texture_) render_texture_ = make_buffer();
    if (doubleBuffered && !render_texture_previous) render_texture_previous = make_buffer();
    if (!mat_texture_and_color) mat_texture_and_color = std::make_shared<Material>(*g_mat_texture_and_color);
    cb_update.name = "frt_update_cb";
}

bool FragmentRenderTexture::Create() {
    ConstructorHelper();
    return isCreated = render_texture_->create() && (!doubleBuffered || render_texture_previous->create());
}

void FragmentRenderTexture::InitializeByCB() {
    require_buffers();
    // The flag is used up here, so it holds for one call and a later Initialize executes its
    // passes itself.
    const bool only_record = std::exchange(do_keep_cb, false);
    if (only_record) cb_update.clear();
    if (const auto m = prepare_initialization()) {
        record_pass(m, render_texture_, render_texture_previous);
        // Both buffers get the initial picture, so the first update finds it in the buffer it
        // reads.
        if (doubleBuffered) record_pass(m, render_texture_previous, render_texture_);
    } else {
        engine::log_warning(
            "FragmentRenderTexture: Initialization source set to 'Material' but no initialization material provided");
    }
    if (!only_record) cb_update.execute();
}

std::shared_ptr<Material> FragmentRenderTexture::prepare_initialization() {
    // This may be null, which the caller reports with a warning and then records no pass.
    if (initializationSource == InitializationSource::Material) return initializationMaterial;
    if (initializationTexture) mat_texture_and_color->set_texture(g_sid_texture, initializationTexture);
    mat_texture_and_color->set_color(g_sid_color, initializationColor);
    return mat_texture_and_color;
}

void FragmentRenderTexture::UpdateByCB(int count, bool init) {
    require_buffers();
    // Checked before the clear, so a call that throws here leaves the recorded passes alone.
    if (!material) throw std::logic_error("the FragmentRenderTexture has no update material");
    cb_update.clear();
    if (init) {
        do_keep_cb = true;
        InitializeByCB();
    }
    for (int pass = 0; pass < count; ++pass) {
        // The latest picture becomes the input and the older buffer is drawn over. Starting with A
        // as the latest and B as the other, two passes draw B from A, then A from B. After an odd
        // count the latest picture is in the other buffer, so a pointer copied from
        // render_texture() earlier no longer names it.
        if (doubleBuffered) render_texture_.swap(render_texture_previous);
        record_pass(material, render_texture_, render_texture_previous);
    }
    cb_update.execute();
}

void FragmentRenderTexture::ApplyMaterial(Material& m) {
    require_buffers();
    // Swapped as in UpdateByCB, but the blit bypasses cb_update, and the recorded passes stay as
    // they are.
    if (doubleBuffered) render_texture_.swap(render_texture_previous);
    set_parameters(m);
    engine::blit(render_texture_previous, *render_texture_, &m);
}

void FragmentRenderTexture::require_buffers() const {
    // Switching doubleBuffered on after Create also ends here, until another Create adds the
    // second buffer.
    if (!mat_texture_and_color || !render_texture_ || (doubleBuffered && !render_texture_previous)) {
        throw std::logic_error("the FragmentRenderTexture has not been created");
    }
}

void FragmentRenderTexture::set_parameters(Material& m) const {
    m.set_vector(g_sid_frt_params, {static_cast<float>(width), static_cast<float>(height), 0, 0});
}

void FragmentRenderTexture::record_pass(const std::shared_ptr<Material>& m,
                                        const std::shared_ptr<RenderTexture>& target,
                                        const std::shared_ptr<RenderTexture>& other) {
    set_parameters(*m);
    // The material is read only when the passes run, so what differs between them travels with each draw.
    engine::PropertyBlock per_pass;
    if (doubleBuffered) per_pass.set_texture(g_sid_main_tex, other);
    cb_update.set_target(target);
    cb_update.draw(g_the_one_triangle, {}, m, std::move(per_pass));
}

}  // namespace zun
