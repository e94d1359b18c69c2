#pragma once
#include <array>

#include "interaction/ItemCatalogue.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The one-item inventory on the game controller: which item is held (its
// have-flag), the drop that puts it back into the world as a copy of its
// template, the plank placement and the hint texts with their timer.
class InventoryController : public Behaviour {
public:
    // Shared scene references
    ObjectRef Morva, gameController, mittenRing, pickUpButton, dropPoint, dropPointFreezeTrap, dropObjectButton;
    ObjectRef arrowButton, sprayButton, useRemoteButton, placeObjectButton, shootArrowRay, shootButton, shootRay;
    ObjectRef ammo, oldShotgunAnim;
    // Plank placement
    bool placeObject = false;
    bool plankaHighlighted = false;
    ObjectRef highlightedPlanka, highlightedPlankaTrigger, plankaHole;
    // Per item: the hand model, the drop template and the have-flag
#define MORVA_ITEM_TEMPLATE_FIELD(hand, tag, label, flag, tmpl, sound) ObjectRef tmpl;
#define MORVA_ITEM_FLAG_FIELD(hand, tag, label, flag, tmpl, sound) bool flag = false;
    MORVA_ITEMS(MORVA_ITEM_HAND_FIELD)
    MORVA_ITEMS(MORVA_ITEM_TEMPLATE_FIELD)
    MORVA_ITEMS(MORVA_ITEM_FLAG_FIELD)
#undef MORVA_ITEM_TEMPLATE_FIELD
#undef MORVA_ITEM_FLAG_FIELD
    // The crossbow's dart and the shotgun's shell
    bool haveArrow = false;
    bool armborstArrowOK = false;
    ObjectRef newArrow;
    bool oldShotgunLoaded = false;
    // Hint texts and item labels
    MORVA_NEED_TEXTS(MORVA_TEXT_FIELD)
    MORVA_ITEM_LABELS(MORVA_TEXT_FIELD)
    // Hint timer
    bool textTimerOnOff = false;
    float textTimer = 0;

    void update() override;

    void CheckInventory();
    void placePlankaHole();
    void NoText();
    void NoObjectText();
    void PlanktextTimer();

    // One row of the catalogue as this behaviour holds it.
    struct Row {
        Item item;
        ObjectRef InventoryController::*hand;
        ObjectRef InventoryController::*dropTemplate;
        bool InventoryController::*have;
    };
    static const std::array<Row, kItemCount>& rows();
    // The row whose have-flag is set first, or nullptr when the hands are empty.
    const Row* held() const;

    // A copy of a template at a drop point (raised by lift), pulled back
    // towards the player when a wall stands between them, so nothing lands
    // inside or behind it.
    GameObject& dropCopy(const ObjectRef& dropTemplate, const ObjectRef& point, Vec3 lift = {0, 0, 0});
};

} // namespace morva
