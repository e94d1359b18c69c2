/*
 * Saves a buffer by open, a write loop, fsync, close and rename, in that order; a step failing
 * after the open removes the temporary file and throws.
 */
#include "platform/core/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace morva {

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const FileWriteSection writing;
    // Same folder as the target, since rename cannot cross file systems; the process id keeps two
    // processes off one temporary.
    const std::filesystem::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
    auto fail = [&](const std::string& what, int err, int fd) {
        // The error number came by value, so close and unlink cannot overwrite it.
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw FileWriteError(file.string() + ": " + what + ": " +
                             std::error_code(err, std::generic_category()).message());
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int err = errno;
        throw FileWriteError(file.string() +
                             ": cannot be written: " + std::error_code(err, std::generic_category()).message());
    }
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot be written", errno, fd);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) fail("cannot be written", errno, fd);
    // Passes -1 because the descriptor must not be closed twice.
    if (::close(fd) != 0) fail("cannot be written", errno, -1);
    if (::rename(temp.c_str(), file.c_str()) != 0) fail("cannot be put in place", errno, -1);
}

} // namespace morva
