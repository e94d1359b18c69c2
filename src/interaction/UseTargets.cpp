#include "interaction/UseTargets.h"

#include <unordered_map>

#include "interaction/InventoryController.h"
#include "interaction/PickUp.h"

namespace morva {

namespace {

using I = InventoryController;
using P = PickUp;

const std::array<UseTarget, 35>& useTargets() {
    static const std::array<UseTarget, 35> table{{
        {"bluekabel", {&I::haveAvbitare}, &P::NeedAvbitarTongText},
        {"bluekabelcellar", {&I::haveAvbitare}, &P::NeedAvbitarTongText},
        {"bluekabelvind", {&I::haveAvbitare}, &P::NeedAvbitarTongText},
        {"planka", {&I::haveHammare}, &P::NeedhammerText},
        {"plankavind", {&I::haveHammare}, &P::NeedhammerText},
        {"exitdoor", {&I::haveexitKey}, &P::NeedHusnyckelText, &P::doorLocked},
        {"hanglock", {&I::havehanglockKey}, &P::NeedhangLockKeyText},
        {"hanglockgarage", {&I::havehanglockKey}, &P::NeedhangLockKeyText},
        {"phpadlock", {&I::haveplayhouseKey}, &P::NeedplayhouseKeyText},
        {"dpadlock", {&I::havepadlockCode}, &P::NeedpadlockCodeText},
        {"batteryholder", {&I::havebattery}, &P::NeedbatteryText, nullptr, &P::batterySpak, "BattSpakNotOK"},
        {"safedoor", {&I::havesafeKey}, &P::NeedsafeKeyText, &P::safeDoordoorLocked},
        {"vapenskopdoor", {&I::haveweaponKey}, &P::NeedweaponKeyText, &P::safeDoordoorLocked},
        {"screw1", {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"screw2", {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"screwout1", {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"screwout2", {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"screwout3", {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"screwout4", {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"camera", {&I::haveHammare}, &P::NeedhammerText},
        {"giljocutarea", {&I::havemelon}, &P::cutThingsHereText},
        {"stortkugg", {&I::havekugg1, &I::havekugg2}, &P::SomethingMissingHereText},
        {"brunn", {&I::havebrunnsvev}, &P::NeedWinchhandleText},
        {"topplocksskruv", {&I::havewrench}, &P::NeedWrenchText},
        {"topplockPlace", {&I::havetopplock}, &P::NeedEnginePartText},
        {"carbatteryPlace", {&I::havecarbattery}, &P::NeedCarBatteryText},
        {"sparkplugPlace", {&I::havesparkplug}, &P::NeedSparkPlugText},
        {"fueltankPlace", {&I::havegascan}, &P::NeedGasolineText, nullptr, nullptr, nullptr, false, false},
        {"platevind", {&I::havemeat}, &P::emptyPlateText},
        {"vind2lock", {&I::havespecialkey}, &P::NeedSpecialKeyText},
        {"bookplace", {&I::havebook}, &P::MaybePutSomethingHereText},
        {"spak", {}, nullptr},
        {"lockmotor", {}, &P::NeedFindSwitchText, nullptr, nullptr, nullptr, true},
        {"remoteLock", {&I::haveremote}, &P::NeedRemoteControlText},
        {"birdseedplate", {&I::havebirdSeed}, &P::emptyBowlText},
    }};
    return table;
}

} // namespace

const UseTarget* findUseTarget(const std::string& tag) {
    static const std::unordered_map<std::string, const UseTarget*> byTag = [] {
        std::unordered_map<std::string, const UseTarget*> m;
        for (const UseTarget& t : useTargets()) m.emplace(t.tag, &t);
        return m;
    }();
    const auto it = byTag.find(tag);
    return it == byTag.end() ? nullptr : it->second;
}

} // namespace morva
