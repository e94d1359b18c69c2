// Writes that cannot be completed: the caller gets the one error message, the
// value in memory stays what the disk holds, and nothing is left half-done.
#include "platform/store/SettingsStore.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StoreTestSupport.h"

namespace morva {
namespace {

using namespace storetest;
using Json = nlohmann::json;

// Every StoreError carries this same text in what(). The varying cause, a path or a system
// message, is looked for in detail().
constexpr const char* kMessage = "Could not store preference value";

// Each check runs in its own child process and returns "" or what went wrong.
std::string expectStoreError(SettingsStore& store, const std::string& key, int value, const std::string& detailPart) {
    // StoreError is caught ahead of the general handler, so any other std::exception is reported
    // as the wrong type instead of passing as the expected failure.
    try {
        store.set(key, value);
    } catch (const StoreError& e) {
        if (std::string(e.what()) != kMessage) return std::string("wrong message: ") + e.what();
        if (e.detail().find(detailPart) == std::string::npos) return "detail lacks '" + detailPart + "': " + e.detail();
        return {};
    } catch (const std::exception& e) {
        return std::string("wrong exception: ") + e.what();
    }
    return "set did not throw";
}

// A folder that does not exist counts as having no leftovers, because listing it would throw. Only
// the first offending name is reported.
std::string expectNoTempFiles(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};
    for (const auto& name : entryNames(dir))
        if (name.find(".tmp-") != std::string::npos) return "temp file left behind: " + name;
    return {};
}

// Parsing runs with exceptions off, so a torn or missing file gives a discarded value and a
// message rather than a throw. The key must be present in the file, since operator[] on a const
// Json cannot add it.
std::string storedValueOnDisk(const fs::path& dir, const std::string& key, int expected) {
    const Json doc = Json::parse(readText(dir / "settings.json"), nullptr, false);
    if (doc.is_discarded()) return "file on disk no longer parses";
    if (doc["values"][key] != expected) return "file on disk holds " + doc["values"][key].dump();
    return {};
}

// The checks run in a forked child, where a failed gtest assertion would be recorded only in the
// child's copy of the test state. These macros therefore return the first failure as text from the
// enclosing function, which must return std::string. The expression is evaluated once.
#define CHECK_OK(expr)                              \
    do {                                            \
        if (std::string m_ = (expr); !m_.empty()) { \
            return m_;                              \
        }                                           \
    } while (false)
#define CHECK_THAT(cond)                                   \
    do {                                                   \
        if (!(cond)) return std::string("failed: " #cond); \
    } while (false)

// Covers both a changed key and a new one: after the failed sets the old value is still 2 and the
// new key is still absent, in memory and for a store opened afresh.
std::string folderNotWritable() {
    TempDir dir;
    SettingsStore store(dir.path());
    store.set("DiffData", 2);
    // Without write permission no entry can be created or renamed in the folder, yet the existing
    // file can still be opened and read, which the later checks need.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    CHECK_OK(expectStoreError(store, "DiffData", 3, dir.path().string()));
    CHECK_THAT(store.get("DiffData") == 2);
    CHECK_OK(expectStoreError(store, "NightMareOnOff", 1, "Permission denied"));
    CHECK_THAT(!store.has("NightMareOnOff"));
    CHECK_THAT(SettingsStore(dir.path()).get("DiffData") == 2);
    CHECK_OK(storedValueOnDisk(dir.path(), "DiffData", 2));
    CHECK_OK(expectNoTempFiles(dir.path()));
    return {};
}

// The first value has to be stored before the limit is set, so that there is a good file for the
// failed write to leave alone.
std::string diskFull() {
    TempDir dir;
    SettingsStore store(dir.path());
    store.set("slideData", 150);
    // Files may not grow past a few bytes from here on: every write runs out of room.
    ::signal(SIGXFSZ, SIG_IGN);
    // Even the most compact document for this key, {"version":1,"values":{"slideData":90}}, takes
    // 39 characters, so 16 bytes always cut it off. With SIGXFSZ ignored the write returns an
    // error instead of killing the process. The hard limit drops too, and an ordinary process
    // cannot raise it again, so this belongs in a child.
    rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string(kSkipPrefix) + "cannot limit file size";
    CHECK_OK(expectStoreError(store, "slideData", 90, "cannot write"));
    CHECK_THAT(store.get("slideData") == 150);
    CHECK_OK(storedValueOnDisk(dir.path(), "slideData", 150));
    CHECK_OK(expectNoTempFiles(dir.path()));
    return {};
}

std::string renameFails() {
    TempDir dir;
    SettingsStore store(dir.path());
    store.set("teddyInPlace", 1);
    // Something that cannot be replaced now sits where the file was.
    fs::remove(dir.path() / "settings.json");
    // A rename cannot put a plain file over a folder, so the set gets as far as the replacement
    // and fails there. The value in memory must then stay 1.
    fs::create_directory(dir.path() / "settings.json");
    writeText(dir.path() / "settings.json" / "x", "x");
    CHECK_OK(expectStoreError(store, "teddyInPlace", 0, "cannot replace"));
    CHECK_THAT(store.get("teddyInPlace") == 1);
    CHECK_OK(expectNoTempFiles(dir.path()));
    return {};
}

// The parent of the wanted folder is a plain file, so the folder can never be made. Opening the
// store still succeeds with no values, and the error is raised by the first set.
std::string folderCannotBeCreated() {
    TempDir dir;
    writeText(dir.path() / "plainfile", "");
    SettingsStore store(dir.path() / "plainfile" / "morva");
    CHECK_THAT(store.values().empty());
    CHECK_OK(expectStoreError(store, "GDPRoption", 1, "cannot create folder"));
    CHECK_THAT(!store.has("GDPRoption"));
    return {};
}

std::string damagedFileThatCannotBeMovedAside() {
    TempDir dir;
    const std::string broken = "{\"version\":1,\"values\":{\"DiffData\":";
    writeText(dir.path() / "settings.json", broken);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    SettingsStore store(dir.path());
    CHECK_THAT(!store.damagedCopy().has_value());
    CHECK_THAT(store.get("DiffData") == 0);
    // Writing now would replace the damaged file, so the store refuses.
    fs::permissions(dir.path(), fs::perms::owner_all);
    CHECK_OK(expectStoreError(store, "DiffData", 1, "could not be moved aside"));
    CHECK_THAT(readText(dir.path() / "settings.json") == broken);
    CHECK_THAT(store.get("DiffData") == 0);
    return {};
}

TEST(SettingsStoreFailure, FailedWritesRaiseAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<std::string()> check;
        bool unprivileged; // relies on folder permissions, which root ignores
    };
    const std::vector<Case> cases = {
        {"folder not writable", folderNotWritable, true},
        {"disk full", diskFull, false},
        {"rename fails", renameFails, false},
        {"folder cannot be created", folderCannotBeCreated, false},
        {"damaged file cannot be moved aside", damagedFileThatCannotBeMovedAside, true},
    };
    // The child inherits the redirected stderr, so capturing here also swallows what the store
    // prints there. A skipped row is only printed, because GTEST_SKIP would return from the test
    // and drop the remaining rows.
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const std::string message = runInChild(c.check, c.unprivileged);
        testing::internal::GetCapturedStderr();
        if (message.rfind(kSkipPrefix, 0) == 0) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << message << "\n";
            continue;
        }
        EXPECT_EQ(message, "") << c.name;
    }
}

TEST(SettingsStoreFailure, DamagedFileThatCannotBeMovedAsideIsReportedOnStderr) {
    testing::internal::CaptureStderr();
    const std::string message = runInChild(
        [] {
            // The folder belongs to the lambda, so it is removed when the lambda returns. The
            // child leaves through _exit, which runs no destructors of its own.
            TempDir dir;
            writeText(dir.path() / "settings.json", "nonsense");
            fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
            SettingsStore store(dir.path());
            return std::string();
        },
        true);
    const std::string err = testing::internal::GetCapturedStderr();
    if (message.rfind(kSkipPrefix, 0) == 0) GTEST_SKIP() << message;
    ASSERT_EQ(message, "");
    EXPECT_EQ(countLines(err), 1u) << err;
    EXPECT_NE(err.find("could not be moved aside"), std::string::npos) << err;
    EXPECT_NE(err.find("settings.json"), std::string::npos) << err;
}

} // namespace
} // namespace morva
