/*
 * Decodes a GIF from memory one patch at a time, and composes the patches into full pictures. The
 * decoder walks the file's records through giflib, gathering timing, disposal and transparency
 * from extensions until an image completes a frame. The canvas takes those frames in file order,
 * since each is laid over what the earlier ones left. Once decoding has ended, for whatever
 * reason, it stays ended.
 */
#include "engine/video/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr Rgba8 nothing{0, 0, 0, 0};

/// The order in which a patch's rows are stored: from `first`, every `step`th.
struct Pass {
    int first, step;
};
constexpr Pass plain_passes[] = {{0, 1}};
constexpr Pass interlaced_passes[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

int read_from_memory(GifFileType* gif, GifByteType* into, int wanted) {
    // UserData points at the decoder's own `unread_`, so the decoder has to stay at its address
    // while the file is open.
    ByteView& unread = *static_cast<ByteView*>(gif->UserData);
    // Near the end this hands over fewer bytes than wanted, down to none, which giflib takes as a
    // failed read.
    const ByteView taken = unread.first(std::min<std::size_t>(wanted, unread.size()));
    std::ranges::copy(taken, into);
    unread = unread.subspan(taken.size());
    return static_cast<int>(taken.size());
}

bool is_sound_size(int width, int height) {
    return std::min(width, height) > 0 && std::max(width, height) <= GifDecoder::largest_side;
}

/// Calls `visit(pixel, index)` for the pixels of `image` that the frame's patch covers.
template <class Visit>
void for_each_covered(Image& image, const GifFrame& frame, Visit visit) {
    const int columns = std::min(frame.width, image.width - frame.left);
    const int rows = std::min(frame.height, image.height - frame.top);
    // A patch may start beyond the right edge, which makes `columns` negative; it is tested before
    // the address of a pixel is taken. In a picture 100 wide, a patch 20 wide at 90 keeps 10
    // columns.
    for (int y = 0; y < rows && columns > 0; ++y) {
        Rgba8* const pixels = &image.at(frame.left, image.height - 1 - frame.top - y);
        const std::uint8_t* const indices = &frame.indices[y * frame.width];
        for (int x = 0; x < columns; ++x) visit(pixels[x], indices[x]);
    }
}

}  // namespace

GifDecoder::GifDecoder(ByteView file) : unread_(file), gif_(DGifOpen(&unread_, read_from_memory, nullptr)) {
    if (gif_ && !is_sound_size(gif_->SWidth, gif_->SHeight)) close();
}

GifDecoder::~GifDecoder() { close(); }

void GifDecoder::close() {
    // The pointer is cleared as it is closed, so the destructor does nothing after an early close.
    if (gif_) DGifCloseFile(std::exchange(gif_, nullptr), nullptr);
}

int GifDecoder::width() const { return gif_ ? gif_->SWidth : 0; }
int GifDecoder::height() const { return gif_ ? gif_->SHeight : 0; }

std::optional<GifFrame> GifDecoder::next() {
    GifFrame frame;
    int transparent = NO_TRANSPARENT_COLOR;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (gif_ && !ended_ && DGifGetRecordType(gif_, &record) == GIF_OK) {
        // A frame's extensions come before its image, so `frame` and `transparent` carry over from
        // one round to the next.
        if (record == IMAGE_DESC_RECORD_TYPE && read_patch(frame, transparent)) return frame;
        // A patch that failed also leaves the loop here, as its record is no extension.
        if (record != EXTENSION_RECORD_TYPE || !read_extension(frame, transparent)) break;
    }
    // Only the trailer ends a whole file.
    damaged_ = damaged_ || (gif_ && !ended_ && record != TERMINATE_RECORD_TYPE);
    // Later calls then skip both the loop and the damage test, so damaged() keeps its answer.
    ended_ = true;
    return std::nullopt;
}

bool GifDecoder::read_extension(GifFrame& frame, int& transparent) {
    int kind = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &kind, &block) != GIF_OK) return false;

    GraphicsControlBlock control;
    if (kind == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
        transparent = control.TransparentColor;
        // The file counts in hundredths of a second: a delay of 10 is 0.1 seconds.
        frame.seconds = static_cast<float>(control.DelayTime) / 100;
        if (control.DisposalMode == DISPOSE_BACKGROUND) frame.disposal = GifFrame::Disposal::clear;
        if (control.DisposalMode == DISPOSE_PREVIOUS) frame.disposal = GifFrame::Disposal::restore;
    }
    // Even an extension of no interest is read to its last block, or the next record would be
    // sought in the middle of its data.
    while (block) {
        if (DGifGetExtensionNext(gif_, &block) != GIF_OK) return false;
    }
    return true;
}

bool GifDecoder::read_patch(GifFrame& frame, int transparent) {
    if (DGifGetImageDesc(gif_) != GIF_OK) return false;
    const GifImageDesc& patch = gif_->Image;
    const ColorMapObject* colors = patch.ColorMap ? patch.ColorMap : gif_->SColorMap;
    // The size is checked before it decides how much memory to reserve.
    if (!colors || !is_sound_size(patch.Width, patch.Height)) return false;

    // With all 256 entries present, any index byte finds a colour, even where the file's table is
    // shorter.
    frame.palette.resize(256);
    for (int i = 0; i < colors->ColorCount; ++i) {
        frame.palette.at(i) = {colors->Colors[i].Red, colors->Colors[i].Green, colors->Colors[i].Blue};
    }
    // This comes after the copying, which would otherwise put the file's colour back.
    if (transparent != NO_TRANSPARENT_COLOR) frame.palette.at(transparent) = nothing;

    frame.left = patch.Left;
    frame.top = patch.Top;
    frame.width = patch.Width;
    frame.height = patch.Height;
    frame.indices.resize(static_cast<std::size_t>(frame.width) * frame.height);
    // An interlaced patch of 10 rows arrives as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9. Each is stored at
    // its own place, so `indices` ends up in order.
    for (const Pass pass : patch.Interlace ? std::span<const Pass>(interlaced_passes) : plain_passes) {
        for (int y = pass.first; y < frame.height; y += pass.step) {
            if (DGifGetLine(gif_, &frame.indices[y * frame.width], frame.width) != GIF_OK) return false;
        }
    }
    return true;
}

GifCanvas::GifCanvas(int width, int height) : image_(width, height, nothing) {}

void GifCanvas::show(const GifFrame& frame) {
    // The previous frame's disposal takes effect only now, so its patch stayed visible until this
    // one was due.
    if (next_base_) image_ = *std::exchange(next_base_, std::nullopt);
    // The copy has to be made before the patch is drawn: for `restore` it is the picture without
    // the patch, and for `clear` the covered area is then blanked in it.
    if (frame.disposal != GifFrame::Disposal::keep) next_base_ = image_;
    if (frame.disposal == GifFrame::Disposal::clear) {
        for_each_covered(*next_base_, frame, [](Rgba8& pixel, int) { pixel = nothing; });
    }
    for_each_covered(image_, frame, [&frame](Rgba8& pixel, int index) {
        if (frame.palette[index].a != 0) pixel = frame.palette[index];
    });
}

}  // namespace engine
