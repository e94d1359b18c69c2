/*
 * Checks the store through its public calls and through the file it leaves on disk. Tests that
 * touch files work in a scratch folder of their own, and many open a second store on that folder
 * to prove that a value reached the disk and not just memory. Where a file is damaged or of the
 * wrong kind, the test plants it first, captures stderr while the store is constructed, and then
 * looks at the kept copy and the printed line. Loading, moving aside and clearing of leftovers all
 * happen in the constructor, so what a test plants must be there before the store is opened.
 */
#include "platform/store/SettingsStore.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StoreTestSupport.h"

namespace morva {
namespace {

using namespace storetest;
using Json = nlohmann::json;

fs::path settingsFile(const TempDir& dir) { return dir.path() / "settings.json"; }

// Returns 0 when the file cannot be examined, so callers must rule out 0 before comparing. A file
// that was replaced shows another inode, while one left alone keeps its own.
ino_t inodeOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    return st.st_ino;
}

TEST(SettingsStore, MissingKeysReadAsZeroOrTheFallback) {
    TempDir dir;
    SettingsStore store(dir.path());
    EXPECT_EQ(store.get("DiffData"), 0);
    EXPECT_EQ(store.get("show_rate_dialog", 1), 1);
    // The fallback is only handed back, not stored, which is why has() still says false below.
    EXPECT_EQ(store.get("slideData", -7), -7);
    EXPECT_FALSE(store.has("DiffData"));
    // Opening writes nothing; only a set does.
    EXPECT_FALSE(fs::exists(settingsFile(dir)));
}

TEST(SettingsStore, SetValuesReadBackExactly) {
    struct Case {
        std::string key;
        int value;
    };
    // The keys include text that JSON must escape (quote, backslash, newline, tab) and text
    // outside ASCII. The last key is exactly as long as allowed; one character more is refused in
    // BadKeysAreRejected.
    const std::vector<Case> cases = {
        {"DiffData", 3},
        {"slideData", 150},
        {"zero", 0},
        {"negative", -1},
        {"largest", INT_MAX},
        {"smallest", INT_MIN},
        {"mörk skog", 12},
        {"quote\" back\\slash\nnewline\ttab", 7},
        {std::string(SettingsStore::kMaxKeyLength, 'k'), 42},
    };
    TempDir dir;
    SettingsStore store(dir.path());
    for (const auto& c : cases) {
        store.set(c.key, c.value);
        EXPECT_TRUE(store.has(c.key)) << c.key;
        EXPECT_EQ(store.get(c.key), c.value) << c.key;
        // No row stores 999, so getting it back would mean that the lookup missed the stored
        // value.
        EXPECT_EQ(store.get(c.key, 999), c.value) << "fallback must not win over a stored value: " << c.key;
    }

    SettingsStore reopened(dir.path());
    // Comparing the whole maps also catches keys that were lost or added on the way through the
    // file.
    EXPECT_EQ(reopened.values(), store.values());
    for (const auto& c : cases) EXPECT_EQ(reopened.get(c.key, 999), c.value) << c.key;
    EXPECT_EQ(reopened.damagedCopy(), std::nullopt);
}

// The first store is gone before the second opens, so 4 and the stored 0 can only come from the
// file. The last check opens a third store while the second is still alive, which shows that set
// has written the value by the time it returns.
TEST(SettingsStore, LaterSetsReplaceEarlierOnesAcrossInstances) {
    TempDir dir;
    {
        SettingsStore store(dir.path());
        store.set("randomNR", 3);
        store.set("randomNR", 4);
        store.set("show_rate_dialog", 0); // the one key whose missing value is not 0
    }
    SettingsStore store(dir.path());
    EXPECT_EQ(store.get("randomNR"), 4);
    EXPECT_TRUE(store.has("show_rate_dialog"));
    EXPECT_EQ(store.get("show_rate_dialog", 1), 0);
    store.set("randomNR", 5);
    EXPECT_EQ(SettingsStore(dir.path()).get("randomNR"), 5);
}

TEST(SettingsStore, FileIsVersionedJsonWithTheValues) {
    TempDir dir;
    SettingsStore store(dir.path());
    store.set("DiffData", 2);
    store.set("fogOnExtreme", 0);
    const Json doc = Json::parse(readText(settingsFile(dir)));
    // Both sides are parsed, so spacing and the order of the keys do not matter, but an extra or
    // missing entry does.
    EXPECT_EQ(doc, Json::parse(R"({"version": 1, "values": {"DiffData": 2, "fogOnExtreme": 0}})"));
    // Nothing but the settings file is left in the folder.
    EXPECT_EQ(entryNames(dir.path()), std::vector<std::string>{"settings.json"});
}

TEST(SettingsStore, UnchangedValueIsNotRewritten) {
    TempDir dir;
    SettingsStore store(dir.path());
    store.set("musikOnOff", 1);
    const ino_t first = inodeOf(settingsFile(dir));
    // Two failed lookups would both give 0 and compare as equal, so the first one must have
    // succeeded.
    ASSERT_NE(first, 0u);
    store.set("musikOnOff", 1);
    EXPECT_EQ(inodeOf(settingsFile(dir)), first) << "an unchanged value replaced the file";
    store.set("musikOnOff", 0);
    // This relies on the new file being created while the old one still exists. If the old file
    // were deleted first, its inode number could be handed out again.
    EXPECT_NE(inodeOf(settingsFile(dir)), first) << "a changed value was not written through";
}

// Zero is also what get reports for a missing key. The test for an unchanged value must therefore
// ask whether the key is present; comparing with get alone would skip this write, and the fallback
// of 1 would come back later.
TEST(SettingsStore, StoringZeroForAMissingKeyIsWritten) {
    TempDir dir;
    SettingsStore(dir.path()).set("show_rate_dialog", 0);
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.has("show_rate_dialog"));
    EXPECT_EQ(store.get("show_rate_dialog", 1), 0);
}

