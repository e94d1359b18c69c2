/*
 * Keeps the player to one carried item, puts that item back into the world, spends the plank on
 * the hole and hides hint texts after a delay. A generated row table links each item to its hand
 * model, drop template and have-flag; held() scans it, and CheckInventory acts on the row found
 * and lets dropCopy work out where the copy lands. A pickup has to call CheckInventory before it
 * raises the new flag, because held() goes by the flags alone. For a timed hint, raising
 * textTimerOnOff is enough; update() does the rest.
 */
#include "interaction/InventoryController.h"

#include <algorithm>

#include "car/checkTheCar.h"
#include "enemy/EnemyAIMorva.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"

namespace morva {

namespace {

// How far a dropped copy keeps from a wall between the player and the drop
// point: about the half-size of the larger items.
constexpr float kWallClearance = 0.35f;

// Walks up the parent chain from o, so root itself and everything below it count as inside; a null
// o gives false.
bool within(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

} // namespace

// Built on the first call and kept in catalogue order. It holds member pointers, not objects, so
// one table serves any instance through this->*.
const std::array<InventoryController::Row, kItemCount>& InventoryController::rows() {
    using C = InventoryController;
    static const std::array<Row, kItemCount> table{{
#define MORVA_ITEM_ROW(hand, tag, label, flag, tmpl, sound) {Item::hand, &C::hand, &C::tmpl, &C::flag},
        MORVA_ITEMS(MORVA_ITEM_ROW)
#undef MORVA_ITEM_ROW
    }};
    return table;
}

// Flags are tested in catalogue order, so with two set the earlier row would win and the later
// item would go undropped.
const InventoryController::Row* InventoryController::held() const {
    for (const Row& r : rows())
        if (this->*r.have) return &r;
    return nullptr;
}

// ---- hint timer ---------------------------------------------------------------------

void InventoryController::update() {
    if (!textTimerOnOff) return;
    textTimer += engine().time().deltaTime;
    if (textTimer > 3) {
        // Back to zero so that the next hint starts with a full wait.
        textTimer = 0;
        textTimerOnOff = false;
        NoText();
        NoObjectText();
    }
}

void InventoryController::PlanktextTimer() {
    MaybeUsePlanksText->setActive(true);
    textTimerOnOff = true;
}

void InventoryController::NoText() {
#define MORVA_HIDE(name) name->setActive(false);
    MORVA_NO_TEXT_ORDER(MORVA_HIDE)
}

void InventoryController::NoObjectText() {
    pickUpButton->setActive(false);
    mittenRing->setActive(false);
    MORVA_ITEM_LABELS(MORVA_HIDE)
    emptyBowlText->setActive(false);
#undef MORVA_HIDE
}

// ---- dropping -----------------------------------------------------------------------

GameObject& InventoryController::dropCopy(const ObjectRef& dropTemplate, const ObjectRef& point, Vec3 lift) {
    const Transform& at = point->transform();
    Vec3 place = at.position() + lift;
    // The point hangs in front of the player's body; look from the body's axis
    // at the point's height, passing over the player's own colliders.
    if (GameObject* body = point->parent(); body && engine().findService<PhysicsWorld>()) {
        Vec3 from = body->transform().position();
        // With the heights made equal, the ray runs level and length is the flat distance from
        // body to drop point.
        from.y = place.y;
        Vec3 way = place - from;
        const float length = glm::length(way);
        // A point on the body's own axis gives no direction, and dividing by a length near zero
        // would spoil the position.
        if (length > 1e-4f) {
            way = way / length;
            // The first hit outside the body ends the loop, so this counts on hits coming nearest
            // first. The ray runs 0.35 past the point to notice a wall just behind it.
            for (const RaycastHit& h :
                 engine().service<PhysicsWorld>().raycastAll(from, way, length + kWallClearance)) {
                if (within(h.gameObject, body)) continue;
                // With the point 1.0 away and a wall at 1.2, min(1.0, 0.85) puts the copy at 0.85.
                // A wall at 0.2 gives -0.15, which max raises to 0, so the copy lands on the
                // body's axis and not behind the player.
                place = from + way * std::max(0.0f, std::min(length, h.distance - kWallClearance));
                break;
            }
        }
    }
    return engine().instantiate(*dropTemplate, place, at.rotation());
}

// Drops what is held and undoes its side effects; with empty hands it only hides the drop button
// and starts the hint timer.
void InventoryController::CheckInventory() {
    dropObjectButton->setActive(false);
    if (const Row* r = held()) {
        (this->*r->hand)->setActive(false);
        this->*r->have = false;
        dropCopy(this->*r->dropTemplate, r->item == Item::freezeTrap ? dropPointFreezeTrap : dropPoint);
        switch (r->item) {
            case Item::armborst:
                arrowButton->setActive(false);
                shootArrowRay->setActive(false);
                // The loaded dart lands with the crossbow, a little above it.
                if (armborstArrowOK) dropCopy(newArrow, dropPoint, {0, 0.3f, 0});
                haveArrow = false;
                armborstArrowOK = false;
                break;
            case Item::planka:
                placeObject = false;
                placeObjectButton->setActive(false);
                break;
            case Item::teddy: Morva->requireComponent<EnemyAIMorva>().playerHaveTeddy = false; break;
            // The probe's oldShotgunLoaded is not touched here, so a gun dropped loaded is still
            // loaded when it is picked up again.
            case Item::oldShotgun:
                shootButton->setActive(false);
                shootRay->setActive(false);
                break;
            case Item::carKey: gameController->requireComponent<checkTheCar>().playerHaveCarKey = false; break;
            case Item::pepperspray: sprayButton->setActive(false); break;
            case Item::remote: useRemoteButton->setActive(false); break;
            default: break;
        }
    }
    textTimerOnOff = true;
}

// Uses the plank up: its hand model and flag go off without a dropCopy, and plankaHole is shown
// instead. plankaHighlighted is cleared first, so a second call does nothing.
void InventoryController::placePlankaHole() {
    if (!plankaHighlighted) return;
    plankaHighlighted = false;
    highlightedPlanka->setActive(false);
    highlightedPlankaTrigger->setActive(false);
    plankaHole->setActive(true);
    planka->setActive(false);
    placeObject = false;
    haveplanka = false;
    placeObjectButton->setActive(false);
    dropObjectButton->setActive(false);
    mittenRing->setActive(false);
}

// Template and flag macros stay local because only the inventory has those fields; the hand macro
// comes from the catalogue, as the probe uses it too.
#define MORVA_ITEM_TEMPLATE_REGISTER(hand, tag, label, flag, tmpl, sound) MORVA_FIELD(tmpl)
#define MORVA_ITEM_FLAG_REGISTER(hand, tag, label, flag, tmpl, sound) MORVA_FIELD(flag)
// clang-format off
// clang-format off
MORVA_REGISTER(InventoryController,
    MORVA_FIELD(Morva) MORVA_FIELD(gameController) MORVA_FIELD(mittenRing) MORVA_FIELD(pickUpButton)
    MORVA_FIELD(dropPoint) MORVA_FIELD(dropPointFreezeTrap) MORVA_FIELD(dropObjectButton) MORVA_FIELD(arrowButton)
    MORVA_FIELD(sprayButton) MORVA_FIELD(useRemoteButton) MORVA_FIELD(placeObjectButton) MORVA_FIELD(shootArrowRay)
    MORVA_FIELD(shootButton) MORVA_FIELD(shootRay) MORVA_FIELD(ammo) MORVA_FIELD(oldShotgunAnim)
    MORVA_FIELD(placeObject) MORVA_FIELD(plankaHighlighted) MORVA_FIELD(highlightedPlanka)
    MORVA_FIELD(highlightedPlankaTrigger) MORVA_FIELD(plankaHole)
    MORVA_ITEMS(MORVA_ITEM_HAND_REGISTER) MORVA_ITEMS(MORVA_ITEM_TEMPLATE_REGISTER) MORVA_ITEMS(MORVA_ITEM_FLAG_REGISTER)
    MORVA_FIELD(haveArrow) MORVA_FIELD(armborstArrowOK) MORVA_FIELD(newArrow) MORVA_FIELD(oldShotgunLoaded)
    MORVA_NEED_TEXTS(MORVA_TEXT_REGISTER) MORVA_ITEM_LABELS(MORVA_TEXT_REGISTER)
    MORVA_FIELD(textTimerOnOff) MORVA_FIELD(textTimer)
    MORVA_OP(CheckInventory) MORVA_OP(placePlankaHole) MORVA_OP(NoText) MORVA_OP(NoObjectText)
    MORVA_OP(PlanktextTimer))
// clang-format on
// clang-format on
#undef MORVA_ITEM_TEMPLATE_REGISTER
#undef MORVA_ITEM_FLAG_REGISTER

} // namespace morva
