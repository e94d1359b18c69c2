/*
 * Checks how the app opens web addresses, asks the engine to stop and settles its package id. Two
 * ways of opening are covered: recording the address only, and really starting an opener program,
 * for which a small shell script takes the place of the desktop's own. The script runs as a
 * separate process, so its result is awaited by polling a file while frames are ended. Refusals
 * and complaints go to stderr, which the tests capture around the calls that may write there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/AppServices.h"
#include "platform/core/Engine.h"

namespace morva {
namespace {

namespace fs = std::filesystem;

// A stand-in for the desktop opener that writes down the arguments it got.
struct FakeOpener {
    // The process id in the name keeps test programs that run at the same time apart. This member
    // must stay first, because the two paths below are built from it in declaration order.
    fs::path dir = fs::temp_directory_path() / ("morva_opener_" + std::to_string(::getpid()));
    fs::path script = dir / "opener";
    fs::path out = dir / "args.txt";
    FakeOpener() {
        fs::create_directories(dir);
        // The script writes the argument count and then one argument per line. It writes to a .tmp
        // file and renames it at the end, so once the output file exists its content is complete.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << out.string() << ".tmp\"\nmv \""
                              << out.string() << ".tmp\" \"" << out.string() << "\"\n";
        // A newly written file has no execute permission, and without it the script could not be
        // started.
        fs::permissions(script, fs::perms::owner_all);
    }
    ~FakeOpener() { fs::remove_all(dir); }
    // What the opener wrote, waiting for it to run.
    std::string arguments(AppServices& app) const {
        // Waits for up to 500 × 10 ms = 5 s and keeps ending frames meanwhile. If the script has
        // not written by then, the stream fails to open and the result is an empty string, which
        // the caller's comparison reports.
        for (int i = 0; i < 500 && !fs::exists(out); ++i) {
            app.endFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST(AppServices, AddressGoesToTheOpenerAsOneArgumentUnchanged) {
    Engine e;
    AppServices app(e);
    app.setRecordOnly(false);
    FakeOpener opener;
    app.setOpener(opener.script.string());
    // Characters a shell would split on or act upon reach the opener as they are.
    const std::string url = "https://morva.example.org/games?a=1&b=2#top(x)*";
    ASSERT_TRUE(app.openUrl(url));
    // The leading 1 is the argument count: an address split at '&' or expanded at '*' would change
    // the count or the text.
    EXPECT_EQ(opener.arguments(app), "1\n" + url + "\n");
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{url});
}

TEST(AppServices, RefusedOrUnopenableAddressesSayWhyAndAreNotRecorded) {
    Engine e; // headless: records only
    AppServices app(e);
    ASSERT_TRUE(app.recordOnly());
    ASSERT_TRUE(app.openUrl("market://details?id=com.morva.game"));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    // The hex escape ends at '[', which is not a hex digit, so the string holds one escape
    // character followed by "[2J".
    EXPECT_FALSE(app.openUrl("https://example.org/\x1b[2J"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("not opening \"file:///etc/passwd\": only http"), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << "control characters reach the terminal";
    // The market address from before is still the only entry, so the two refused ones were not
    // recorded even though recording is on.
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{"market://details?id=com.morva.game"});

    // No opener on the machine: one line, nothing recorded.
    app.clearOpenedUrls();
    app.setRecordOnly(false);
    app.setOpener("/nonexistent/morva-opener");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.openUrl("https://morva.example.org"));
    const std::string missing = testing::internal::GetCapturedStderr();
    EXPECT_NE(missing.find("could not start /nonexistent/morva-opener"), std::string::npos) << missing;
    EXPECT_TRUE(app.openedUrls().empty());
}

TEST(AppServices, QuitAsksTheEngineToStop) {
    Engine e;
    AppServices app(e);
    EXPECT_FALSE(e.quitRequested());
    app.quit();
    EXPECT_TRUE(e.quitRequested());
}

TEST(AppServices, PackageIdComesFromTheSettingWhenValid) {
    struct Case {
        const char* env; // nullptr: unset
        std::string expected;
    };
    const std::vector<Case> cases{
        {nullptr, AppServices::kDefaultPackageId},      {"org.example.morva_test", "org.example.morva_test"},
        {"", AppServices::kDefaultPackageId},           {"com.morva&x=1", AppServices::kDefaultPackageId},
        {"com..morva", AppServices::kDefaultPackageId}, {".com.morva", AppServices::kDefaultPackageId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env ? c.env : "(unset)");
        if (c.env) ::setenv(AppServices::kPackageIdVariable, c.env, 1);
        else ::unsetenv(AppServices::kPackageIdVariable);
        // Capturing starts before the service is built, because a complaint about the variable is
        // written during construction.
        testing::internal::CaptureStderr();
        Engine e;
        AppServices app(e);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(app.packageId(), c.expected);
        const bool complained = err.find("is not a package id") != std::string::npos;
        // A complaint is due only when the variable is set, not empty, and was replaced by the
        // default. Unset and empty fall back silently, while "com..morva" falls back with a
        // message.
        EXPECT_EQ(complained, c.env && *c.env && c.expected == AppServices::kDefaultPackageId) << err;
    }
    ::unsetenv(AppServices::kPackageIdVariable);

    Engine e;
    AppServices app(e);
    EXPECT_TRUE(app.setPackageId("net.example.other"));
    // A refused id returns false and leaves the one set before in place.
    EXPECT_FALSE(app.setPackageId("bad id"));
    EXPECT_EQ(app.packageId(), "net.example.other");
}

} // namespace
} // namespace morva
