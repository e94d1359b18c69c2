/*
 * Replaces a file so that its path shows either the old content or the complete new one: the bytes
 * go to a sibling temporary file, renamed only after a successful close.
 */
#include "assetgen/FileOut.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace morva::assetgen {

void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("Cannot write " + tmp.string() + ": " + std::strerror(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes buffered bytes, so a late write error shows before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            throw std::runtime_error("Cannot write " + tmp.string() + ": write failed");
        }
    }
    std::error_code ec;
    // The non-throwing form leaves room to delete the temporary first.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        throw std::runtime_error("Cannot move " + tmp.string() + " to " + path.string() + ": " + ec.message());
    }
}

} // namespace morva::assetgen
