#include "platform/files/line_file.h"

#include <cstring>
#include <span>

namespace ondaviva {

LineFile::LineFile() : buffer_(new char[kBufferBytes]) {
    kept_.buffer = buffer_.get();
}

LineFile::~LineFile() = default;

Status LineFile::open(const std::filesystem::path& path) {
    used_ = 0;
    written_ = 0;
    failed_ = false;
    kept_.whole.store(0);
    kept_.lastLineEnd.store(0);
    return file_.open(path, Replace::existing, &kept_);
}

// Writes the buffer out and empties it, with no signal in between: a
// handler either finds the lines in the buffer or in the file, never both.
bool LineFile::flush() {
    if (used_ == 0) return !failed_;
    SignalSlot::Change change = file_.change();
    if (!change.owned()) return false;
    const std::size_t whole = kept_.whole.load(std::memory_order_relaxed);
    if (!file_.writeInChange({buffer_.get(), used_})) failed_ = true;
    if (whole > 0) kept_.lastLineEnd.store(written_ + static_cast<long long>(whole));
    written_ += static_cast<long long>(used_);
    used_ = 0;
    kept_.whole.store(0, std::memory_order_release);
    return !failed_;
}

bool LineFile::append(const char* s, std::size_t n) {
    if (failed_ || !file_.isOpen()) return false;
    if (n == 0) return true;
    if (used_ + n > kBufferBytes && !flush()) return false;
    if (n > kBufferBytes) {
        // A line longer than the buffer goes straight to the file.
        SignalSlot::Change change = file_.change();
        if (!change.owned()) return false;
        if (!file_.writeInChange({s, n})) {
            failed_ = true;
            return false;
        }
        if (s[n - 1] == '\n') kept_.lastLineEnd.store(written_ + static_cast<long long>(n));
        written_ += static_cast<long long>(n);
        return true;
    }
    std::memcpy(buffer_.get() + used_, s, n);
    used_ += n;
    // The buffer's whole lines, as a signal's handler may write them: a
    // write that ends with a line end ends them (the trace writes each
    // line's end on its own; its texts hold no raw line end).
    if (s[n - 1] == '\n') kept_.whole.store(used_, std::memory_order_release);
    return true;
}

LineFile::int_type LineFile::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return append(&ch, 1) ? c : traits_type::eof();
}

std::streamsize LineFile::xsputn(const char* s, std::streamsize n) {
    return append(s, static_cast<std::size_t>(n)) ? n : 0;
}

Status LineFile::commit() {
    if (!flush()) {
        file_.abandon();
        const Status written = file_.status();
        return Failed{written ? std::string(std::strerror(EINTR)) : written.reason()};
    }
    return file_.commit();
}

}  // namespace ondaviva
