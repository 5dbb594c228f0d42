#include "platform/headless/gif_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/devices/theme.h"
#include "platform/devices/surface.h"
#include "platform/headless/gif_library.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

constexpr int kWidth = Surface::kWidth;
constexpr int kHeight = Surface::kHeight;
constexpr std::size_t kPixels = static_cast<std::size_t>(kWidth) * kHeight;
constexpr int kMaxDelay = 65535;        // hundredths of a second in one frame
constexpr unsigned kMaxWorkers = 8;     // threads that compress frames
constexpr std::size_t kQueuedPerWorker = 4;

using Box = GifRecorder::Box;

// giflib's functions; GifRecorder::open has made sure it is loaded.
const GifLibrary& giflib() { return *openGifLibrary().value(); }

// One frame to compress: the box it stores, what the box showed before and
// what it shows now (row by row, box-sized).
struct FrameJob {
    Box box{};
    bool whole = false;  // the first frame: every pixel, no transparency
    int delay = 0;
    std::vector<std::uint8_t> before, after;
};

std::string gifError(int code, int savedErrno) {
    const char* text = giflib().GifErrorString(code);
    std::string out = text ? text : "unknown error";
    if (savedErrno != 0) out += std::string(" (") + std::strerror(savedErrno) + ")";
    return out;
}

// The 16 colours, as the file's one colour table.
struct ColourTable {
    ColourTable() {
        std::array<GifColorType, 16> colours{};
        for (std::size_t i = 0; i < colours.size(); ++i)
            colours[i] = {currentPalette()[i].r, currentPalette()[i].g, currentPalette()[i].b};
        map = giflib().GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    }
    ~ColourTable() { giflib().GifFreeMapObject(map); }
    ColourTable(const ColourTable&) = delete;
    ColourTable& operator=(const ColourTable&) = delete;
    ColorMapObject* map = nullptr;
};

int appendToMemory(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

int writeToFile(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* file = static_cast<OutputFile*>(gif->UserData);
    return file->write({reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)}) ? count : 0;
}

bool sameEight(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// Compresses one frame with the GIF library, in a stream of its own in
// memory: the bytes between that stream's screen description and its
// trailer are the frame's graphic control and image, as the file takes
// them. The pixels that did not change are transparent, shown by a colour
// that none of the changed pixels has (without one, every pixel is stored).
GifRecorder::Encoded encodeFrame(const FrameJob& job) {
    std::vector<std::uint8_t> stream;
    int code = 0;
    GifFileType* gif = giflib().EGifOpen(&stream, appendToMemory, &code);
    if (!gif) return {{}, Failed{gifError(code, 0)}};
    const std::size_t count = job.after.size();
    const std::uint8_t* before = job.before.data();
    const std::uint8_t* after = job.after.data();
    unsigned used = 0;  // bit c: a changed pixel has colour c
    // Most pixels did not change: they are compared eight at a time.
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        if (!sameEight(before + i, after + i))
            for (std::size_t k = i; k < i + 8; ++k)
                if (before[k] != after[k]) used |= 1u << (after[k] & 0x0F);
    for (; i < count; ++i)
        if (before[i] != after[i]) used |= 1u << (after[i] & 0x0F);
    int transparent = NO_TRANSPARENT_COLOR;
    if (!job.whole && used != 0xFFFFu) transparent = std::countr_one(used);
    std::unique_ptr<GifPixelType[]> raster(new GifPixelType[count]);
    if (transparent == NO_TRANSPARENT_COLOR) {
        for (std::size_t k = 0; k < count; ++k) raster[k] = after[k] & 0x0F;
    } else {
        const auto t = static_cast<GifPixelType>(transparent);
        std::size_t k = 0;
        for (; k + 8 <= count; k += 8) {
            if (sameEight(before + k, after + k)) {
                std::fill_n(raster.get() + k, 8, t);
                continue;
            }
            for (std::size_t j = k; j < k + 8; ++j)
                raster[j] = before[j] == after[j] ? t : static_cast<GifPixelType>(after[j] & 0x0F);
        }
        for (; k < count; ++k)
            raster[k] = before[k] == after[k] ? t : static_cast<GifPixelType>(after[k] & 0x0F);
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = job.delay;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const std::size_t length = giflib().EGifGCBToExtension(&control, extension);

    ColourTable table;
    giflib().EGifSetGifVersion(gif, true);
    bool ok = table.map && giflib().EGifPutScreenDesc(gif, kWidth, kHeight, 4, 0, table.map) == GIF_OK;
    const std::size_t start = stream.size();
    ok = ok && giflib().EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                                extension) == GIF_OK;
    ok = ok && giflib().EGifPutImageDesc(gif, job.box.x1, job.box.y1, job.box.width(), job.box.height(),
                                false, nullptr) == GIF_OK;
    // The image's last line also sends out what the compressor still held.
    ok = ok && giflib().EGifPutLine(gif, raster.get(), static_cast<int>(count)) == GIF_OK;
    const std::string error = ok ? std::string() : gifError(gif->Error, 0);
    const std::size_t end = stream.size();
    giflib().EGifCloseFile(gif, &code);
    if (!ok) return {{}, Failed{error}};
    return {std::vector<std::uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(start),
                                      stream.begin() + static_cast<std::ptrdiff_t>(end)),
            {}};
}

