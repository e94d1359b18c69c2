// Headless runs promise the same game for the same seed and script: the house
// played twice with one seed ends in the same state, to the bit, and with
// another seed in a different one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "runner/Game.h"

using namespace morva;

namespace {

// FNV-1a over the bytes of everything a player or a behaviour could see.
struct WorldHash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void text(const std::string& s) { bytes(s.data(), s.size() + 1); }
    template <class T> void pod(const T& x) { bytes(&x, sizeof x); }
    void value(const Value& v) {
        pod(v.v.index());
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::string>) text(x);
                else if constexpr (std::is_same_v<T, ObjectRef>) text(x ? x->path() : std::string("null"));
                else if constexpr (std::is_same_v<T, ValueList>)
                    for (const Value& e : x) value(e);
                else if constexpr (!std::is_same_v<T, std::monostate>) pod(x);
            },
            v.v);
    }
};

uint64_t hashWorld(const Engine& e) {
    WorldHash w;
    for (const GameObject* o : e.objects()) {
        w.text(o->path());
        w.pod(o->activeSelf());
        w.pod(o->transform().position());
        w.pod(o->transform().rotation());
        w.pod(o->transform().localScale());
        for (const auto& c : o->components()) {
            w.pod(c->enabled());
            if (!c->type()) continue;
            w.text(c->type()->name);
            for (const FieldInfo* f : c->type()->allFields()) {
                if (!f->get) continue;
                w.text(f->name);
                w.value(f->get(*c));
            }
        }
    }
    return w.h;
}

// About 25 seconds of the first day: the opening in bed, getting up, then a
// walk across the bedroom with a turn, as the same script would play it.
uint64_t playHouse(uint64_t seed) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("morva-determinism-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::filesystem::remove_all(dir);
    uint64_t hash = 0;
    {
        EngineOptions eo;
        eo.seed = seed;
        Engine e(eo);
        e.assets() = Assets::standard("/proc/self/exe");
        e.setSettings(std::make_unique<SettingsStore>(dir));
        addGameServices(e, true);
        e.loadSceneNow("Scene");
        Input& in = e.service<Input>();
        for (int frame = 0; frame < 25 * 60; ++frame) {
            if (frame == 20 * 60) in.key("w", true);
            if (frame == 22 * 60) in.mouseLook({120, 0});
            if (frame == 24 * 60) in.key("w", false);
            e.frame(1.0f / 60);
        }
        hash = hashWorld(e);
    }
    std::filesystem::remove_all(dir);
    return hash;
}

} // namespace

TEST(Determinism, OneSeedPlaysTheSameHouseAnotherSeedAnother) {
    const uint64_t first = playHouse(3);
    EXPECT_EQ(playHouse(3), first) << "the same seed and script must give the same game";
    EXPECT_NE(playHouse(4), first) << "another seed must lay out another game";
}
