/*
 * Holds steps that ending sequences call, each written to pass quietly over what the scene does
 * not have. The body, the rate prompt and the ads manager are looked up at the moment of the call.
 * Fades go to the image itself, while a text is stepped frame by frame by a sequence run on the
 * caller's behaviour.
 */
#include "flow/EndingSteps.h"

#include "ads/MyAdsManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace morva {

namespace {

// Moves the alpha in a straight line from its present value: from 1 to 0 over 2 s, it is 0.75 at t
// = 0.5.
Sequence fadeTextAlpha(Engine& engine, ObjectRef o, float to, float seconds) {
    const float from = o->requireComponent<Text>().color.a;
    for (float t = 0; t < seconds; t += engine.time().deltaTime) {
        // The object may have been destroyed during the frame's wait, so it is checked again
        // before use.
        if (!o) co_return;
        o->requireComponent<Text>().color.a = from + (to - from) * (t / seconds);
        co_await nextFrame();
    }
    // The loop ends before t reaches seconds, so the exact target is set here.
    if (o) o->requireComponent<Text>().color.a = to;
}

} // namespace

void destroyMorvaRagdoll(Engine& engine) {
    if (GameObject* body = engine.find("MorvaRagdoll(Clone)")) engine.destroy(*body);
}

void showRatePrompt(Engine& engine) {
    // The prompt belongs to the menus' side of the game; it is reached by its
    // registered name so a build or scene without it simply goes on.
    const TypeInfo* type = Registry::global().find("RateUS");
    if (!type) return;
    const OpInfo* show = type->op("showRateUsPanel");
    if (!show) return;
    for (GameObject* o : engine.objects()) {
        // Only a live, active object can show the prompt, and the first match ends the search.
        if (o->destroying() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (type->matches(*c)) {
                show->call(*c, {});
                return;
            }
    }
}

void showAdBetweenScreens(Engine& engine) {
    if (auto* ads = engine.findObjectOfType<MyAdsManager>()) ads->playAdBetweenInterfaces();
}

void fadeTo(Behaviour& owner, const ObjectRef& o, float alpha, float seconds) {
    GameObject* g = o.get();
    if (!g) return;
    if (auto* image = g->getComponent<Image>()) image->crossFadeAlpha(alpha, seconds, false);
    if (auto* text = g->getComponent<Text>()) {
        if (seconds <= 0) text->color.a = alpha;
        else owner.startSequence(fadeTextAlpha(owner.engine(), o, alpha, seconds));
    }
}

} // namespace morva
