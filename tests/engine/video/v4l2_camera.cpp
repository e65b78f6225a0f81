/*
 * Plays a webcam inside the process by replacing `ioctl` and `close`. Requests on a file that
 * shares the camera's memory go to the driver's `answer`, all others to the system. The reader
 * sets a format, asks for buffers, queues them and starts streaming; only then can `capture` draw
 * into the oldest queued buffer, which the reader takes back with VIDIOC_DQBUF. The pixels are in
 * a memory file that the reader maps for itself, so `mmap` needs no replacement.
 */
#include "tests/engine/video/v4l2_camera.h"

#include <dlfcn.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <stdexcept>

#include <fmt/core.h>

namespace support {
namespace {

// Not recursive: code that holds it must not call `ioctl` or `close`, since both are replaced
// below and take it themselves.
std::mutex mutex;
V4l2Camera::Driver* current = nullptr;  ///< The camera in use, under `mutex`.

std::uint8_t clamp_byte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

/// BT.601, limited range, as webcams send it.
std::uint8_t luma(engine::Rgba8 c) { return clamp_byte(((66 * c.r + 129 * c.g + 25 * c.b + 128) >> 8) + 16); }
// The weights add up to zero, so any grey gives 128. Pure red gives (-9690 + 128) >> 8 = -38, as
// the shift rounds down, and 90 after the offset.
std::uint8_t blue_difference(engine::Rgba8 c) {
    return clamp_byte(((-38 * c.r - 74 * c.g + 112 * c.b + 128) >> 8) + 128);
}
std::uint8_t red_difference(engine::Rgba8 c) {
    return clamp_byte(((112 * c.r - 94 * c.g - 18 * c.b + 128) >> 8) + 128);
}

// Device and inode together tell the file, so one opened anew by path is still known as the
// camera's. A bad descriptor makes `fstat` fail and is left to the system.
bool same_file(int file, const struct stat& as) {
    struct stat seen{};
    return fstat(file, &seen) == 0 && seen.st_dev == as.st_dev && seen.st_ino == as.st_ino;
}

}  // namespace

/// Where buffers are, from the driver's side: with the reader, queued for a picture, or holding one.
struct V4l2Camera::Driver {
    enum class Place { reader, queued, done };

    Settings settings;
    int memory = -1;  ///< The buffers' pages, which the reader maps through its own file.
    struct stat identity{};
    std::string path;

    bool unplugged = false, streaming = false;
    int owner = -1;  ///< The file that asked for the buffers; the others may only ask questions.
    unsigned calls = 0;
    unsigned sequence = 0;
    v4l2_pix_format format{};
    v4l2_fract period{1, 30};      ///< Between two pictures, in seconds.
    std::size_t buffer_bytes = 0;  ///< Each buffer's room, whole pages.
    std::vector<Place> places;
    // Buffer indices, oldest at the front: `capture` moves them from the first queue to the
    // second, and VIDIOC_DQBUF takes them out.
    std::deque<unsigned> queued, done;
    std::vector<bool> damaged;

    explicit Driver(Settings wanted) : settings(std::move(wanted)) {
        // MJPEG is offered first though VIDIOC_S_FMT refuses it, so a reader has to go on to the
        // next format.
        if (settings.formats.empty()) settings.formats = {V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_YUYV};
        memory = memfd_create("v4l2-camera", MFD_CLOEXEC);
        if (memory < 0 || fstat(memory, &identity) != 0) throw std::runtime_error("cannot make a camera's memory");
        // Opening this path makes a new file on the same memory, with a descriptor of its own and
        // the same inode. It works only inside this process and while `memory` is open.
        path = fmt::format("/proc/self/fd/{}", memory);
        choose_size(settings.sizes.at(0).first, settings.sizes.at(0).second);
    }
    // This is the `close` defined below, which takes `mutex`, so a driver must not be destroyed by
    // code that holds it.
    ~Driver() { close(memory); }