// The last two keys are not valid UTF-8: the byte 0xff never occurs in it, and 0xc3 opens a
// two-byte character whose second byte is absent. Reads refuse such keys as well as writes, so a
// bad key does not pass as a missing one.
TEST(SettingsStore, BadKeysAreRejected) {
    const std::vector<std::string> keys = {
        "",
        std::string(SettingsStore::kMaxKeyLength + 1, 'k'),
        "bad\xff",
        "cut\xc3",
    };
    TempDir dir;
    SettingsStore store(dir.path());
    for (const auto& key : keys) {
        EXPECT_THROW(store.set(key, 1), std::invalid_argument) << key.size();
        EXPECT_THROW(store.get(key), std::invalid_argument) << key.size();
        EXPECT_THROW(store.has(key), std::invalid_argument) << key.size();
    }
    // A refused set must leave no trace, neither in memory nor as a file.
    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(fs::exists(settingsFile(dir)));
}

TEST(SettingsStore, CreatesItsFolder) {
    TempDir dir;
    // Two levels are missing, so the parent has to be created as well, and that already happens
    // when the store is opened.
    const fs::path nested = dir.path() / "config" / "morva";
    SettingsStore store(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    store.set("graphSettings", 2);
    EXPECT_EQ(SettingsStore(nested).get("graphSettings"), 2);
}

TEST(SettingsStore, HandWrittenValidFilesLoad) {
    struct Case {
        const char* name;
        const char* text;
        std::map<std::string, int> expected;
    };
    // Both ends of the int range are accepted, and the order of the entries is free. In the last
    // row the raw string leaves the escape to the JSON parser, and the key must come out equal to
    // the same word written directly in UTF-8.
    const std::vector<Case> cases = {
        {"limits", R"({"version":1,"values":{"a":2147483647,"b":-2147483648}})", {{"a", INT_MAX}, {"b", INT_MIN}}},
        {"whitespace and order",
         " \n{ \"values\" : { \"z\" : -5 , \"y\":0 },\n \"version\" : 1 }\n\n",
         {{"y", 0}, {"z", -5}}},
        {"no values yet", R"({"version":1,"values":{}})", {}},
        {"escaped key", R"({"version":1,"values":{"m\u00f6rk":1}})", {{"mörk", 1}}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeText(settingsFile(dir), c.text);
        testing::internal::CaptureStderr();
        SettingsStore store(dir.path());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.values(), c.expected) << c.name;
        EXPECT_EQ(store.damagedCopy(), std::nullopt) << c.name;
        // A good file loads without a word on stderr.
        EXPECT_EQ(err, "") << c.name;
    }
}

// Each row goes through the same path: the file is moved aside unchanged, one line is printed, the
// store starts empty, and the next set creates a fresh file.
TEST(SettingsStore, DamagedFileIsKeptAsideAndDefaultsUsed) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason; // part of the stderr line
    };
    // The reason follows from how the number was parsed. 1.0 and 1e3 are whole in value but are
    // read as floating point, so they are refused. 2147483648 is one above INT_MAX and fails the
    // range check, while twenty nines do not fit a 64-bit integer either, are read as floating
    // point, and are reported as not whole. The deeply nested row is well-formed, so it is refused
    // for being an array and not for its syntax.
    const std::vector<Case> cases = {
        {"empty file", "", "not valid JSON"},
        {"not JSON", "DiffData=3\n", "not valid JSON"},
        {"cut short", R"({"version":1,"values":{"DiffData":3)", "not valid JSON"},
        {"invalid UTF-8", "{\"version\":1,\"values\":{\"a\xff\":1}}", "not valid JSON"},
        {"array", "[1,2,3]", "not a JSON object"},
        {"no version", R"({"values":{"DiffData":3}})", "format version"},
        {"future version", R"({"version":2,"values":{"DiffData":3}})", "format version"},
        {"no values", R"({"version":1})", "\"values\""},
        {"values not an object", R"({"version":1,"values":[3]})", "\"values\""},
        {"stray entry", R"({"version":1,"values":{},"DiffData":3})", "unexpected entry"},
        {"fraction", R"({"version":1,"values":{"DiffData":1.5}})", "not a whole number"},
        {"whole-valued float", R"({"version":1,"values":{"DiffData":1.0}})", "not a whole number"},
        {"exponent", R"({"version":1,"values":{"DiffData":1e3}})", "not a whole number"},
        {"string", R"({"version":1,"values":{"DiffData":"3"}})", "not a whole number"},
        {"boolean", R"({"version":1,"values":{"fogOnOff":true}})", "not a whole number"},
        {"null", R"({"version":1,"values":{"fogOnOff":null}})", "not a whole number"},
        {"nested", R"({"version":1,"values":{"fogOnOff":{"v":1}}})", "not a whole number"},
        {"above int32", R"({"version":1,"values":{"DiffData":2147483648}})", "32-bit range"},
        {"below int32", R"({"version":1,"values":{"DiffData":-2147483649}})", "32-bit range"},
        {"above int64", R"({"version":1,"values":{"DiffData":99999999999999999999}})", "not a whole number"},
        {"empty key", R"({"version":1,"values":{"":1}})", "key is empty"},
        {"beyond the double range", R"({"version":1,"values":{"DiffData":1e400}})", "unreadable JSON"},
        {"nested very deep", std::string(100000, '[') + std::string(100000, ']'), "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeText(settingsFile(dir), c.text);

        testing::internal::CaptureStderr();
        SettingsStore store(dir.path());
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(store.get("DiffData"), 0);
        ASSERT_TRUE(store.damagedCopy().has_value());
        const fs::path copy = *store.damagedCopy();
        EXPECT_EQ(copy.parent_path(), dir.path());
        // rfind with position 0 tests for a prefix. The rest of the name is left open, since it
        // has to differ between copies.
        EXPECT_EQ(copy.filename().string().rfind("settings.json.damaged-", 0), 0u) << copy;
        EXPECT_EQ(readText(copy), c.text) << "the damaged file must be kept as it was";
        // The file was moved and not copied, so the original name is free again.
        EXPECT_FALSE(fs::exists(settingsFile(dir)));

        // One line has to carry everything a player needs: which file, where it went, why, and
        // that defaults are in use.
        EXPECT_EQ(countLines(err), 1u) << err;
        EXPECT_NE(err.find(settingsFile(dir).string()), std::string::npos) << err;
        EXPECT_NE(err.find(copy.string()), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_NE(err.find("defaults"), std::string::npos) << err;

        // The game goes on with a fresh file; the kept copy stays untouched.
        store.set("DiffData", 1);
        EXPECT_EQ(SettingsStore(dir.path()).get("DiffData"), 1);
        EXPECT_EQ(readText(copy), c.text);
    }
}

// The folder is moved aside as a whole, so what lies inside it must still be there under the new
// name.
TEST(SettingsStore, UnreadableFileIsKeptAside) {
    TempDir dir;
    // A folder where the file should be cannot be read as settings.
    fs::create_directory(settingsFile(dir));
    writeText(settingsFile(dir) / "inside", "keep me");

    testing::internal::CaptureStderr();
    SettingsStore store(dir.path());
    const std::string err = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(store.damagedCopy().has_value());
    EXPECT_EQ(readText(*store.damagedCopy() / "inside"), "keep me");
    EXPECT_EQ(countLines(err), 1u) << err;
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    store.set("fogOnOff", 1);
    EXPECT_EQ(SettingsStore(dir.path()).get("fogOnOff"), 1);
}

// If the store did wait, this test would hang rather than fail. The kept copy is not read back
// here, because readText would itself wait on the pipe.
TEST(SettingsStore, APipeInPlaceOfTheFileIsKeptAsideWithoutWaiting) {
    TempDir dir;
    // Opening a pipe for reading waits for a writer unless the store takes care.
    ASSERT_EQ(::mkfifo(settingsFile(dir).c_str(), 0600), 0);

    testing::internal::CaptureStderr();
    SettingsStore store(dir.path());
    const std::string err = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(store.damagedCopy().has_value());
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    store.set("fogOnOff", 1);
    EXPECT_EQ(SettingsStore(dir.path()).get("fogOnOff"), 1);
}

// Each round can plant a new broken file because the round before moved the last one away. The
// rounds follow without a pause, so names built from a coarse clock alone would collide.
TEST(SettingsStore, EarlierDamagedCopiesAreNeverOverwritten) {
    TempDir dir;
    std::set<fs::path> copies;
    for (int i = 0; i < 4; ++i) {
        writeText(settingsFile(dir), "broken " + std::to_string(i));
        testing::internal::CaptureStderr();
        SettingsStore store(dir.path());
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(store.damagedCopy().has_value());
        copies.insert(*store.damagedCopy());
    }
    // The set drops duplicates, so four entries mean four different names. The contents are
    // compared as well, to show that no copy was written over.
    ASSERT_EQ(copies.size(), 4u);
    std::set<std::string> contents;
    for (const auto& copy : copies) contents.insert(readText(copy));
    EXPECT_EQ(contents, (std::set<std::string>{"broken 0", "broken 1", "broken 2", "broken 3"}));
}

TEST(SettingsStore, LeftoverTempFilesOfDeadWritersAreRemoved) {
    TempDir dir;
    // A pid that certainly belongs to no process: a child that has exited and been reaped.
    const pid_t dead = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // inherited from the test process.
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // The writer's pid is part of the name: for pid 4321 it is settings.json.tmp-4321-0. The store
    // can tell from it whether the writer still runs, and this test process plays the live one.
    const std::string deadTemp = "settings.json.tmp-" + std::to_string(dead) + "-0";
    const std::string liveTemp = "settings.json.tmp-" + std::to_string(::getpid()) + "-0";
    writeText(dir.path() / deadTemp, "{\"version\":1,\"values\":{\"DiffData\":");
    writeText(dir.path() / liveTemp, "in progress");
    writeText(dir.path() / "notes.txt", "not ours");

    SettingsStore store(dir.path());
    EXPECT_FALSE(fs::exists(dir.path() / deadTemp));
    EXPECT_TRUE(fs::exists(dir.path() / liveTemp)) << "a running writer's temp file was removed";
    EXPECT_TRUE(fs::exists(dir.path() / "notes.txt"));
}

// Saves the named environment variables when constructed and puts them back when destroyed, so a
// test may change them freely without affecting later tests. It must be created before the first
// change.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::vector<std::string> names) : names_(std::move(names)) {
        for (const auto& name : names_) {
            // The value is copied into a string because a later setenv may invalidate the pointer
            // from getenv. A variable that is unset is kept apart from one that is empty.
            const char* value = std::getenv(name.c_str());
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
        // A variable that was unset before is removed again and not left as an empty string.
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (saved_[i]) ::setenv(names_[i].c_str(), saved_[i]->c_str(), 1);
            else ::unsetenv(names_[i].c_str());
        }
    }

