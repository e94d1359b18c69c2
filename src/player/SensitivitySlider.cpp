#include "player/SensitivitySlider.h"

#include "app/StoredSettings.h"
#include "app/saveSensitivityData.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

namespace morva {

void SensitivitySlider::start() {
    SettingsStore& store = engine().settings();
    if (store.get(settingKey::kSensitivity) == 0)
        store.set(settingKey::kSensitivity, StoredSettings::kDefaultSensitivity);
    hSliderValue = float(StoredSettings(store).sensitivity());
    // The holder outlives the scenes: a screen of the menu finds the one the
    // start-up made rather than naming it.
    if (!savedValue)
        if (auto* holder = engine().findObjectOfType<saveSensitivityData>()) savedValue = holder->gameObject().ref();
}

void SensitivitySlider::update() {
    if (savedValue) savedValue->requireComponent<saveSensitivityData>().sliderValue = hSliderValue;
    const float halfW = engine().screenWidth() / 2.0f, halfH = engine().screenHeight() / 2.0f;
    PixelRect rect{0.69f * halfW, halfH, 0.60732985f * halfW, 0.10240964f * halfH};
    float thumb = 0.06f * halfW;
    // A screen laid out on a canvas gives the slider a row of its own (gui),
    // scaled with the rest of that screen.
    if (gui)
        if (const auto row = uiScreenRect(*gui)) {
            rect = *row;
            thumb = 0.6f * row->height;
        }
    GuiSliderStyle look;
    if (!style.empty()) look.track = {style, {1, 1, 1, 1}};
    if (!style1.empty()) look.thumb = {style1, {1, 1, 1, 1}};
    look.thumbWidth = thumb;
    hSliderValue = engine().service<UiService>().gui().horizontalSlider(rect, hSliderValue, 10, 600, look);
}

// clang-format off
// clang-format off
MORVA_REGISTER(SensitivitySlider,
               MORVA_FIELD(hSliderValue) MORVA_FIELD(style) MORVA_FIELD(style1) MORVA_FIELD(defaultRect)
                   MORVA_FIELD(gui) MORVA_FIELD(scriptC) MORVA_FIELD(savedValue))
// clang-format on
// clang-format on

} // namespace morva
