// The hand round a carried item: hidden with nothing carried, in the
// carried model's place when one shows, swaying it only while the player walks.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/core/GameObject.h"
#include "player/HoldingHand.h"

using namespace morva;

TEST(HoldingHand, ShowsWithACarriedModelAndSwaysItOnlyWhileWalking) {
    test::GameFixture f;
    Engine& e = *f.engine;
    GameObject& player = e.createObject("Player");
    GameObject& holder = e.createObject("handHolder");
    GameObject& key = e.createObject("key");
    key.setParent(&holder, false);
    key.transform().setLocalPosition({0.22f, -0.26f, 0.55f});
    key.setActive(false);
    GameObject& cup = e.createObject("cup");
    cup.setParent(&holder, false);
    cup.setActive(false);
    GameObject& hands = e.createObject("HoldingHand");
    hands.setParent(&holder, false);
    GameObject& hand = e.createObject("Hand");
    hand.setParent(&hands, false);
    HoldingHand& h = hands.addComponent<HoldingHand>();
    h.player = &player;
    f.run(0.1);
    EXPECT_FALSE(hand.activeSelf()) << "nothing carried: no hand";

    key.setActive(true);
    f.run(0.5);
    EXPECT_TRUE(hand.activeSelf());
    const Vec3 rest{0.22f, -0.26f, 0.55f};
    EXPECT_LT(glm::length(key.transform().localPosition() - rest), 0.003f) << "standing still: only a breath";
    EXPECT_LT(glm::length(hands.transform().localPosition() - rest), 0.003f) << "the hand holds it where it rests";

    // Walking at 3 m/s for a second: the model swings to and fro by about the sway.
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        player.transform().setPosition(player.transform().position() + Vec3(0, 0, 3.0f / 60));
        f.run(1.0 / 60);
        widest = std::max(widest, std::fabs(key.transform().localPosition().x - rest.x));
    }
    EXPECT_GT(widest, 0.6f * h.swayAmount);
    EXPECT_LT(widest, 1.2f * h.swayAmount);
    // Stopped again, the sway dies away.
    f.run(1.5);
    EXPECT_LT(glm::length(key.transform().localPosition() - rest), 0.004f);

    key.setActive(false);
    f.run(0.1);
    EXPECT_FALSE(hand.activeSelf()) << "put away: the hand goes too";
    EXPECT_LT(glm::length(key.transform().localPosition() - rest), 0.004f) << "the model is left at its rest";
}
