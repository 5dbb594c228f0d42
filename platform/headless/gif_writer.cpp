#include "platform/headless/gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "platform/palette.h"
#include "platform/surface.h"

namespace ondaviva {
namespace {

constexpr int kWidth = Surface::kWidth;
constexpr int kHeight = Surface::kHeight;
constexpr std::size_t kPixels = static_cast<std::size_t>(kWidth) * kHeight;
constexpr int kMaxDelay = 65535;  // hundredths of a second in one frame

std::string gifError(int code) {
    std::string text = GifErrorString(code) ? GifErrorString(code) : "unknown error";
    if (errno != 0) text += std::string(" (") + std::strerror(errno) + ")";
    return text;
}

}  // namespace

GifDelay parseGifDelay(const std::string& ms) {
    GifDelay out;
    int value = 0;
    const char* end = ms.data() + ms.size();
    const auto [stop, ec] = std::from_chars(ms.data(), end, value);
    if (ms.empty() || ec != std::errc() || stop != end || value < 1 || value > kMaxGifDelayMs) {
        out.error = "--gif-delay wants a whole number of milliseconds from 1 to " +
                    std::to_string(kMaxGifDelayMs) + ", not " + ms;
        return out;
    }
    out.centiseconds = std::max(1, (value + 5) / 10);
    if (out.centiseconds * 10 != value)
        out.note = "a GIF stores its delays in hundredths of a second: --gif-delay " + ms +
                   " becomes " + std::to_string(out.centiseconds * 10) + " ms";
    return out;
}

GifRecorder::GifRecorder(std::filesystem::path path, int delayCentiseconds)
    : path_(std::move(path)), delay_(std::clamp(delayCentiseconds, 1, kMaxDelay)) {}

GifRecorder::~GifRecorder() {
    discard();
}

void GifRecorder::addFrame(const std::uint8_t* pixels) {
    if (!error_.empty()) return;
    if (frames_ > 0 && std::equal(pixels, pixels + kPixels, pending_.begin())) {
        // The same picture again: the frame on show stays longer. A GIF
        // frame lasts at most kMaxDelay; beyond that an empty frame follows.
        if (pendingDelay_ + delay_ <= kMaxDelay) {
            pendingDelay_ += delay_;
            return;
        }
    }
    if (frames_ == 0) {
        if (!open()) return;
    } else {
        writePending();
    }
    pending_.assign(pixels, pixels + kPixels);
    pendingDelay_ = delay_;
    ++frames_;
}

bool GifRecorder::open() {
    partPath_ = path_.parent_path() /
                ("." + path_.filename().string() + "." + std::to_string(::getpid()) + ".part");
    errno = 0;
    const int fd = ::open(partPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        partPath_.clear();
        fail(std::strerror(errno));
        return false;
    }
    int code = 0;
    gif_ = EGifOpenFileHandle(fd, &code);
    if (!gif_) {
        ::close(fd);
        fail(gifError(code));
        return false;
    }
    EGifSetGifVersion(gif_, true);
    std::array<GifColorType, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    const bool described = map && EGifPutScreenDesc(gif_, kWidth, kHeight, 4, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    // The application extension that makes viewers loop for ever.
    static const GifByteType kLoopName[] = "NETSCAPE2.0";
    static const GifByteType kLoopForEver[] = {1, 0, 0};
    if (!described || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_, 11, kLoopName) != GIF_OK ||
        EGifPutExtensionBlock(gif_, 3, kLoopForEver) != GIF_OK ||
        EGifPutExtensionTrailer(gif_) != GIF_OK) {
        fail(gifError(gif_->Error));
        return false;
    }
    shown_.assign(kPixels, 0);
    line_.resize(kWidth);
    return true;
}

// Writes the pending frame: the first one whole, every later one as the box
// of pixels that changed, the unchanged ones in it transparent (a colour that
// none of the changed pixels has stands for them), drawn over the frame
// before it.
void GifRecorder::writePending() {
    if (!error_.empty()) return;
    errno = 0;
    const bool first = written_ == 0;
    Box box{kWidth, kHeight, -1, -1};
    std::array<bool, 16> used{};
    if (first) {
        box = {0, 0, kWidth - 1, kHeight - 1};
    } else {
        for (int y = 0; y < kHeight; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * kWidth;
            const std::uint8_t* a = shown_.data() + row;
            const std::uint8_t* b = pending_.data() + row;
            if (std::equal(a, a + kWidth, b)) continue;
            for (int x = 0; x < kWidth; ++x) {
                if (a[x] == b[x]) continue;
                used[b[x] & 0x0F] = true;
                box = {std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x),
                       std::max(box.y2, y)};
            }
        }
        if (box.x2 < 0) box = {0, 0, 0, 0};  // nothing changed: one pixel, as it is
    }
    int transparent = NO_TRANSPARENT_COLOR;
    if (!first) {
        const auto unused = std::find(used.begin(), used.end(), false);
        if (unused != used.end()) transparent = static_cast<int>(unused - used.begin());
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = pendingDelay_;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    const int w = box.x2 - box.x1 + 1;
    const int h = box.y2 - box.y1 + 1;
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                               extension) == GIF_OK &&
              EGifPutImageDesc(gif_, box.x1, box.y1, w, h, false, nullptr) == GIF_OK;
    for (int y = box.y1; ok && y <= box.y2; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * kWidth;
        const std::uint8_t* a = shown_.data() + row;
        const std::uint8_t* b = pending_.data() + row;
        for (int x = box.x1; x <= box.x2; ++x) {
            const bool keep = transparent != NO_TRANSPARENT_COLOR && a[x] == b[x];
            line_[static_cast<std::size_t>(x - box.x1)] =
                static_cast<GifPixelType>(keep ? transparent : (b[x] & 0x0F));
        }
        ok = EGifPutLine(gif_, line_.data(), w) == GIF_OK;
        std::copy(b + box.x1, b + box.x2 + 1, shown_.begin() + static_cast<std::ptrdiff_t>(row) +
                                                  box.x1);
    }
    if (!ok) fail(gifError(gif_->Error));
    ++written_;
}

std::string GifRecorder::finish() {
    if (frames_ == 0 && error_.empty())
        return "no graph screen was shown, so the GIF " + path_.string() + " was not written";
    writePending();
    if (error_.empty()) {
        int code = 0;
        errno = 0;
        const int closed = EGifCloseFile(gif_, &code);
        gif_ = nullptr;
        if (closed != GIF_OK) fail(gifError(code));
    }
    if (error_.empty()) {
        std::error_code ec;
        std::filesystem::rename(partPath_, path_, ec);
        if (ec)
            fail(ec.message());
        else
            partPath_.clear();
    }
    discard();
    return error_;
}

void GifRecorder::fail(const std::string& what) {
    if (error_.empty())
        error_ = "the GIF " + path_.string() + " could not be written completely: " + what;
    discard();
}

void GifRecorder::discard() {
    if (gif_) {
        int code = 0;
        EGifCloseFile(gif_, &code);
        gif_ = nullptr;
    }
    if (!partPath_.empty()) {
        std::error_code ec;
        std::filesystem::remove(partPath_, ec);
        partPath_.clear();
    }
}

}  // namespace ondaviva