    void choose_size(int width, int height) {
        const auto distance = [&](const std::pair<int, int>& size) {
            return std::abs(size.first - width) + std::abs(size.second - height);
        };
        // A wish of 400 x 300 is 240 + 180 = 420 away from 640 x 480 but 80 + 60 = 140 from 320 x
        // 240, which wins. Among equals the first listed is taken.
        const auto [w, h] = *std::ranges::min_element(settings.sizes, {}, distance);
        format.width = static_cast<unsigned>(w);
        format.height = static_cast<unsigned>(h);
        format.pixelformat = V4L2_PIX_FMT_YUYV;
        format.field = V4L2_FIELD_NONE;
        // YUYV takes two bytes a pixel. At 640 x 480 with 32 bytes of padding, a row is 1312 bytes
        // and a picture 629760.
        format.bytesperline = format.width * 2 + static_cast<unsigned>(settings.row_padding);
        format.sizeimage = format.bytesperline * format.height;
        format.colorspace = V4L2_COLORSPACE_SMPTE170M;
    }

    /// The buffers go when the file that holds them is closed, as a driver frees them.
    void closing(int file) {
        if (file != owner) return;
        owner = -1;
        free_buffers();
    }

    void free_buffers() {
        streaming = false;
        places.clear();
        queued.clear();
        done.clear();
        damaged.clear();
    }

    // `bytes` is the distance from one buffer to the next, `length` the room that the reader is
    // told of. The offset is a real one in `memory`, so the system's `mmap` on the reader's own
    // file finds the right pages.
    static v4l2_buffer describe_buffer(unsigned index, std::size_t bytes, std::size_t length) {
        v4l2_buffer buffer{};
        buffer.index = index;
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.length = static_cast<unsigned>(length);
        buffer.m.offset = static_cast<unsigned>(index * bytes);
        return buffer;
    }