private:
    std::vector<std::string> names_;
    // Runs parallel to names_: entry i holds the old value of names_[i], or nothing if it was
    // unset.
    std::vector<std::optional<std::string>> saved_;
};

TEST(SettingsStore, DefaultDirectoryFollowsTheConfigConvention) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
    // Only an absolute XDG path is used. A relative, empty or unset one falls back to .config
    // under the home folder.
    const std::vector<Case> cases = {
        {"XDG set", "/xdg/config", "/home/player", "/xdg/config/morva"},
        {"XDG relative is ignored", "relative/config", "/home/player", "/home/player/.config/morva"},
        {"XDG empty is ignored", "", "/home/player", "/home/player/.config/morva"},
        {"XDG unset", std::nullopt, "/home/player", "/home/player/.config/morva"},
    };
    EnvironmentGuard guard({"XDG_CONFIG_HOME", "HOME"});
    for (const auto& c : cases) {
        auto apply = [](const char* name, const std::optional<std::string>& value) {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        };
        // Both variables are set or removed for every row, so nothing carries over from the row
        // before.
        apply("XDG_CONFIG_HOME", c.xdg);
        apply("HOME", c.home);
        EXPECT_EQ(SettingsStore::defaultDirectory(), c.expected) << c.name;
    }
}

} // namespace
} // namespace morva