// The box of pixels that differ between two pictures.
Box changedBox(const std::uint8_t* a, const std::uint8_t* b) {
    Box box{kWidth, kHeight, -1, -1};
    for (int y = 0; y < kHeight; ++y) {
        const std::uint8_t* ra = a + static_cast<std::size_t>(y) * kWidth;
        const std::uint8_t* rb = b + static_cast<std::size_t>(y) * kWidth;
        if (std::memcmp(ra, rb, kWidth) == 0) continue;
        int first = static_cast<int>(std::mismatch(ra, ra + kWidth, rb).first - ra);
        int last = kWidth - 1;
        while (ra[last] == rb[last]) --last;
        box = {std::min(box.x1, first), std::min(box.y1, y), std::max(box.x2, last),
               std::max(box.y2, y)};
    }
    return box;
}

void copyBox(const std::vector<std::uint8_t>& picture, const Box& box,
             std::vector<std::uint8_t>& out) {
    out.resize(static_cast<std::size_t>(box.width()) * box.height());
    auto to = out.begin();
    for (int y = box.y1; y <= box.y2; ++y) {
        const auto from = picture.begin() + static_cast<std::ptrdiff_t>(y) * kWidth + box.x1;
        to = std::copy(from, from + box.width(), to);
    }
}

}  // namespace