    /// 0 or an error number.
    int answer(int file, unsigned long request, void* argument) {
        if (unplugged) return ENODEV;
        // A driver takes its lock so that a signal may interrupt any request; the reader is to ask again.
        if (++calls % 5 == 0) return EINTR;
        const bool owned = owner < 0 || owner == file;
        switch (request) {
        case VIDIOC_ENUM_FMT: {
            auto& offer = *static_cast<v4l2_fmtdesc*>(argument);
            if (offer.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || offer.index >= settings.formats.size()) return EINVAL;
            offer.pixelformat = settings.formats[offer.index];
            return 0;
        }
        case VIDIOC_S_FMT: {
            auto& wish = *static_cast<v4l2_format*>(argument);
            if (wish.type != V4L2_BUF_TYPE_VIDEO_CAPTURE) return EINVAL;
            // Buffers are sized for the format, so it cannot change while there are any.
            if (!places.empty() || !owned) return EBUSY;
            choose_size(static_cast<int>(wish.fmt.pix.width), static_cast<int>(wish.fmt.pix.height));
            if (std::ranges::find(settings.formats, wish.fmt.pix.pixelformat) == settings.formats.end() ||
                wish.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) {
                return EINVAL;  // only YUYV is drawn here
            }
            // Tells the reader what it really got: the nearest size, and the row length, padding
            // included, by which it must step.
            wish.fmt.pix = format;
            return 0;
        }
        case VIDIOC_S_PARM: {
            if (settings.fixed_rate) return ENOTTY;
            auto& wish = *static_cast<v4l2_streamparm*>(argument);
            if (wish.type != V4L2_BUF_TYPE_VIDEO_CAPTURE) return EINVAL;
            if (!owned) return EBUSY;
            // A period of nothing leaves the rate as it was; the driver says what it took.
            const v4l2_fract& asked = wish.parm.capture.timeperframe;
            // A zero in either part is not taken over, so `rate` never divides by zero.
            if (asked.numerator != 0 && asked.denominator != 0) period = asked;
            wish.parm.capture.timeperframe = period;
            return 0;
        }
        case VIDIOC_REQBUFS: {
            auto& wish = *static_cast<v4l2_requestbuffers*>(argument);
            if (wish.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || wish.memory != V4L2_MEMORY_MMAP) return EINVAL;
            if (!owned || streaming) return EBUSY;
            free_buffers();
            // Asking for no buffers gives up the ownership, after which another file may ask.
            owner = wish.count == 0 ? -1 : file;
            wish.count = wish.count == 0 ? 0 : settings.buffers;
            const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
            // Rounds up to whole pages, because `mmap` takes only offsets at a page's edge. With
            // pages of 4096 bytes, 629760 becomes 154 pages, or 630784 bytes.
            buffer_bytes = (format.sizeimage + page - 1) / page * page;
            if (ftruncate(memory, static_cast<off_t>(buffer_bytes * wish.count)) != 0) return ENOMEM;
            places.assign(wish.count, Place::reader);
            damaged.assign(wish.count, false);
            return 0;
        }
        case VIDIOC_QUERYBUF: {
            auto& buffer = *static_cast<v4l2_buffer*>(argument);
            if (buffer.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || buffer.index >= places.size()) return EINVAL;
            buffer = describe_buffer(buffer.index, buffer_bytes, format.sizeimage);
            // Off a page's edge, where nothing maps.
            if (!settings.mappable) buffer.m.offset += 1;
            return 0;
        }
        case VIDIOC_QBUF: {
            const auto& buffer = *static_cast<v4l2_buffer*>(argument);
            if (!owned) return EBUSY;
            // A buffer may be queued before streaming starts, but not twice: it must be back with
            // the reader first.
            if (buffer.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || buffer.memory != V4L2_MEMORY_MMAP ||
                buffer.index >= places.size() || places[buffer.index] != Place::reader) {
                return EINVAL;
            }
            places[buffer.index] = Place::queued;
            queued.push_back(buffer.index);
            return 0;
        }
        case VIDIOC_DQBUF: {
            auto& buffer = *static_cast<v4l2_buffer*>(argument);
            if (!owned) return EBUSY;
            if (buffer.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || buffer.memory != V4L2_MEMORY_MMAP || !streaming) {
                return EINVAL;
            }
            if (done.empty()) return EAGAIN;  // the reader opened it not to wait
            const unsigned index = done.front();
            done.pop_front();
            places[index] = Place::reader;
            buffer = describe_buffer(index, buffer_bytes, format.sizeimage);
            buffer.bytesused = format.sizeimage;
            buffer.field = V4L2_FIELD_NONE;
            buffer.sequence = sequence++;
            // A damaged picture is handed over like any other; this flag alone tells the reader.
            buffer.flags = V4L2_BUF_FLAG_MAPPED | V4L2_BUF_FLAG_DONE | (damaged[index] ? V4L2_BUF_FLAG_ERROR : 0);
            return 0;
        }
        case VIDIOC_STREAMON:
        case VIDIOC_STREAMOFF: {
            if (*static_cast<int*>(argument) != V4L2_BUF_TYPE_VIDEO_CAPTURE) return EINVAL;
            if (!owned) return EBUSY;
            if (places.empty()) return EINVAL;
            streaming = request == VIDIOC_STREAMON;
            return 0;
        }
        default: return ENOTTY;
        }
    }

