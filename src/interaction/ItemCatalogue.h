/*
 * Generates the item fields, row tables and registrations of the inventory and the aim probe from
 * shared macro lists. Each list takes a macro X and applies it to its entries, so a user defines a
 * macro with matching parameters and expands the list with it. The item rows fix the item count,
 * the enum numbers and the order of both row tables, so adding a row changes all of these
 * together. A new row also needs its label in MORVA_ITEM_LABELS, unless it uses noLabel, and its
 * clip has to be a field of the probe.
 */
#pragma once

// The items a player can carry, one row each, in the order the drop tests
// the have-flags: hand model, tag of the world object, label (noLabel for
// none), have-flag, drop template and pick-up clip. The inventory and the aim
// probe both declare and register their fields from these lists, so a name
// is written once.
// clang-format off
#define MORVA_ITEMS(X)                                                                                   \
    X(avbitare, "avbitare", AvbitarTongText, haveAvbitare, newAvbitare, plockaUppObject)                \
    X(hammare, "hammer", hammerText, haveHammare, newHammare, plockaUppObject)                          \
    X(vas, "vas", noLabel, havevas, newvas, plockaUppObject)                                            \
    X(safeKey, "safekey", safeKeyText, havesafeKey, newsafeKey, plockaUppNyckel)                        \
    X(exitKey, "exitkey", HusnyckelText, haveexitKey, newexitKey, plockaUppNyckel)                      \
    X(hanglockKey, "hanglockkey", hangLockKeyText, havehanglockKey, newhanglockKey, plockaUppNyckel)    \
    X(padlockCode, "dpadlockCode", padlockCodeText, havepadlockCode, newpadlockCode, plockaUppObject)   \
    X(armborst, "armborst", CrossbowText, havearmborst, newarmborst, plockaUppCrossbow)                 \
    X(weaponKey, "weaponkey", weaponKeyText, haveweaponKey, newweaponKey, plockaUppObject)              \
    X(screwdriver, "screwdriver", screwdriverText, havescrewdriver, newscrewdriver, plockaUppObject)    \
    X(planka, "plankawalk", plankText, haveplanka, newplanka, plockaUppObject)                          \
    X(battery, "battery", batteryText, havebattery, newbattery, plockaUppObject)                        \
    X(tb1, "tb1", tavelbitText, havetb1, newtb1, plockaUppObject)                                       \
    X(tb2, "tb2", tavelbitText, havetb2, newtb2, plockaUppObject)                                       \
    X(tb3, "tb3", tavelbitText, havetb3, newtb3, plockaUppObject)                                       \
    X(tb4, "tb4", tavelbitText, havetb4, newtb4, plockaUppObject)                                       \
    X(vas2, "vas2", noLabel, havevas2, newvas2, plockaUppObject)                                        \
    X(playhouseKey, "playhousekey", playhouseKeyText, haveplayhouseKey, newplayhouseKey, plockaUppNyckel) \
    X(melon, "melon", melonText, havemelon, newmelon, plockaUppObject)                                  \
    X(teddy, "teddy", teddyText, haveteddy, newteddy, pickUpTeddy)                                      \
    X(kugg1, "kugg1", cogwheelText, havekugg1, newkugg1, plockaUppObject)                               \
    X(kugg2, "kugg2", cogwheelText, havekugg2, newkugg2, plockaUppObject)                               \
    X(message, "message", noLabel, havemessage, newmessage, plockaUppObject)                            \
    X(brunnsvev, "brunnsvevpickup", winchhandleText, havebrunnsvev, newbrunnsvev, plockaUppObject)      \
    X(oldShotgun, "shotgun", ShotgunText, haveoldShotgun, newoldShotgun, plockaUppObject)               \
    X(gunDel1, "shotgunp1", PartOfShotgunText, havegunDel1, newgunDel1, plockaUppObject)                \
    X(gunDel2, "shotgunp2", PartOfShotgunText, havegunDel2, newgunDel2, plockaUppObject)                \
    X(gunDel3, "shotgunp3", PartOfShotgunText, havegunDel3, newgunDel3, plockaUppObject)                \
    X(carKey, "carkey", carKeyText, havecarKey, newcarKey, plockaUppObject)                             \
    X(topplock, "topplock", EnginePartText, havetopplock, newtopplock, plockaUppObject)                 \
    X(carbattery, "carbattery", CarBatteryText, havecarbattery, newcarbattery, plockaUppObject)         \
    X(gascan, "gascan", GasolineCanText, havegascan, newgascan, pickUpGascan)                           \
    X(wrench, "wrench", WrenchText, havewrench, newwrench, plockaUppObject)                             \
    X(sparkplug, "sparkplug", SparkPlugText, havesparkplug, newsparkplug, plockaUppObject)              \
    X(meat, "meat", MeatText, havemeat, newmeat, plockaUppObject)                                       \
    X(specialkey, "specialkey", specialKeyText, havespecialkey, newspecialkey, plockaUppObject)         \
    X(book, "book", bookText, havebook, newbook, plockaUppObject)                                       \
    X(pepperspray, "pepperspray", peppersprayText, havepepperspray, newpepperspray, plockaUppObject)    \
    X(remote, "remotecontrol", RemoteControlText, haveremote, newremote, plockaUppObject)               \
    X(birdSeed, "birdseed", BirdSeedText, havebirdSeed, newbirdSeed, plockaUppObject)                   \
    X(freezeTrap, "freezetrap", freezeTrapText, havefreezeTrap, newfreezeTrap, plockaUppObject)
