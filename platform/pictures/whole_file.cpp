#include "platform/pictures/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ondaviva {

WholeFileResult writeWholeFile(const std::filesystem::path& path, std::span<const char> bytes) {
    using Status = WholeFileResult::Status;
    // The same opening as fopen's "w", without its truncation.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return {Status::cannotOpen, errno};
    std::size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            error = n < 0 ? errno : EIO;
            break;
        }
    }
    // What is left of a longer earlier content goes. Only a regular file has
    // a length to cut (a device or a pipe is written as it is).
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        if (error == 0) error = errno;
    } else if (S_ISREG(st.st_mode) && st.st_size > static_cast<off_t>(done) &&
               ::ftruncate(fd, static_cast<off_t>(done)) != 0 && error == 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    return {error == 0 ? Status::written : Status::cannotWrite, error};
}

}  // namespace ondaviva
