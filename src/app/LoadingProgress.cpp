/*
 * Runs on its own clock from the moment it is enabled: it animates the label and bar, notes when
 * the scene name changes, and after the hold fades its children and destroys its object.
 */
#include "app/LoadingProgress.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace morva {

void LoadingProgress::onEnable() {
    engine().dontDestroyOnLoad(gameObject());
    fromScene_ = engine().sceneName();
    // The words are taken only once; on a later enable the label may already end in dots, which
    // would otherwise pile up.
    if (auto* t = label.get() ? label->getComponent<Text>() : nullptr; t && words_.empty()) words_ = t->text;
    clock_ = 0;
    arrivedAt_ = -1;
}

void LoadingProgress::update() {
    // Unscaled: a paused game or an ad must not freeze the sign of life.
    clock_ += engine().time().unscaledDeltaTime;
    if (arrivedAt_ < 0 && engine().sceneName() != fromScene_) arrivedAt_ = clock_;

    // Three steps a second, cycling through 0 to 3 dots: at 1.0 s there are three, at 1.4 s none.
    if (auto* t = label.get() ? label->getComponent<Text>() : nullptr)
        t->text = words_ + std::string(static_cast<size_t>(clock_ * 3) % 4, '.');
    if (auto* b = bar.get() ? bar->getComponent<Image>() : nullptr)
        b->fillAmount = static_cast<float>(0.5 - 0.5 * std::cos(clock_ * 2.2));

    if (arrivedAt_ < 0) return;
    // With the defaults, 4.6 s after arrival gives since = 0.4 and alpha 0.5.
    const double since = clock_ - arrivedAt_ - holdInNextScene;
    if (since < 0) return;
    const float alpha = fadeSeconds > 0 ? std::clamp(1.0f - static_cast<float>(since) / fadeSeconds, 0.0f, 1.0f) : 0.0f;
    for (GameObject* o : gameObject().children()) {
        // Taking the minimum keeps children that are already fainter from brightening when the
        // fade starts.
        if (auto* i = o->getComponent<Image>()) i->color.a = std::min(i->color.a, alpha);
        if (auto* t = o->getComponent<Text>()) t->color.a = std::min(t->color.a, alpha);
    }
    if (alpha <= 0) engine().destroy(gameObject());
}

// clang-format off
// clang-format off
MORVA_REGISTER(LoadingProgress,
               MORVA_FIELD(label) MORVA_FIELD(bar) MORVA_FIELD(holdInNextScene) MORVA_FIELD(fadeSeconds))
// clang-format on
// clang-format on

} // namespace morva
