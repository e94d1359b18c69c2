#pragma once
// The aim probe and the inventory without the house: the view at the origin
// looking along +z, both sharing one set of hand models, labels and hints,
// and things placed in front of it to aim at.
#include <functional>
#include <string>

#include "GameFixture.h"
#include "audio/soundEffects.h"
#include "car/checkTheCar.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/startNewDay.h"
#include "interaction/InventoryController.h"
#include "interaction/PickUp.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "weapons/sprayPepper.h"

namespace morva::test {

struct Aim {
    GameFixture f;
    GameObject& controller = f.engine->createObject("GameController");
    GameObject& view = f.engine->createObject("handHolder");
    InventoryController& inv = controller.addComponent<InventoryController>();
    PickUp& probe = view.addComponent<PickUp>();
    GameObject* target = nullptr;

    using Dress = std::function<void(const std::string& field, GameObject&)>;

    // `more` adds what a test needs on the probe's objects besides.
    explicit Aim(const Dress& more = {}) {
        view.addComponent<AudioSource>();
        controller.addComponent<checkTheCar>();
        controller.addComponent<startNewDay>().setEnabled(false);
        f.fillReferences(probe, [&more](const std::string& field, GameObject& o) {
            if (more) more(field, o);
            if (field == "soundHolder") {
                o.addComponent<AudioSource>();
                o.addComponent<soundEffects>();
            }
            if (field == "Morva") o.addComponent<EnemyAIMorva>().setEnabled(false);
            if (field == "oldShotgunAnim") o.addComponent<Animation>();
            if (field == "sprayButton") o.addComponent<sprayPepper>().sprayTime = true;
            // Controls, hand models and texts start hidden, as in the house.
            if (field != "SeeRay" && field != "soundHolder" && field != "Morva") o.setActive(false);
        });
        probe.gameController = controller.ref();
        // The inventory points at the probe's objects, as both do in the house.
        for (const FieldInfo* fi : inv.type()->allFields()) {
            if (fi->kind != FieldKind::Object) continue;
            GameObject* o = f.engine->findAny(fi->name);
            if (!o) o = &f.engine->createObject(fi->name);
            fi->set(inv, Value(ObjectRef(o)));
        }
        inv.gameController = controller.ref();
        inv.Morva = probe.Morva;
        probe.SeeRay->transform().setPosition({0, 0, 0});
    }

    GameObject& place(const std::string& tag, float distance, int layer = 0) {
        GameObject& o = f.engine->createObject("Thing" + tag);
        o.setTag(tag);
        o.setLayer(layer);
        o.transform().setPosition({0, 0, distance + 0.1f});
        o.addComponent<BoxCollider>().size = {0.6f, 0.6f, 0.2f};
        return o;
    }
    bool on(const char* name) const { return f.engine->findAny(name)->activeSelf(); }
    void press() {
        probe.pickUp = true;
        f.run(2.0 / 60);
    }
};

} // namespace morva::test
