/*
 * Smooths the edges of what is drawn within a scope. `SmoothingScope` directs the drawing into a
 * borrowed `Buffer`, either multisampled or an ordinary picture with a filter, and its destructor
 * resolves that into the real framebuffer. A `KeptPicture` holds a picture from one frame to the
 * next together with its smoothed form. When a frame has changed only some rectangles of it, the
 * destructor copies the smoothed form and resolves anew just the bands of tiles that the changes
 * reach.
 */
#include "engine/render/gpu/smoothing.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/gpu/draw.h"
#include "engine/render/render_texture.h"

namespace engine::gpu {

// The sizes are fixed, since the storage is made for them and `borrow` matches buffers by all
// four.
class SmoothingScope::Buffer {
public:
    /// Its own size, and that of the picture that it resolves into.
    const int width, height, out_width, out_height;

    Buffer(int width, int height, int out_width, int out_height)
        : width(width), height(height), out_width(out_width), out_height(out_height) {}
    // Buffers are held and deleted through this base class.
    virtual ~Buffer() = default;

    virtual unsigned framebuffer() const = 0;
    /// Only within the bands of tiles, given in its own pixels, where they are given; with the veil laid over it,
    /// where it `veils`.
    virtual void resolve_into(unsigned target, std::optional<std::span<const PixelRect>> within = {},
                              Color veil = Color::clear) const = 0;
    /// Whether its resolve can lay a veil over the picture.
    virtual bool veils() const { return false; }
};

namespace {

using Buffer = SmoothingScope::Buffer;

/// Copies the colours of one framebuffer into another, stretched smoothly where the two differ in size.
void stretch(unsigned from, int width, int height, unsigned to, int out_width, int out_height) {
    if (width == out_width && height == out_height) {
        copy_framebuffer(from, to, width, height, GL_COLOR_BUFFER_BIT);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, width, height, 0, 0, out_width, out_height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Both bindings are left at 0, so whoever draws next has to bind a target first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

/// The filter's taps reach two pixels from the one that it smooths; one more is to spare.
constexpr int filter_reach = 3;

/// The picture is smoothed anew in tiles of this many pixels square.
constexpr int tile = 16;

/// One flag a tile, row by row from the bottom.
using Tiles = std::vector<bool>;

Tiles no_tiles(int width, int height) {
    // Rounds up, so that a partly filled tile at the right or top edge counts: 100 by 40 pixels
    // make 7 * 3 = 21 tiles.
    return Tiles(static_cast<std::size_t>(((width + tile - 1) / tile) * ((height + tile - 1) / tile)));
}

/// The tiles that hold the pixels whose smoothing the changes in the rectangles may reach.
Tiles tiles_reached_from(std::span<const PixelRect> changed, int width, int height) {
    const int columns = (width + tile - 1) / tile;
    Tiles reached = no_tiles(width, height);
    for (const PixelRect& rect : changed) {
        // Without this the reach around an empty rectangle would still mark tiles.
        if (rect.width <= 0 || rect.height <= 0) continue;
        // `left` and `bottom` are tiles, while `right` and `top` are still the last pixels and are
        // divided in the loops. With x 20 and width 10 the reach runs from pixel 17 to 32, so
        // columns 1 and 2 are marked. A rectangle far off to the right, at x 200 in a picture 100
        // wide, has `left` 12 beyond column 6 and marks nothing.
        const int left = std::max(0, rect.x - filter_reach) / tile,
                  right = std::min(width, rect.x + rect.width + filter_reach) - 1,
                  bottom = std::max(0, rect.y - filter_reach) / tile,
                  top = std::min(height, rect.y + rect.height + filter_reach) - 1;
        for (int row = bottom; row <= top / tile; ++row) {
            for (int column = left; column <= right / tile; ++column) reached[row * columns + column] = true;
        }
    }
    return reached;
}

/// The tiles as bands of whole tiles, so that tiles all over the picture do not add up to all of it.
std::vector<PixelRect> bands_of(const Tiles& tiles, int width, int height) {
    const int columns = (width + tile - 1) / tile, rows = (height + tile - 1) / tile;
    std::vector<PixelRect> bands, open;  // Runs along a row, and those that the row before ended with.
    // Goes one row past the last. That row has no runs, so the bands still open are closed by it.
    for (int row = 0; row <= rows; ++row) {
        std::vector<PixelRect> runs;
        for (int column = 0; row < rows && column < columns;) {
            if (!tiles[row * columns + column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && tiles[row * columns + column]) ++column;
            runs.push_back({first * tile, row * tile, (column - first) * tile, tile});
        }
        // A run that the row before had too grows upwards; the others end there.
        for (PixelRect& run : runs) {
            // Only a band with the same left edge and width can grow, as the result has to stay a
            // rectangle.
            const auto below = std::ranges::find_if(
                open, [&](const PixelRect& band) { return band.x == run.x && band.width == run.width; });
            if (below == open.end()) continue;
            // With columns 2 and 3 marked in rows 0 and 1, the run {32, 16, 32, 16} becomes {32,
            // 0, 32, 32}. Were column 4 marked too in row 1, the lower band would end and a new
            // one, 48 wide, would start at y 16.
            run = {run.x, below->y, run.width, below->height + tile};
            // Taken out after its values are read, so that what is left in `open` is just the
            // bands that end here.
            open.erase(below);
        }
        bands.insert(bands.end(), open.begin(), open.end());
        open = std::move(runs);
    }
    for (PixelRect& band : bands) {
        // Tiles at the right and top edges may stick out of the picture: at width 100, a band from
        // x 96 is cut from 16 to 4.
        band.width = std::min(band.width, width - band.x);
        band.height = std::min(band.height, height - band.y);
    }
    return bands;
}

// Leaves the smoothing to the device. It takes no notice of bands or a veil and resolves the whole
// picture each time, which is why `veils` stays false for it.
class Multisampled : public Buffer {
public:
    Multisampled(int width, int height, int out_width, int out_height) : Buffer(width, height, out_width, out_height) {
        const TargetScope target(framebuffer_, width, height);
        attach(color_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
        attach(depth_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    }

    unsigned framebuffer() const override { return framebuffer_; }
    void resolve_into(unsigned target, std::optional<std::span<const PixelRect>> /*within*/,
                      Color /*veil*/) const override {
        if (width == out_width && height == out_height) {
            copy_framebuffer(framebuffer_, target, width, height, GL_COLOR_BUFFER_BIT);
            return;
        }
        // Multisampled pixels are resolved only at their own size.
        if (!resolved_) resolved_ = std::make_shared<RenderTexture>(width, height);
        if (!resolved_->create()) return;
        copy_framebuffer(framebuffer_, resolved_->framebuffer(), width, height, GL_COLOR_BUFFER_BIT);
        // The second step of two: the samples are first resolved at their own size into a plain
        // picture, which can then be stretched.
        stretch(resolved_->framebuffer(), width, height, target, out_width, out_height);
    }

private:
    void attach(unsigned renderbuffer, GLenum format, GLenum attachment) const {
        constexpr int samples = 4;
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    }

    Handle framebuffer_{Handle::Kind::framebuffer};
    Handle color_{Handle::Kind::renderbuffer}, depth_{Handle::Kind::renderbuffer};
    // Made at the first resolve into another size, and kept for later ones; that happens in a
    // const method, hence mutable.
    mutable std::shared_ptr<RenderTexture> resolved_;
};

// Draws into an ordinary picture with depth, then smooths it with a shader when resolving.
class Filtered : public Buffer {
public:
    Filtered(int width, int height, int out_width, int out_height)
        : Buffer(width, height, out_width, out_height), picture_(std::make_shared<RenderTexture>(width, height, 24)) {
        filter_.set_main_texture(picture_);
        // The size of one pixel in UVs, by which the filter can step to its neighbours: 0.005
        // across for a width of 200.
        filter_.set_vector("u_texel", {1 / picture_->size().x, 1 / picture_->size().y});
    }

    unsigned framebuffer() const override { return picture_->framebuffer(); }
    bool veils() const override { return true; }
    void resolve_into(unsigned target, std::optional<std::span<const PixelRect>> within, Color veil) const override {
        // Set at every resolve, clear by default, so that a veil from an earlier scope does not
        // stay on a buffer that is lent again.
        filter_.set_color("u_veil", veil);
        // `draw` does not report a missing shader, so the counter tells whether the filter was
        // drawn. Having no bands is a different case: it returns false and leaves the target
        // alone, where the fallback would cover all of it.
        const std::uint64_t draws = draws_made();
        if (!filter_into(target, within) || draws_made() != draws) return;
        // Without its filter the picture is still shown, with its steps.
        static bool told = false;
        // Logged once for all buffers together, though the stretching is done at each resolve.
        if (!std::exchange(told, true))
            log_error("Edges are not smoothed, since the filter smooth_edges cannot be drawn");
        stretch(picture_->framebuffer(), width, height, target, out_width, out_height);
    }

private:
    /// False when there was nothing to filter.
    bool filter_into(unsigned target, std::optional<std::span<const PixelRect>> within) const {
        if (!within) {
            const TargetScope scope(target, out_width, out_height);
            draw_full_screen({.material = filter_, .ignores_depth = true});
            return true;
        }
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> triangles;
        for (const PixelRect& band : *within) {
            const auto at = static_cast<std::uint32_t>(corners.size());
            for (const auto [x, y] : {std::pair{band.x, band.y},
                                      {band.x + band.width, band.y},
                                      {band.x + band.width, band.y + band.height},
                                      {band.x, band.y + band.height}}) {
                // Bands are in the buffer's pixels, and going through UVs makes them fit a target
                // of another size. In a buffer 200 wide, x 50 gives UV 0.25 and position -0.5,
                // which is pixel 25 of a target 100 wide.
                const Vec2 uv{static_cast<float>(x) / static_cast<float>(width),
                              static_cast<float>(y) / static_cast<float>(height)};
                corners.push_back({.position = {uv.x * 2 - 1, uv.y * 2 - 1, 0}, .uv = uv});
            }
            // Two triangles a band, counted from its own first corner: the second band has 4, 5, 6
            // and 4, 6, 7.
            triangles.insert(triangles.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
        }
        const TargetScope scope(target, out_width, out_height);
        // The corners run anticlockwise, which `set_state` takes for the back, so culling has to
        // be off.
        draw({.material = filter_, .two_sided = true, .ignores_depth = true}, corners, triangles);
        return !triangles.empty();
    }

    std::shared_ptr<RenderTexture> picture_;
    mutable Material filter_{Shader::find("smooth_edges")};
};

// The one place that chooses between the two ways, for borrowed buffers and kept pictures alike.
std::unique_ptr<Buffer> make_buffer(int width, int height, int out_width, int out_height) {
    if (is_software()) return std::make_unique<Filtered>(width, height, out_width, out_height);
    return std::make_unique<Multisampled>(width, height, out_width, out_height);
}

/// One that nobody is drawing into.
std::shared_ptr<Buffer> borrow(int width, int height, int out_width, int out_height) {
    constexpr std::size_t most_kept = 4;
    static std::deque<std::shared_ptr<Buffer>> kept;
    for (const auto& buffer : kept) {
        // The use count is 1 when `kept` alone holds the buffer, so one in use by a scope is
        // passed over even if its sizes match.
        if (buffer->width == width && buffer->height == height && buffer->out_width == out_width &&
            buffer->out_height == out_height && buffer.use_count() == 1)
            return buffer;
    }
    // The oldest goes first, however recently it was used; a scope that still holds it keeps it
    // alive.
    if (kept.size() == most_kept) kept.pop_front();
    return kept.emplace_back(make_buffer(width, height, out_width, out_height));
}

int scaled(int size, float scale) {
    // Rounds to the nearest pixel but never down to nothing: 101 at 0.5 gives 51, and 1 at 0.25
    // gives 1 rather than 0.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

}  // namespace

// Without a buffer, when smoothing is not wanted or the format is not rgba8, the drawing goes
// straight to the framebuffer. `target_` reads `buffer_`, so it has to be declared after it in the
// class.
SmoothingScope::SmoothingScope(unsigned framebuffer, const TextureSpec& spec, bool wanted, float scale)
    : framebuffer_(framebuffer),
      target_width_(spec.width),
      target_height_(spec.height),
      buffer_(wanted && spec.format == PixelFormat::rgba8
                  ? borrow(scaled(spec.width, scale), scaled(spec.height, scale), spec.width, spec.height)
                  : nullptr),
      target_(buffer_ ? buffer_->framebuffer() : framebuffer, buffer_ ? buffer_->width : spec.width,
              buffer_ ? buffer_->height : spec.height) {}

SmoothingScope::~SmoothingScope() {
    if (!buffer_) return;
    if (!copied_) {
        buffer_->resolve_into(framebuffer_, {}, veil_);
        return;
    }
    // The order matters. The kept picture first smooths its own stale tiles, then its smoothed
    // form covers the whole target, and only then are the bands drawn over in this frame laid on
    // top. The tiles are counted by the buffer's size, so the kept picture must have the same
    // width and height.
    const Tiles drawn_over = tiles_reached_from(changed_, buffer_->width, buffer_->height);
    copied_->smooth_again_but(drawn_over);
    copied_->copy_smoothed_into(framebuffer_);
    buffer_->resolve_into(framebuffer_, bands_of(drawn_over, buffer_->width, buffer_->height));
}

bool SmoothingScope::veil(Color color) {
    // Refused once a kept picture is set, since that path of the destructor resolves without a
    // veil. A true result means that the veil is laid when the scope ends.
    if (!buffer_ || copied_ || !buffer_->veils()) return false;
    veil_ = color;
    return true;
}

unsigned SmoothingScope::drawn_into() const { return buffer_ ? buffer_->framebuffer() : framebuffer_; }

int SmoothingScope::drawn_width() const { return buffer_ ? buffer_->width : target_width_; }
int SmoothingScope::drawn_height() const { return buffer_ ? buffer_->height : target_height_; }

// Keeps only a pointer, so the picture has to outlive the scope. The rectangles are in the pixels
// of the buffer drawn into, not of the target, and a second call replaces those of the first.
void SmoothingScope::changed_only_within(KeptPicture& picture, std::vector<PixelRect> rects) {
    copied_ = &picture;
    changed_ = std::move(rects);
}

// No tile starts out marked as unsmoothed, so whatever is first drawn into the picture has to be
// reported through `changed_within` to reach the smoothed form.
KeptPicture::KeptPicture(int width, int height, int out_width, int out_height)
    : width(width),
      height(height),
      out_width(out_width),
      out_height(out_height),
      buffer_(make_buffer(width, height, out_width, out_height)),
      smoothed_(std::make_shared<RenderTexture>(out_width, out_height)),
      unsmoothed_(no_tiles(width, height)) {}

KeptPicture::~KeptPicture() = default;

unsigned KeptPicture::framebuffer() const { return buffer_->framebuffer(); }

// Depth and stencil go along with the colours, so that later drawing can be tested against what
// the kept picture holds.
void KeptPicture::copy_into(unsigned framebuffer) const {
    copy_framebuffer(buffer_->framebuffer(), framebuffer, width, height,
                     GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void KeptPicture::changed_within(std::span<const PixelRect> changed) {
    const Tiles reached = tiles_reached_from(changed, width, height);
    // Adds to the marks that are there, since earlier changes may still be waiting to be smoothed.
    for (std::size_t i = 0; i < reached.size(); ++i) unsmoothed_[i] = unsmoothed_[i] || reached[i];
}

void KeptPicture::smooth_again_but(const Tiles& taken_from_the_frame) {
    Tiles now = no_tiles(width, height);
    for (std::size_t i = 0; i < now.size(); ++i) {
        // A stale tile that the frame draws over is not smoothed now, as its pixels will come from
        // the frame's buffer; it stays marked for a later frame. With stale tiles {1, 1, 0} and
        // taken ones {0, 1, 1}, the first is smoothed now and the second keeps its mark.
        now[i] = unsmoothed_[i] && !taken_from_the_frame[i];
        unsmoothed_[i] = unsmoothed_[i] && taken_from_the_frame[i];
    }
    const std::vector<PixelRect> bands = bands_of(now, width, height);
    // Only the bands are written, so the rest of the smoothed picture stays as earlier frames left
    // it.
    if (!bands.empty() && smoothed_->create()) buffer_->resolve_into(smoothed_->framebuffer(), bands);
}

void KeptPicture::copy_smoothed_into(unsigned framebuffer) const {
    copy_framebuffer(smoothed_->framebuffer(), framebuffer, out_width, out_height, GL_COLOR_BUFFER_BIT);
}

}  // namespace engine::gpu
