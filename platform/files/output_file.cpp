#include "platform/files/output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/text/language.h"

namespace ondaviva {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStandardOutput = "/dev/stdout";
constexpr const char* kNull = "/dev/null";
// Room left in a file name for the dot, the random part and ".tmp".
constexpr std::size_t kKeptNameBytes = 200;
constexpr int kNameTries = 100;

std::string randomName() {
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[12];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Without the kernel's random source (never on a current system) the
    // address of a stack byte and the time still differ from run to run;
    // the exclusive creation keeps it safe either way.
    if (got < sizeof bytes) {
        unsigned long long seed = reinterpret_cast<unsigned long long>(&got) ^
                                  static_cast<unsigned long long>(::time(nullptr)) ^
                                  (static_cast<unsigned long long>(::getpid()) << 32);
        for (auto& b : bytes) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            b = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string name;
    for (const unsigned char b : bytes) name += kDigits[b % (sizeof kDigits - 1)];
    return name;
}

TemporaryNames g_names = randomName;

// 0666 less the umask, read once (umask can only be read by setting it).
unsigned newFileMode() {
    static const unsigned mode = [] {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return 0666u & ~static_cast<unsigned>(mask);
    }();
    return mode;
}

bool isStream(const fs::path& path) {
    return path == kStandardOutput || path == kNull;
}

// What stands at a name that is not a regular file (link: through a link).
std::string kindOf(mode_t mode, bool link) {
    if (S_ISDIR(mode)) return link ? tr("it is a link to a folder") : tr("it is a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return link ? tr("it is a link to a device") : tr("it is a device");
    if (S_ISFIFO(mode)) return link ? tr("it is a link to a FIFO") : tr("it is a FIFO");
    if (S_ISSOCK(mode)) return link ? tr("it is a link to a socket") : tr("it is a socket");
    return tr("it is not a regular file");
}

// The file a name that can be written stands for (a link followed to its
// file), or why it cannot be written.
Result<fs::path> writableFileAt(const fs::path& path) {
    auto refused = [](std::string why) { return Failed{std::move(why)}; };
    fs::path target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            struct stat to {};
            if (::stat(path.c_str(), &to) != 0)
                return refused(errno == ENOENT ? tr("it is a link to nothing") : std::strerror(errno));
            if (!S_ISREG(to.st_mode)) return refused(kindOf(to.st_mode, true));
            char* resolved = ::realpath(path.c_str(), nullptr);
            if (!resolved) return refused(std::strerror(errno));
            target = resolved;
            std::free(resolved);
        } else if (!S_ISREG(st.st_mode)) {
            return refused(kindOf(st.st_mode, false));
        }
    } else if (errno != ENOENT) {
        return refused(std::strerror(errno));
    }
    if (target.filename().empty()) return refused(tr("it is a folder"));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) return refused(tr("no such folder"));
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return refused(std::strerror(errno));
    return target;
}

}  // namespace

void useTemporaryNames(TemporaryNames names) {
    g_names = names ? names : randomName;
}

Status checkWritable(const fs::path& path) {
    if (isStream(path)) return {};
    if (const Result<fs::path> place = writableFileAt(path); !place) return Failed{place.reason()};
    return {};
}

OutputFile::~OutputFile() {
    abandon();
}

bool OutputFile::fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
}

Status OutputFile::status() const {
    if (error_.empty()) return {};
    return Failed{error_};
}

Status OutputFile::open(const fs::path& path, Replace replace, KeptLines* lines) {
    openFile(path, replace, lines);
    return status();
}

bool OutputFile::openFile(const fs::path& path, Replace replace, KeptLines* lines) {
    abandon();
    error_.clear();
    replace_ = replace;
    if (isStream(path)) {
        stream_ = true;
        target_ = path;
        fd_ = path == kNull ? ::open(kNull, O_WRONLY | O_CLOEXEC) : ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        if (fd_ < 0) return fail(std::strerror(errno));
        if (lines && slot_.reserve()) slot_.arm("", "", fd_, 0, lines);
        return true;
    }
    stream_ = false;
    Result<fs::path> place = writableFileAt(path);
    if (!place) {
        target_ = path;
        return fail(place.reason());
    }
    target_ = std::move(*place);
    struct stat st {};
    mode_ = ::stat(target_.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : newFileMode();
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path();
    std::string name = target_.filename().string();
    if (name.size() > kKeptNameBytes) name.resize(kKeptNameBytes);
    // Entered in the signals' table as it is created: no moment between.
    const bool entered = slot_.reserve();
    if (!entered && SignalSlot::ending()) return fail(std::strerror(EINTR));
    for (int attempt = 0; attempt < kNameTries && fd_ < 0; ++attempt) {
        temp_ = folder / ("." + name + "." + g_names() + ".tmp");
        // O_EXCL: a file, a link or anything else already there is never
        // opened, and a link is never followed.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int saved = errno;
        temp_.clear();
        if (entered) slot_.cancel();
        return fail(std::strerror(saved));
    }
    if (entered) slot_.arm(temp_.string(), target_.string(), fd_, mode_, lines);
    return true;
}

bool OutputFile::writeInChange(std::span<const char> bytes) {
    if (fd_ < 0) return fail(std::strerror(EBADF));
    if (!error_.empty()) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return fail(std::strerror(n < 0 ? errno : EIO));
        }
    }
    return true;
}

bool OutputFile::write(std::span<const char> bytes) {
    return writeInChange(bytes);
}

Status OutputFile::commit() {
    commitFile();
    return status();
}

bool OutputFile::commitFile() {
    if (fd_ < 0) return fail(std::strerror(EBADF));
    if (!error_.empty()) {
        abandon();
        return false;
    }
    // Synced outside the change: a signal meanwhile still finds the file in
    // the table (and the sync may take a while on a busy disk).
    bool ok = true;
    if (!stream_ && (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0 || ::fdatasync(fd_) != 0))
        ok = fail(std::strerror(errno));
    {
        SignalSlot::Change change(slot_);
        if (!change.owned()) return fail(std::strerror(EINTR));  // a signal ends the program
        if (ok && !stream_) {
            // The target may have changed since the file was opened.
            if (const Result<fs::path> now = writableFileAt(target_); !now)
                ok = fail(now.reason());
            else if (*now != target_)
                ok = fail(tr("it is now a link"));
        }
        if (ok && !stream_) {
            const int renamed =
                replace_ == Replace::never
                    ? ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE)
                    : ::rename(temp_.c_str(), target_.c_str());
            if (renamed != 0)
                ok = fail(replace_ == Replace::never && errno == EEXIST ? std::string(kExists) : std::strerror(errno));
        }
        if (!ok && !stream_) ::unlink(temp_.c_str());
        temp_.clear();
        change.release();
    }
    // A stream's last bytes may fail at its close; a file's were synced.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (stream_ && closed != 0 && ok) ok = fail(std::strerror(errno));
    return ok;
}

void OutputFile::abandon() {
    if (fd_ < 0) return;
    SignalSlot::Change change(slot_);
    if (!change.owned()) return;  // a signal's handler has it: the program ends
    ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    change.release();
}

Status writeFileSafely(const fs::path& path, std::string_view bytes, Replace replace) {
    OutputFile file;
    if (Status opened = file.open(path, replace); !opened) return opened;
    file.write({bytes.data(), bytes.size()});
    return file.commit();
}

}  // namespace ondaviva
