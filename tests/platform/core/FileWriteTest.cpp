/*
 * Tests that writeFileAtomically either replaces a file completely or leaves the earlier one as it
 * was, with an error naming the target and the reason. One file is written first, then each case
 * fails in its own way and the folder is checked for the old contents and for leftovers.
 * FullDiskAfter provokes the write failure by lowering the process's file size limit for as long
 * as it lives.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/FileWrite.h"

using namespace morva;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A file size limit stands in for a full disk: writes past it fail as on one.
struct FullDiskAfter {
    explicit FullDiskAfter(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ kills the process. Once it is ignored, a write past the limit returns
        // an error that the code under test can report.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDiskAfter() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    rlimit saved{};
    void (*oldHandler)(int) = nullptr;
};

} // namespace

TEST(FileWrite, AFailedWriteKeepsTheEarlierFileAndLeavesNothingElse) {
    const fs::path dir = fs::temp_directory_path() / ("morva-write-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "shot.png";
    writeFileAtomically(file, "earlier picture");
    ASSERT_EQ(readAll(file), "earlier picture");

    struct Case {
        const char* name;
        fs::path target;
        rlim_t diskRoom; // 0: as much as there is
        const char* reason;
    };
    const Case cases[] = {
        {"missing folder", dir / "no" / "shot.png", 0, "No such file or directory"},
        {"disk full", file, 4096, "cannot be written"},
    };
    // 64 KiB is well past the 4096-byte limit of the second case.
    const std::string big(64 * 1024, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        {
            // The inner scope lifts the limit before the checks run, so it cannot affect files
            // that the test run itself writes.
            std::optional<FullDiskAfter> full;
            if (c.diskRoom) full.emplace(c.diskRoom);
            try {
                writeFileAtomically(c.target, big);
            } catch (const FileWriteError& e) {
                message = e.what();
            }
        }
        EXPECT_NE(message.find(c.target.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(readAll(file), "earlier picture");
        // The one entry allowed is shot.png; a half-written temporary file or a newly made "no"
        // folder would raise the count.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file left";
    }
    writeFileAtomically(file, big);
    EXPECT_EQ(readAll(file), big);
    fs::remove_all(dir);
}
