/*
 * Checks that random-place behaviours show a single hidden object per game and store its number.
 * Each start uses a fresh engine with a fixed seed, so the draws are repeatable.
 */
#include <gtest/gtest.h>

#include <map>

#include "GameFixture.h"
#include "flow/RandomDunkPlace.h"
#include "flow/RandomKeyPlace.h"
#include "flow/RandomKofotPlace.h"

using namespace morva;
using namespace morva::test;

namespace {

// One random-place behaviour with its hidden places; returns which places
// are shown after the scene starts and the number it stored.
template <class Place> std::pair<std::vector<int>, int> startOnce(uint64_t seed) {
    GameFixture f;
    f.engine->random().seed(seed);
    GameObject& holder = f.engine->createObject("RandomPlaces");
    // Kept inactive until the references are filled, so that the behaviour does not start and draw
    // a place before it has any.
    holder.setActive(false);
    auto& place = holder.addComponent<Place>();
    std::vector<GameObject*> places;
    // The order of these calls gives the places their numbers from 1, which must match the
    // behaviour's own numbering.
    f.fillReferences(place, [&](const std::string&, GameObject& o) {
        o.setActive(false);
        places.push_back(&o);
    });
    holder.setActive(true);
    f.run(0.05);
    std::vector<int> shown;
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i]->activeSelf()) shown.push_back(static_cast<int>(i) + 1);
    return {shown, place.number};
}

template <class Place> void expectOnePlaceEachGame(int placeCount, const char* what) {
    std::map<int, int> seen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        auto [shown, number] = startOnce<Place>(seed);
        ASSERT_EQ(shown.size(), 1u) << what << ", seed " << seed;
        EXPECT_EQ(shown[0], number) << what << ": the stored number names the shown place";
        ++seen[number];
    }
    // A place that is never drawn has no entry in the map, so the loop below would miss it; this
    // size check catches it. With 60 games, an even draw gives about 20 per place for three places
    // and 15 for four.
    EXPECT_EQ(static_cast<int>(seen.size()), placeCount) << what << ": every place comes up";
    for (auto [n, count] : seen) EXPECT_GT(count, 5) << what << " place " << n << " is drawn about evenly";
}

} // namespace

TEST(RandomPlaces, EachGameShowsExactlyOnePlaceAndAllComeUp) {
    expectOnePlaceEachGame<RandomKeyPlace>(3, "key");
    expectOnePlaceEachGame<RandomKofotPlace>(3, "crowbar");
    expectOnePlaceEachGame<RandomDunkPlace>(4, "can");
}
