/*
 * A texture that can be drawn into, whose device objects are made at first use. Whoever wants to
 * draw into, sample or read it passes through creation and then through any drawing put off until
 * now, so the pixels are up to date when they are used. Reading back takes one of two paths, bytes
 * or floats, depending on the format.
 */
#include "engine/render/render_texture.h"

#include <GLES3/gl3.h>

#include "engine/base/yaml.h"
#include "engine/render/asset_cache.h"
#include "engine/render/gpu/device.h"

namespace engine {
namespace {

using Kind = gpu::Handle::Kind;

// Sizes lose their fraction, so 1.5 becomes 1; as the check comes first, none can end up as 0.
std::shared_ptr<RenderTexture> read_render_texture(const Value& data) {
    data.allow_keys({"size", "depth_bits"});
    const Vec2 size = data.at("size").as_vec2();
    if (size.x < 1 || size.y < 1) data["size"].fail("a size must be at least 1");
    const int depth_bits = data.find("depth_bits") ? data["depth_bits"].as_int() : 0;
    return std::make_shared<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y), depth_bits);
}

// Relies on the order of the enum: every format from r16f on must be a float one.
bool is_float(PixelFormat format) { return format >= PixelFormat::r16f; }

}  // namespace

RenderTexture::RenderTexture(TextureSpec spec, int depth_bits) : Texture(spec, NoPixels{}), depth_bits_(depth_bits) {}

std::shared_ptr<RenderTexture> RenderTexture::from_data(const Value& data) {
    if (data.is_map()) return read_render_texture(data);
    static AssetCache<RenderTexture> cache;
    return cache.get(data.as_text(), [&] {
        auto texture = read_render_texture(content_yaml(data.as_text() + ".yaml", data.source()));
        texture->name = data.as_text();
        return texture;
    });
}

bool RenderTexture::create() const {
    // `require_depth` may raise the bits after the framebuffer was made; then only the depth
    // buffer is added to it.
    const bool lacks_depth = depth_bits_ > 0 && !depth_;
    if (framebuffer_ && !lacks_depth) return true;
    if (!gpu::ready()) return false;

    const bool is_new = !framebuffer_;
    if (is_new) framebuffer_ = gpu::Handle(Kind::framebuffer);
    const gpu::TargetScope target(framebuffer_, width(), height());
    if (is_new) {
        upload(nullptr);
        if (spec_.kind == TextureKind::volume || spec_.kind == TextureKind::array) {
            glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, handle_, 0, 0);
        } else {
            const GLenum face = spec_.kind == TextureKind::cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X : GL_TEXTURE_2D;
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, face, handle_, 0);
        }
    }
    if (lacks_depth) {
        depth_ = gpu::Handle(Kind::renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Whatever number above 0 was asked for, the buffer has 24 bits of depth and 8 of stencil.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width(), height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // With no framebuffer kept, the next call tries again from the start.
        framebuffer_ = depth_ = {};
        return false;
    }
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    // Colour is cleared only in a new texture; adding depth later must not wipe what was already
    // drawn.
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (is_new ? GL_COLOR_BUFFER_BIT : 0));
    return true;
}

// A waiting drawing is dropped as well, but the depth bits stay, so the next use makes the same
// buffers again.
void RenderTexture::release() {
    framebuffer_ = depth_ = handle_ = {};
    waiting_ = {};
}

void RenderTexture::require_depth() { depth_bits_ = std::max(depth_bits_, 24); }

void RenderTexture::catch_up() const {
    // It is taken out before it runs, since the drawing may itself ask for this framebuffer and
    // would otherwise start itself again without end.
    if (const auto drawing = std::exchange(waiting_, {})) drawing();
}

unsigned RenderTexture::framebuffer() const {
    if (!create()) return 0;
    catch_up();
    // What the caller does with the framebuffer cannot be seen here, so handing it out counts as a
    // change of the pixels.
    changed_ = true;
    revision_ = next_revision();
    return framebuffer_;
}

unsigned RenderTexture::prepare() const {
    if (!create()) return 0;
    catch_up();
    return Texture::prepare();
}

Image RenderTexture::to_image() const {
    Image image;
    read_into(image);
    return image;
}

// This and `read_pixels` call each other for the format they do not read themselves; both branch
// on the same test, so they cannot go round in circles.
void RenderTexture::read_into(Image& image) const {
    if (image.width != width() || image.height != height()) image = Image(width(), height(), to_rgba8(Color::clear));
    if (is_float(spec_.format)) {
        for (std::size_t i = 0; const Color color : read_pixels()) image.pixels[i++] = to_rgba8(color);
    } else if (const unsigned source = framebuffer()) {
        const gpu::TargetScope target(source, width(), height());
        glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    }
}

std::vector<Color> RenderTexture::read_pixels() const {
    std::vector<Color> colors(static_cast<std::size_t>(width()) * height(), Color::clear);
    if (!is_float(spec_.format)) {
        for (std::size_t i = 0; const Rgba8 pixel : to_image().pixels) colors[i++] = to_color(pixel);
    } else if (const unsigned source = framebuffer()) {
        const gpu::TargetScope target(source, width(), height());
        // Four floats are written for each pixel, so Color must be exactly r, g, b, a without
        // padding.
        glReadPixels(0, 0, width(), height(), GL_RGBA, GL_FLOAT, colors.data());
    }
    return colors;
}

}  // namespace engine