// clang-format on

// The labels shown while an item is aimed at, in the order they are hidden.
// clang-format off
#define MORVA_ITEM_LABELS(X)                                                                             \
    X(hangLockKeyText) X(padlockCodeText) X(hammerText) X(safeKeyText) X(AvbitarTongText) X(HusnyckelText) \
    X(CrossbowText) X(TranquilizerDartText) X(weaponKeyText) X(screwdriverText) X(plankText)            \
    X(batteryText) X(tavelbitText) X(playhouseKeyText) X(melonText) X(teddyText) X(cogwheelText)        \
    X(winchhandleText) X(PartOfShotgunText) X(ShotgunText) X(AmmoText) X(carKeyText) X(EnginePartText)  \
    X(SparkPlugText) X(GasolineCanText) X(CarBatteryText) X(WrenchText) X(MeatText) X(specialKeyText)   \
    X(bookText) X(peppersprayText) X(RemoteControlText) X(BirdSeedText) X(freezeTrapText)
// clang-format on

// The hints that say what a target needs.
// clang-format off
#define MORVA_NEED_TEXTS(X)                                                                              \
    X(NeedShotgunText) X(NeedhangLockKeyText) X(NeedpadlockCodeText) X(NeedhammerText) X(NeedsafeKeyText) \
    X(NeedAvbitarTongText) X(NeedHusnyckelText) X(NeedCrossbowText) X(NeedweaponKeyText)                \
    X(NeedscrewdriverText) X(NeedbatteryText) X(NeedplayhouseKeyText) X(cutThingsHereText)              \
    X(NeedWinchhandleText) X(NeedFindSwitchText) X(missinTavelbitarText) X(NeedcarKeyText)              \
    X(NeedCarBatteryText) X(NeedSparkPlugText) X(emptyPlateText) X(emptyBowlText) X(NeedEnginePartText) \
    X(NeedWrenchText) X(NeedGasolineText) X(NeedSpecialKeyText) X(NeedRemoteControlText)                \
    X(CantopenDoorYetText) X(SomethingMissingHereText) X(somethingInsideMelonText) X(ShotgunLoadedText) \
    X(MaybePutSomethingHereText) X(MaybeUsePlanksText)
// clang-format on

