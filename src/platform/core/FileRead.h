#pragma once
// Reading a whole file that came from outside the program (a scene, an
// include, a script, the settings, an asset). Only regular files are read:
// a FIFO would block for ever and a device such as /dev/zero never ends.
// Header-only so that the settings store, which the core links against,
// uses the same reader.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace morva {

class FileReadError : public std::runtime_error {
public:
    FileReadError(const std::filesystem::path& file, std::string reason, bool missing)
        : std::runtime_error(file.string() + ": " + reason), reason_(std::move(reason)), missing_(missing) {}
    // What is wrong, without the file name.
    const std::string& reason() const { return reason_; }
    // The file (or a folder on its way) does not exist.
    bool missing() const { return missing_; }

private:
    std::string reason_;
    bool missing_;
};

// "64 MiB", "1 MiB", "4096 bytes": limits as a person reads them.
inline std::string byteCountText(std::size_t n) {
    if (n >= (1u << 20) && n % (1u << 20) == 0) return std::to_string(n >> 20) + " MiB";
    return std::to_string(n) + " bytes";
}

// The whole content of a regular file of at most maxBytes. Throws
// FileReadError naming the file for anything else: missing, unreadable, a
// folder, a FIFO, a device, or too large.
inline std::string readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    auto failure = [&](const std::string& why, int err) {
        const bool missing = err == ENOENT || err == ENOTDIR;
        return FileReadError(file, err ? why + ": " + std::error_code(err, std::generic_category()).message() : why,
                             missing);
    };
    // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        throw failure(err == ENOENT || err == ENOTDIR ? "no such file" : "cannot be opened", err);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw failure("cannot be read", errno);
    if (S_ISDIR(st.st_mode)) throw failure("is a folder, not a regular file", 0);
    if (!S_ISREG(st.st_mode))
        throw failure(S_ISFIFO(st.st_mode) ? "is a pipe, not a regular file" : "is a device, not a regular file", 0);
    auto tooLarge = [&] { return failure("larger than the " + byteCountText(maxBytes) + " a file may have here", 0); };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) throw tooLarge();
    // Regular files do not block; reading normally again keeps short reads rare.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
        // One byte of room past the size seen: a file that grew is noticed.
        if (got == text.size()) text.resize(std::min(maxBytes + 1, got + (got >> 1) + 4096));
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw failure("cannot be read", errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > maxBytes) throw tooLarge();
    }
    text.resize(got);
    return text;
}

} // namespace morva
