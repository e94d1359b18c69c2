/*
 * Ties a toggle to the stored frame-time setting: a change is written to the store first, then
 * read back from there and passed to the renderer if there is one.
 */
#include "app/frameTimeOnOff.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"

namespace morva {

namespace {
void applyFrameTimeSetting(Engine& engine) {
    if (auto* r = engine.findService<Renderer>())
        r->setShowFrameTime(StoredSettings(engine.settings()).showFrameTime());
}
} // namespace

void frameTimeOnOff::start() {
    m_Toggle = CompRef<Toggle>(&component<Toggle>());
    m_Toggle->onValueChanged.addListener(
        [this](bool on) {
            StoredSettings(engine().settings()).setShowFrameTime(on);
            applyFrameTimeSetting(engine());
        },
        this);
    // Set without notifying, so showing the stored value does not run the listener and write it
    // again.
    m_Toggle->setIsOnWithoutNotify(StoredSettings(engine().settings()).showFrameTime());
}

// clang-format off
// clang-format off
MORVA_REGISTER(frameTimeOnOff, MORVA_FIELD(m_Toggle))
// clang-format on
// clang-format on

} // namespace morva
