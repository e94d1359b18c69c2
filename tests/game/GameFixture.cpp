/*
 * Prepares an engine over a settings folder of its own, advances it in fixed steps of a sixtieth
 * of a second, and finds the fields to fill by walking the component's type data.
 */
#include "GameFixture.h"

#include <unistd.h>

#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"
#include "runner/Game.h"

namespace morva::test {

GameFixture::GameFixture() {
    static int counter = 0;
    // The process id keeps parallel test runs apart, the counter the fixtures within one run.
    settingsDir = std::filesystem::temp_directory_path() /
                  ("morva-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(settingsDir);
    engine = std::make_unique<Engine>();
    engine->assets() = Assets::standard("/proc/self/exe");
    engine->setSettings(std::make_unique<SettingsStore>(settingsDir));
    addGameServices(*engine, true);
}

GameFixture::~GameFixture() {
    // The engine owns the settings store, so it goes before the store's folder does.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(settingsDir, ec);
}

void GameFixture::run(double seconds) {
    // Rounds to the nearest whole frame: 0.1 s gives 6, and less than 1/120 s gives none.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) engine->frame(1.0f / 60);
}

void GameFixture::fillReferences(Component& c, const std::function<void(const std::string&, GameObject&)>& dress) {
    for (const FieldInfo* f : c.type()->allFields()) {
        if (f->kind != FieldKind::Object) continue;
        GameObject& o = engine->createObject(f->name);
        if (dress) dress(f->name, o);
        f->set(c, Value(ObjectRef(&o)));
    }
}

} // namespace morva::test