    bool capture(const std::function<engine::Rgba8(int x, int y)>& picture, bool is_damaged) {
        if (unplugged || !streaming || queued.empty()) return false;
        const unsigned index = queued.front();
        queued.pop_front();
        std::vector<std::uint8_t> bytes(format.sizeimage, 0x55);  // what the padding happens to hold
        for (unsigned y = 0; y < format.height; ++y) {
            std::uint8_t* row = bytes.data() + y * format.bytesperline;
            // Two neighbours share their colour, so a pair takes four bytes: a brightness for
            // each, and between them the blue and red differences of their mean. Two red pixels
            // give 82, 90, 82, 240. Widths are to be even, as `picture` is asked for column `x +
            // 1` too.
            for (unsigned x = 0; x < format.width; x += 2) {
                const engine::Rgba8 a = picture(static_cast<int>(x), static_cast<int>(y)),
                                    b = picture(static_cast<int>(x + 1), static_cast<int>(y));
                const engine::Rgba8 mean{static_cast<std::uint8_t>((a.r + b.r) / 2),
                                         static_cast<std::uint8_t>((a.g + b.g) / 2),
                                         static_cast<std::uint8_t>((a.b + b.b) / 2), 255};
                std::uint8_t* pair = row + x * 2;
                pair[0] = luma(a);
                pair[1] = blue_difference(mean);
                pair[2] = luma(b);
                pair[3] = red_difference(mean);
            }
        }
        if (pwrite(memory, bytes.data(), bytes.size(), static_cast<off_t>(index * buffer_bytes)) !=
            static_cast<ssize_t>(bytes.size())) {
            return false;
        }
        damaged[index] = is_damaged;
        places[index] = Place::done;
        done.push_back(index);
        return true;
    }
};

V4l2Camera::V4l2Camera() : V4l2Camera(Settings{}) {}

V4l2Camera::V4l2Camera(Settings settings) {
    const std::scoped_lock lock(mutex);
    if (current) throw std::logic_error("one V4l2Camera at a time");
    driver_ = std::make_unique<Driver>(std::move(settings));
    // Set last, so that a driver that throws while being made leaves no camera in use.
    current = driver_.get();
}

V4l2Camera::~V4l2Camera() {
    // The lock ends with this body, before `driver_` is destroyed. The driver's destructor calls
    // `close`, which takes `mutex` again and by then finds no camera.
    const std::scoped_lock lock(mutex);
    current = nullptr;
}

const std::string& V4l2Camera::path() const { return driver_->path; }

bool V4l2Camera::capture(const std::function<engine::Rgba8(int x, int y)>& picture, bool damaged) {
    // `picture` runs under the lock, so it must not call `capture`, `unplug` or `streaming`, nor
    // close a file.
    const std::scoped_lock lock(mutex);
    return driver_->capture(picture, damaged);
}

void V4l2Camera::unplug() {
    const std::scoped_lock lock(mutex);
    driver_->unplugged = true;
}

bool V4l2Camera::streaming() const {
    const std::scoped_lock lock(mutex);
    return driver_->streaming;
}

int V4l2Camera::width() const { return static_cast<int>(driver_->format.width); }
int V4l2Camera::height() const { return static_cast<int>(driver_->format.height); }
double V4l2Camera::rate() const {
    return static_cast<double>(driver_->period.denominator) / static_cast<double>(driver_->period.numerator);
}

}  // namespace support

/// Requests to the camera's files go to its driver; all others to the system.
extern "C" int ioctl(int file, unsigned long request, ...) noexcept {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    {
        // Let go before the system is called, so that a request that blocks there does not hold up
        // the camera or other threads.
        const std::scoped_lock lock(support::mutex);
        // The driver's own descriptor is on the same memory, yet it is no reader's and goes to the
        // system.
        if (support::current && file != support::current->memory &&
            support::same_file(file, support::current->identity)) {
            const int error = support::current->answer(file, request, argument);
            if (error == 0) return 0;
            errno = error;
            return -1;
        }
    }
    using Ioctl = int (*)(int, unsigned long, ...);
    // `RTLD_NEXT` finds the next definition after this one; by plain name the function would call
    // itself. It is looked up once, at the first use.
    static const auto system = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
    return system(file, request, argument);
}

/// The camera's driver hears of its files' closing.
extern "C" int close(int file) {
    {
        const std::scoped_lock lock(support::mutex);
        // Told before the real close: afterwards the number may at once belong to a file that
        // another thread opens, which would then pass for the owner.
        if (support::current) support::current->closing(file);
    }
    using Close = int (*)(int);
    static const auto system = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "close"));
    return system(file);
}