// Those the hint timer hides, in its order (the bowl hint goes with the labels).
// clang-format off
#define MORVA_NO_TEXT_ORDER(X)                                                                           \
    X(NeedhangLockKeyText) X(NeedhammerText) X(NeedsafeKeyText) X(NeedAvbitarTongText) X(NeedHusnyckelText) \
    X(NeedpadlockCodeText) X(NeedCrossbowText) X(CantopenDoorYetText) X(NeedweaponKeyText)              \
    X(NeedscrewdriverText) X(NeedbatteryText) X(missinTavelbitarText) X(NeedplayhouseKeyText)           \
    X(cutThingsHereText) X(SomethingMissingHereText) X(somethingInsideMelonText) X(NeedWinchhandleText) \
    X(NeedFindSwitchText) X(NeedShotgunText) X(ShotgunLoadedText) X(NeedcarKeyText) X(NeedCarBatteryText) \
    X(NeedGasolineText) X(NeedEnginePartText) X(NeedWrenchText) X(NeedSparkPlugText) X(emptyPlateText)  \
    X(NeedSpecialKeyText) X(NeedRemoteControlText) X(MaybePutSomethingHereText) X(MaybeUsePlanksText)
// clang-format on

// Declarations and registrations built from the rows above.
#define MORVA_ITEM_HAND_FIELD(hand, tag, label, flag, tmpl, sound) ObjectRef hand;
// Registers the field that the macro above declares; for the hammer row it becomes
// MORVA_FIELD(hammare). Both behaviours expand it, since each has its own reference to the hand
// model: the inventory hides the model on a drop and the probe shows it on a pickup. The five
// unused parameters are there because each row passes six arguments.
#define MORVA_ITEM_HAND_REGISTER(hand, tag, label, flag, tmpl, sound) MORVA_FIELD(hand)
// Declares one reference per entry, for lists whose entries are a single name. Labels are declared
// from their own list and not from the item rows because rows share them: tb1 to tb4 all use
// tavelbitText, and declaring it per row would give the class four members of the same name, which
// does not compile. For the same reason a name may stand only once across the label and need-text
// lists, as both are expanded in one class.
#define MORVA_TEXT_FIELD(name) ObjectRef name;
// Wraps a single name in MORVA_FIELD and nothing more, so it is not limited to texts: the probe
// also passes its clips and its use objects through it. MORVA_FIELD has to be defined where a list
// is expanded, not here, which is why this header can do without including it.
#define MORVA_TEXT_REGISTER(name) MORVA_FIELD(name)

namespace morva {

// Turns each row into +1 and ignores its arguments, so the sum depends only on how many rows there
// are.
#define MORVA_ITEM_COUNT(hand, tag, label, flag, tmpl, sound) +1
// Expands to 0 +1 +1 and so on, which the 41 rows bring to 41. Both row tables use it as their
// array size. A std::array refuses too many initialisers but quietly fills missing ones with
// zeros, so a count written by hand and left too high would add a row of null member pointers;
// counting the same list that fills the tables rules that out.
inline constexpr int kItemCount = 0 MORVA_ITEMS(MORVA_ITEM_COUNT);
#undef MORVA_ITEM_COUNT

// The rows of the catalogue by number, for the extras a few items have.
enum class Item : int {
// Keeps only the hand name and adds a comma, which an enum allows after its last entry. The same
// name thus serves as enumerator and as field, so it has to be a valid identifier and unique among
// the rows.
#define MORVA_ITEM_ENUM(hand, tag, label, flag, tmpl, sound) hand,
    // Numbering starts at 0 and follows the rows: avbitare is 0, armborst is 7 and freezeTrap, the
    // last, is 40. An item's number therefore equals its index in both row tables. Moving a row
    // renumbers the items after it, which the switches in the inventory and the probe withstand
    // because they use the names.
    MORVA_ITEMS(MORVA_ITEM_ENUM)
#undef MORVA_ITEM_ENUM
};

} // namespace morva
