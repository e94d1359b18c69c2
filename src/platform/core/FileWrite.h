#pragma once
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace morva {

// Writes bytes to file all or nothing: into a temporary file next to it,
// flushed to the disk, then renamed over it. A full disk or a missing folder
// leaves any earlier file as it was and throws FileWriteError naming the file.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Files being written at this moment. The program ends on a signal only when
// none is (or after a grace time), so a stop leaves no half-written file.
inline std::atomic<int> filesBeingWritten{0};
struct FileWriteSection {
    FileWriteSection() { ++filesBeingWritten; }
    ~FileWriteSection() { --filesBeingWritten; }
    FileWriteSection(const FileWriteSection&) = delete;
    FileWriteSection& operator=(const FileWriteSection&) = delete;
};

} // namespace morva
