// Every door of the house opens into free space: with its open clip played
// through, no part of its leaf lies in a wall or in anything else solid.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "runner/Game.h"
#include "world/DoorWatcher.h"
#include "world/OpenCloseOldDoor.h"

using namespace morva;

namespace {

// Climbs from the object through its parents, starting with the object itself, so a door counts as
// within itself and so does anything hung below it, such as a handle with its own collider.
bool within(const GameObject& o, const GameObject& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// What solid the leaf of a door meets, as "door: other" lines.
std::vector<std::string> leafClashes(Engine& e, GameObject& door) {
    // Nine small spheres of radius 0.04 are laid over the leaf in a three by three grid, in the
    // pose the door has at the call, so the open clip must have played before. One neighbour
    // touched by several spheres is listed once for each of them.
    std::vector<std::string> out;
    auto* leaf = door.getComponent<BoxCollider>();
    // A door without a box gives a line too, so it fails the caller's check for an empty list
    // instead of passing unprobed.
    if (!leaf) return {door.name() + ": no leaf collider"};
    for (float fx : {0.2f, 0.5f, 0.85f})
        for (float fy : {0.25f, 0.5f, 0.75f}) {
            const Vec3 size = leaf->size.get(), center = leaf->center.get();
            // The fractions run from one edge of the box to the other, with 0.5 at its centre: on
            // a leaf 1 wide, 0.2, 0.5 and 0.85 land at -0.3, 0 and +0.35. The depth stays at the
            // middle of the leaf, so the spheres lie within its plane and keep off its edges.
            const Vec3 local = center + Vec3((fx - 0.5f) * size.x, (fy - 0.5f) * size.y, 0);
            const Vec3 at = door.transform().transformPoint(local);
            // What the door hangs on (the car for its lids) is its frame, not a clash.
            const GameObject* frame = door.transform().parent() ? &door.transform().parent()->gameObject() : nullptr;
            // Triggers are left out because they are not solid and a door may well stand inside
            // one.
            for (Collider* c : e.service<PhysicsWorld>().overlapSphere(at, 0.04f, kAllLayers, QueryTriggers::Ignore))
                if (!within(c->gameObject(), door) && &c->gameObject() != frame)
                    out.push_back(door.name() + ": " + c->gameObject().name());
        }
    return out;
}

} // namespace

TEST(DoorSwing, EveryDoorOpensIntoFreeSpace) {
    // The process id in the name keeps test processes running side by side out of each other's
    // settings.
    const auto dir = std::filesystem::temp_directory_path() / ("morva-doorswing-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        EngineOptions eo;
        eo.seed = 2;
        Engine e(eo);
        e.assets() = Assets::standard("/proc/self/exe");
        e.setSettings(std::make_unique<SettingsStore>(dir));
        addGameServices(e, true);
        e.loadSceneNow("Scene");
        // The player and Morva out of every doorway.
        for (const char* who : {"Player", "Morva"})
            if (GameObject* o = e.findAny(who)) o->transform().setPosition({40, 0, who[0] == 'P' ? 40.0f : 44.0f});
        // Shares its indices with rest: both are filled in the same pass, after the check that the
        // clip plays.
        std::vector<GameObject*> doors;
        std::vector<std::pair<Vec3, Vec3>> rest; // where each stood shut: position, angles
        for (GameObject* o : e.objects()) {
            const char* clip = nullptr;
            // The watcher's kind names the clip that fits its door; the old doors are asked for
            // only where there is no watcher, and they share one clip.
            if (auto* w = o->getComponent<DoorWatcher>()) clip = w->kind().openClip;
            else if (o->getComponent<OpenCloseOldDoor>()) clip = "InnerdoorOpen";
            if (!clip) continue;
            ASSERT_TRUE(o->requireComponent<Animation>().play(clip)) << o->name() << " has no clip " << clip;
            doors.push_back(o);
            // Noted before the next frame runs, so the later comparison has the shut pose to
            // measure from.
            rest.emplace_back(o->transform().localPosition(), o->transform().localEulerAngles());
        }
        // Without a lower bound, a scene that yielded no doors would pass with nothing probed.
        EXPECT_GE(doors.size(), 28u);
        // 180 frames are 3 s of game time for the clips to play through; all doors swing together,
        // so open leaves are probed against each other as well.
        for (int i = 0; i < 180; ++i) e.frame(1.0f / 60);
        std::vector<std::string> clashes;
        for (size_t i = 0; i < doors.size(); ++i) {
            GameObject* d = doors[i];
            const Transform& t = d->transform();
            // Either measure is enough, since a part may slide or turn: a hinge going from 0 to 90
            // degrees about one axis differs by 90, well over 30, though its position may stay
            // put.
            EXPECT_TRUE(glm::distance(t.localPosition(), rest[i].first) > 0.2f ||
                        glm::distance(t.localEulerAngles(), rest[i].second) > 30)
                << d->name() << " did not open";
            for (const std::string& c : leafClashes(e, *d)) clashes.push_back(c);
        }
        // The clashes of all doors are gathered first, so one failing run names them all; the text
        // is built just when the check fails.
        EXPECT_TRUE(clashes.empty()) << [&] {
            std::string s;
            for (const std::string& c : clashes) s += c + "\n";
            return s;
        }();
    }
    // Comes after the inner block, whose end destroys the engine and with it the settings store
    // that uses this folder.
    std::filesystem::remove_all(dir);
}

// A player stepping into a door's swing while it moves passes through its
// leaf; stepping in once it has settled, the leaf is solid to them again.
TEST(DoorSwing, AMovingLeafLetsThePlayerThrough) {
    const auto dir = std::filesystem::temp_directory_path() / ("morva-doorleaf-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        EngineOptions eo;
        eo.seed = 2;
        Engine e(eo);
        e.assets() = Assets::standard("/proc/self/exe");
        e.setSettings(std::make_unique<SettingsStore>(dir));
        addGameServices(e, true);
        e.loadSceneNow("Scene");
        // 1320 frames, or 22 s, let the opening of the day pass before the player is moved about.
        for (int i = 0; i < 60 * 22; ++i) e.frame(1.0f / 60);
        GameObject& door = *e.find("DoorHallLibrary");
        GameObject& player = *e.findAny("Player");
        auto& physics = e.service<PhysicsWorld>();
        Collider& leaf = *door.getComponent<BoxCollider>();
        Collider& body = *player.getComponent<Collider>();
        // Places the player at once, without walking, then gives the game 6 frames, 0.1 s, to
        // notice the new position.
        const auto stepTo = [&](Vec3 at) {
            player.transform().setPosition(at);
            for (int i = 0; i < 6; ++i) e.frame(1.0f / 60);
        };
        // The two spots differ by 5 along z alone; going to the first before the second makes each
        // visit to the swing a fresh entry.
        const Vec3 away{3, 0.1f, 4}, inSwing{3, 0.1f, 9};
        // The two steps that follow take 12 frames, so the checks fall about 0.2 s into the clip,
        // while the leaf is still moving.
        door.requireComponent<Animation>().play("InnerdoorOpen_d2");
        stepTo(away);
        stepTo(inSwing);
        EXPECT_TRUE(door.requireComponent<OpenCloseDoors>().DoorMoving);
        EXPECT_TRUE(physics.getIgnoreCollision(leaf, body));
        // 1.5 s more lets the leaf settle. The player then leaves and enters again, so the last
        // check covers a new entry after the swing and not just the end of the first one.
        for (int i = 0; i < 90; ++i) e.frame(1.0f / 60);
        stepTo(away);
        stepTo(inSwing);
        EXPECT_FALSE(door.requireComponent<OpenCloseDoors>().DoorMoving);
        EXPECT_FALSE(physics.getIgnoreCollision(leaf, body));
    }
    std::filesystem::remove_all(dir);
}
