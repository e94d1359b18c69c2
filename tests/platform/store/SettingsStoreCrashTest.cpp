// A writer killed at any instant must leave either the previous or the new
// complete file: never a torn one, never a step back.
#include "platform/store/SettingsStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StoreTestSupport.h"

namespace morva {
namespace {

using namespace storetest;
using Json = nlohmann::json;

constexpr int kKills = 200;

// Counts up for ever: "counter" then "mirror", so on disk mirror is always
// counter or counter - 1.
[[noreturn]] void writeForever(const fs::path& dir) {
    try {
        SettingsStore store(dir);
        int next = store.get("counter");
        store.set("mirror", next); // a killed predecessor may have left it one behind
        for (;;) {
            ++next;
            store.set("counter", next);
            store.set("mirror", next);
        }
    } catch (...) {
        ::_exit(3);
    }
}

TEST(SettingsStoreCrash, KilledWriterLeavesACompleteFile) {
    TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 6000);

    int lastCounter = 0;
    int advances = 0;
    for (int i = 0; i < kKills; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(dir.path());

        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer stopped on its own (status " << status << ") in round " << i;

        // The raw file, if any, is complete and well-formed.
        const fs::path file = dir.path() / "settings.json";
        if (fs::exists(file)) {
            const Json doc = Json::parse(readText(file), nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << "torn file in round " << i << ":\n" << readText(file);
            // The first write of a fresh folder is "mirror" alone.
            const Json& values = doc["values"];
            ASSERT_TRUE(!values.contains("counter") || values["counter"].is_number_integer()) << doc.dump();
        }

        testing::internal::CaptureStderr();
        SettingsStore store(dir.path());
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(store.damagedCopy(), std::nullopt) << err;
        ASSERT_EQ(err, "");

        const int counter = store.get("counter");
        const int mirror = store.get("mirror");
        ASSERT_GE(counter, lastCounter) << "went back in round " << i;
        ASSERT_TRUE(mirror == counter || mirror == counter - 1) << counter << " / " << mirror;
        advances += counter > lastCounter;
        lastCounter = counter;

        // Opening cleared what the killed writer left behind.
        for (const auto& name : entryNames(dir.path())) ASSERT_EQ(name, "settings.json") << "round " << i;
    }
    // The writer really ran between kills, so the rounds above tested something.
    EXPECT_GT(advances, 0);
    EXPECT_GT(lastCounter, 0);
    std::cout << "[          ] " << lastCounter << " values written, " << advances << " of " << kKills
              << " rounds advanced\n";
}

} // namespace
} // namespace morva