// A few threads that compress frames in the order they were given.
class GifRecorder::Workers {
public:
    explicit Workers(unsigned count) {
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    std::size_t size() const { return threads_.size(); }

    std::future<Encoded> submit(FrameJob job) {
        std::packaged_task<Encoded()> task(
            [job = std::move(job)] { return encodeFrame(job); });
        std::future<Encoded> result = task.get_future();
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
        return result;
    }

private:
    void serve() {
        for (;;) {
            std::packaged_task<Encoded()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
                if (tasks_.empty()) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Encoded()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

Result<GifDelay> parseGifDelay(const std::string& ms) {
    GifDelay out;
    int value = 0;
    const char* end = ms.data() + ms.size();
    const auto [stop, ec] = std::from_chars(ms.data(), end, value);
    if (ms.empty() || ec != std::errc() || stop != end || value < 1 || value > kMaxGifDelayMs) {
        return Failed{trf("--gif-delay wants a whole number of milliseconds from 1 to %d, not %s",
                          {std::to_string(kMaxGifDelayMs), ms})};
    }
    out.centiseconds = std::max(1, (value + 5) / 10);
    if (out.centiseconds * 10 != value)
        out.note = trf("a GIF stores its delays in hundredths of a second: --gif-delay %s becomes %d ms",
                       {ms, std::to_string(out.centiseconds * 10)});
    return out;
}

GifRecorder::GifRecorder(std::filesystem::path path, int delayCentiseconds)
    : path_(std::move(path)), delay_(std::clamp(delayCentiseconds, 1, kMaxDelay)) {}

GifRecorder::~GifRecorder() {
    discard();
}

void GifRecorder::addFrame(const std::uint8_t* pixels) {
    if (!error_.empty()) return;
    if (frames_ > 0) {
        const Box change = changedBox(pending_.data(), pixels);
        // The same picture again: the frame on show stays longer. A GIF
        // frame lasts at most kMaxDelay; beyond that an empty frame follows.
        if (change.x2 < change.x1 && pendingDelay_ + delay_ <= kMaxDelay) {
            pendingDelay_ += delay_;
            return;
        }
        queuePending();
        nextBox_ = change;
        // The new picture differs from the one before only in that box.
        for (int y = change.y1; y <= change.y2; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * kWidth;
            std::copy(pixels + row + change.x1, pixels + row + change.x2 + 1,
                      pending_.begin() + static_cast<std::ptrdiff_t>(row) + change.x1);
        }
    } else {
        if (!open()) return;
        nextBox_ = {0, 0, kWidth - 1, kHeight - 1};
        pending_.assign(pixels, pixels + kPixels);
    }
    pendingDelay_ = delay_;
    ++frames_;
}

bool GifRecorder::open() {
    if (const Result<const GifLibrary*> library = openGifLibrary(); !library.ok()) {
        fail(library.reason());
        return false;
    }
    if (const Status opened = file_.open(path_); !opened) {
        fail(opened.reason());
        return false;
    }
    int code = 0;
    gif_ = giflib().EGifOpen(&file_, writeToFile, &code);
    if (!gif_) {
        fail(gifError(code, 0));
        return false;
    }
    giflib().EGifSetGifVersion(gif_, true);
    ColourTable table;
    // The application extension that makes viewers loop for ever.
    static const GifByteType kLoopName[] = "NETSCAPE2.0";
    static const GifByteType kLoopForEver[] = {1, 0, 0};
    errno = 0;
    if (!table.map || giflib().EGifPutScreenDesc(gif_, kWidth, kHeight, 4, 0, table.map) != GIF_OK ||
        giflib().EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        giflib().EGifPutExtensionBlock(gif_, 11, kLoopName) != GIF_OK ||
        giflib().EGifPutExtensionBlock(gif_, 3, kLoopForEver) != GIF_OK ||
        giflib().EGifPutExtensionTrailer(gif_) != GIF_OK) {
        fail(file_.status() ? gifError(gif_->Error, errno) : file_.status().reason());
        return false;
    }
    shown_.assign(kPixels, 0);
    const unsigned cores = std::thread::hardware_concurrency();
    workers_ = std::make_unique<Workers>(std::clamp(cores, 1u, kMaxWorkers));
    return true;
}

// Hands the pending frame to the workers: the first one whole, every later
// one as the box of pixels that changed, drawn over the frame before it.
void GifRecorder::queuePending() {
    if (!error_.empty()) return;
    FrameJob job;
    job.whole = queued_ == 0;
    job.delay = pendingDelay_;
    job.box = nextBox_;
    if (job.box.x2 < job.box.x1) job.box = {0, 0, 0, 0};  // nothing changed: one pixel
    copyBox(shown_, job.box, job.before);
    copyBox(pending_, job.box, job.after);
    for (int y = job.box.y1; y <= job.box.y2; ++y) {
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * kWidth;
        std::copy(pending_.begin() + row + job.box.x1, pending_.begin() + row + job.box.x2 + 1,
                  shown_.begin() + row + job.box.x1);
    }
    inFlight_.push_back(workers_->submit(std::move(job)));
    ++queued_;
    writeDone(kQueuedPerWorker * workers_->size());
}

// Writes the frames that are done, in order, and waits for the oldest ones
// while more than keep are still being compressed.
void GifRecorder::writeDone(std::size_t keep) {
    while (!inFlight_.empty()) {
        auto& oldest = inFlight_.front();
        const bool ready =
            oldest.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!ready && inFlight_.size() <= keep) return;
        const Encoded frame = oldest.get();
        inFlight_.pop_front();
        if (!error_.empty()) continue;
        if (!frame.compressed) {
            fail(frame.compressed.reason());
            continue;
        }
        if (!file_.write({reinterpret_cast<const char*>(frame.bytes.data()), frame.bytes.size()}))
            fail(file_.status().reason());
    }
}

Status GifRecorder::finish() {
    if (frames_ == 0 && error_.empty())
        return Failed{trf("no graph screen was shown, so the GIF %s was not written", {path_.string()})};
    queuePending();
    writeDone(0);
    if (error_.empty()) {
        int code = 0;
        errno = 0;
        const int closed = giflib().EGifCloseFile(gif_, &code);  // the trailer
        gif_ = nullptr;
        if (closed != GIF_OK) fail(file_.status() ? gifError(code, errno) : file_.status().reason());
    }
    // Synced and named only when whole.
    if (error_.empty())
        if (const Status committed = file_.commit(); !committed) fail(committed.reason());
    discard();
    if (!error_.empty()) return Failed{error_};
    return {};
}

void GifRecorder::fail(const std::string& what) {
    if (error_.empty())
        error_ = trf("the GIF %s could not be written completely: %s", {path_.string(), what});
}

void GifRecorder::discard() {
    for (auto& f : inFlight_) f.wait();
    inFlight_.clear();
    workers_.reset();
    if (gif_) {
        int code = 0;
        giflib().EGifCloseFile(gif_, &code);
        gif_ = nullptr;
    }
    file_.abandon();
}

}  // namespace ondaviva
