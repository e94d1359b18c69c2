/*
 * Ties each target tag to its action, the have-flags that allow it and the cues for a missing
 * item, and finds a row by tag. The table and the map over it are built once, on first use, and
 * the map points into the table, so a returned row stays valid for the rest of the run. Tags the
 * actions set on finished targets, such as Untagged, have no row and give nullptr, which is how
 * those targets drop out.
 */
#include "interaction/UseTargets.h"

#include <unordered_map>

#include "interaction/InventoryController.h"
#include "interaction/PickUp.h"
#include "interaction/UseActions.h"

namespace morva {

namespace {

using I = InventoryController;
using P = PickUp;

// The array size has to follow the number of rows. A row too many does not compile, but a row too
// few leaves an entry with a null tag, from which findUseTarget cannot build a key.
const std::array<UseTarget, 35>& useTargets() {
    // Values follow the field order of UseTarget, and those left out keep their defaults. In the
    // fueltankPlace row three nullptr fill missingClip, missingAnimOn and missingAnim, so that the
    // two false reach noItemHelps and showsButton. A single have-flag leaves the second slot of
    // items null.
    static const std::array<UseTarget, 35> table{{
        {"bluekabel", use::cutExitCable, {&I::haveAvbitare}, &P::NeedAvbitarTongText},
        {"bluekabelcellar", use::cutCellarCable, {&I::haveAvbitare}, &P::NeedAvbitarTongText},
        {"bluekabelvind", use::cutAtticCable, {&I::haveAvbitare}, &P::NeedAvbitarTongText},
        {"planka", use::knockOffExitPlank, {&I::haveHammare}, &P::NeedhammerText},
        {"plankavind", use::knockOffAtticPlank, {&I::haveHammare}, &P::NeedhammerText},
        {"exitdoor", use::tryExitDoor, {&I::haveexitKey}, &P::NeedHusnyckelText, &P::doorLocked},
        {"hanglock", use::openExitPadlock, {&I::havehanglockKey}, &P::NeedhangLockKeyText},
        {"hanglockgarage", use::openGaragePadlock, {&I::havehanglockKey}, &P::NeedhangLockKeyText},
        {"phpadlock", use::openPlayhousePadlock, {&I::haveplayhouseKey}, &P::NeedplayhouseKeyText},
        {"dpadlock", use::openCodePadlock, {&I::havepadlockCode}, &P::NeedpadlockCodeText},
        {"batteryholder",
         use::fitLockBattery,
         {&I::havebattery},
         &P::NeedbatteryText,
         nullptr,
         &P::batterySpak,
         "BattSpakNotOK"},
        {"safedoor", use::openSafe, {&I::havesafeKey}, &P::NeedsafeKeyText, &P::safeDoordoorLocked},
        {"vapenskopdoor", use::openWeaponCupboard, {&I::haveweaponKey}, &P::NeedweaponKeyText, &P::safeDoordoorLocked},
        {"screw1", use::unscrewInnerPlate<1>, {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"screw2", use::unscrewInnerPlate<2>, {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"screwout1", use::unscrewOuterPlate<1>, {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"screwout2", use::unscrewOuterPlate<2>, {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"screwout3", use::unscrewOuterPlate<3>, {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"screwout4", use::unscrewOuterPlate<4>, {&I::havescrewdriver}, &P::NeedscrewdriverText},
        {"camera", use::breakCamera, {&I::haveHammare}, &P::NeedhammerText},
        {"giljocutarea", use::putMelonOnBlock, {&I::havemelon}, &P::cutThingsHereText},
        {"stortkugg", use::fitCog, {&I::havekugg1, &I::havekugg2}, &P::SomethingMissingHereText},
        {"brunn", use::fitWinchHandle, {&I::havebrunnsvev}, &P::NeedWinchhandleText},
        {"topplocksskruv", use::tightenEngineBolt, {&I::havewrench}, &P::NeedWrenchText},
        {"topplockPlace", use::fitEngineCover, {&I::havetopplock}, &P::NeedEnginePartText},
        {"carbatteryPlace", use::fitCarBattery, {&I::havecarbattery}, &P::NeedCarBatteryText},
        {"sparkplugPlace", use::fitSparkPlug, {&I::havesparkplug}, &P::NeedSparkPlugText},
        {"fueltankPlace", nullptr, {&I::havegascan}, &P::NeedGasolineText, nullptr, nullptr, nullptr, false, false},
        {"platevind", use::layMeatOnPlate, {&I::havemeat}, &P::emptyPlateText},
        {"vind2lock", use::openAtticLock, {&I::havespecialkey}, &P::NeedSpecialKeyText},
        {"bookplace", use::fillShelfGap, {&I::havebook}, &P::MaybePutSomethingHereText},
        {"spak", use::pullLockLever, {}, nullptr},
        {"lockmotor", nullptr, {}, &P::NeedFindSwitchText, nullptr, nullptr, nullptr, true},
        {"remoteLock", nullptr, {&I::haveremote}, &P::NeedRemoteControlText},
        {"birdseedplate", use::pourBirdSeed, {&I::havebirdSeed}, &P::emptyBowlText},
    }};
    return table;
}

} // namespace

const UseTarget* findUseTarget(const std::string& tag) {
    static const std::unordered_map<std::string, const UseTarget*> byTag = [] {
        std::unordered_map<std::string, const UseTarget*> m;
        // emplace keeps the first entry for a key, so a second row with the same tag would never
        // be found.
        for (const UseTarget& t : useTargets()) m.emplace(t.tag, &t);
        return m;
    }();
    const auto it = byTag.find(tag);
    return it == byTag.end() ? nullptr : it->second;
}

} // namespace morva
