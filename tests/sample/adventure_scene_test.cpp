// The adventure scene played by keys on the stepped clock: health, damage and respawn, walking
// and facing, throwing and repairing, pickups, talking and the HUD.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/body.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component_ref.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "sample/non_player_character.h"
#include "sample/projectile.h"
#include "sample/ui_ammo_count.h"
#include "sample/ui_health_bar.h"
#include "tests/sample/adventure_fixture.h"

namespace sample::test {
namespace {

using AdventureSceneTest = AdventureFixture;

// Looks at root objects only and skips those already marked destroyed. With several cogs in flight
// the first root wins, so tests that throw repeatedly remove each cog before the next throw.
platform::SceneObject* FindCog(platform::World& world) {
  for (auto* root : world.Roots())
    if (root->GetComponent<Projectile>() && !root->IsDestroyed()) return root;
  return nullptr;
}

// The HUD has to be loaded: neither the object nor its UIRect is checked for null.
float BarWidth(platform::World& world) {
  return world.FindByPath("Canvas/HealthPanel/Bar")->GetComponent<platform::UIRect>()->Width();
}

TEST_F(AdventureSceneTest, ThornsCostOnePointAtOnceThenOneEachTimeHerInvincibilityEnds) {
  Launch();
  const float fullBar = BarWidth(World());
  PlaceZude(-6.0f, -3.1f);
  Frames(2);
  EXPECT_EQ(Zude().health(), 4);
  // 4 of 5 points leave 0.8 of the bar.
  EXPECT_NEAR(BarWidth(World()), fullBar * 0.8f, 0.5f);
  Seconds(1.8);  // every physics step in the thorns, but she is invincible
  EXPECT_EQ(Zude().health(), 4);
  // 1.8 and 0.4 seconds bracket the end of the invincibility: about 1.83 seconds after she was
  // placed the second point is still there, by about 2.23 it is gone.
  Seconds(0.4);
  EXPECT_EQ(Zude().health(), 3);
  Seconds(2.0);
  EXPECT_EQ(Zude().health(), 2);
}

TEST_F(AdventureSceneTest, TheFifthPointLostPutsHerAtFullHealthAtTheRespawnPointStillInvincible) {
  Launch();
  const float fullBar = BarWidth(World());
  // Each wait outlasts the invincibility from the hit before it; without it the next
  // ChangeHealth(-1) would be refused and she would not get from 5 down to 1.
  for (int i = 0; i < 4; ++i) {
    Zude().ChangeHealth(-1);
    Seconds(2.05);
  }
  ASSERT_EQ(Zude().health(), 1);
  PlaceZude(-6.0f, -3.1f);  // the thorns take the last point
  Frames(2);
  EXPECT_EQ(Zude().health(), 5);
  const platform::Vec3 at = Position("Zude");
  const platform::Vec3 respawn = Position("RespawnPoint");
  EXPECT_NEAR(at.x, respawn.x, 0.05f);
  EXPECT_NEAR(at.y, respawn.y, 0.05f);
  EXPECT_TRUE(Zude().IsInvincible());
  EXPECT_NEAR(BarWidth(World()), fullBar, 0.5f);
  Zude().ChangeHealth(-1);  // the fatal hit's invincibility still holds
  EXPECT_EQ(Zude().health(), 5);
  // Counted from the fatal hit, since the refused hit above must not start the invincibility
  // again.
  Seconds(2.1);
  EXPECT_FALSE(Zude().IsInvincible());
}

TEST_F(AdventureSceneTest, ANewCharacterThrowsRightAndReleasedAxesKeepTheWaySheFaces) {
  Launch();
  const struct {
    const char* walkKey;  // nullptr: no walk first
    // The case without a walk has to come first, because the way she faces carries over from one
    // case to the next.
    float x, y;           // the way the cog must fly
  } cases[] = {{nullptr, 1, 0}, {"W", 0, 1}, {"A", -1, 0}};
  for (const auto& c : cases) {
    PlaceZude(0.0f, -1.5f);
    if (c.walkKey) Hold({c.walkKey}, 0.2);
    Frames(5);  // axes released for a while
    Tap("C");
    Frames(3);
    platform::SceneObject* cog = FindCog(World());
    ASSERT_NE(cog, nullptr) << (c.walkKey ? c.walkKey : "none");
    const platform::Vec3 v = cog->GetComponent<platform::Body>()->Velocity();
    // Dividing by the length leaves only the direction, so the check doesn't depend on the throw's
    // speed.
    EXPECT_NEAR(v.x / v.Length(), c.x, 1e-3) << (c.walkKey ? c.walkKey : "none");
    EXPECT_NEAR(v.y / v.Length(), c.y, 1e-3) << (c.walkKey ? c.walkKey : "none");
    // Otherwise FindCog could return this cog in the next case.
    World().Destroy(*cog);
    Frames(1);
  }
}

TEST_F(AdventureSceneTest, ACogHittingAWallGoesWithoutEffect) {
  Launch();
  PlaceZude(9.0f, 0.0f);
  Frames(2);
  Tap("C");
  // Proves that a cog was thrown, so finding none a second later means it went away.
  ASSERT_NE(FindCog(World()), nullptr);
  Seconds(1.0);
  EXPECT_EQ(FindCog(World()), nullptr);
  EXPECT_EQ(Zude().health(), 5);
  EXPECT_FALSE(Robot("RobotX").IsRepaired());
  EXPECT_FALSE(Robot("RobotY").IsRepaired());
}

TEST_F(AdventureSceneTest, ACogRepairsARobotThatThenStopsSmokingAndStandsStill) {
  Launch();
  const platform::Vec3 robot = Position("RobotX");
  // Two units to the robot's left: she faces right from the start, so the cog flies at it without
  // a walk first.
  PlaceZude(robot.x - 2.0f, robot.y - 0.25f);
  Frames(2);
  Tap("C");
  Seconds(1.0);
  EXPECT_TRUE(Robot("RobotX").IsRepaired());
  EXPECT_EQ(FindCog(World()), nullptr);
  // Emission has stopped, but particles already in the air may live on; that they are gone is
  // checked after the longer wait below.
  EXPECT_FALSE(Object("RobotX/Smoke").GetComponent<platform::ParticleEffect>()->IsEmitting());
  EXPECT_EQ(CountNamed("FixedFX"), 1);
  const platform::Vec3 fixedAt = Position("RobotX");
  Seconds(3.5);  // longer than its time to turn
  EXPECT_NEAR(Position("RobotX").x, fixedAt.x, 1e-4);
  EXPECT_EQ(CountNamed("FixedFX"), 0);  // the burst has ended
  EXPECT_EQ(Object("RobotX/Smoke").GetComponent<platform::ParticleEffect>()->ParticleCount(), 0);
}

TEST_F(AdventureSceneTest, ARepairedRobotNeitherHurtsNorCanBeHit) {
  Launch();
  // Fixed directly, without a cog, and before its position is read, so the robot stands still at
  // that position for both halves of the test.
  Robot("RobotX").Fix();
  Frames(2);
  const platform::Vec3 robot = Position("RobotX");
  PlaceZude(robot.x, robot.y);
  Seconds(1.0);
  EXPECT_EQ(Zude().health(), 5);

  PlaceZude(robot.x - 2.0f, robot.y - 0.25f);
  Frames(2);
  Tap("C");
  // 0.6 * 6 = 3.6 units from a start 2 units to the left, well past the 0.5 beyond the robot asked
  // for below.
  Seconds(0.6);  // at 6 units a second it has passed the robot
  platform::SceneObject* cog = FindCog(World());
  ASSERT_NE(cog, nullptr);
  EXPECT_GT(cog->WorldPosition().x, robot.x + 0.5f);
  EXPECT_EQ(CountNamed("FixedFX"), 0);  // the one from Fix has ended, no new one
}

TEST_F(AdventureSceneTest, ABrokenRobotHurtsOnContact) {
  Launch();
  const platform::Vec3 robot = Position("RobotY");
  PlaceZude(robot.x, robot.y - 0.4f);
  // Long enough for a contact, yet shorter than her invincibility, so exactly one point goes.
  Seconds(0.5);
  EXPECT_EQ(Zude().health(), 4);
}

TEST_F(AdventureSceneTest, APickupGivesAPointAndGoesEvenAtFullHealth) {
  Launch();
  const struct {
    int hurtFirst;
    // Health is capped at 5: 5 + 1 stays 5, 4 + 1 = 5, 3 + 1 = 4.
    int expected;
  } cases[] = {{0, 5}, {1, 5}, {2, 4}};
  const char* pickups[] = {"HealthPickup-0", "HealthPickup-1", "HealthPickup-2"};
  for (std::size_t i = 0; i < 3; ++i) {
    Zude().ChangeHealth(5);  // full again; healing is never refused
    for (int k = 0; k < cases[i].hurtFirst; ++k) {
      Seconds(2.05);  // no invincibility left over
      Zude().ChangeHealth(-1);
    }
    const platform::Vec3 at = Position(pickups[i]);
    PlaceZude(at.x, at.y - 0.1f);
    Frames(3);
    EXPECT_EQ(World().FindByPath(pickups[i]), nullptr) << pickups[i];
    EXPECT_EQ(Zude().health(), cases[i].expected) << pickups[i];
    // Back to open ground, away from the pickup's place, before the next case.
    PlaceZude(0.0f, -1.5f);
    Frames(1);
  }
}

TEST_F(AdventureSceneTest, TalkingReachesTheGardenerOnlyAheadAndWithinReachForFourSeconds) {
  Launch();
  const platform::Vec3 gardener = Position("Gardener");
  auto* npc = Object("Gardener").GetComponent<NonPlayerCharacter>();
  const struct {
    const char* faceKey;
    float gap;  // from her to the gardener's box
    bool talks;
  } cases[] = {{"D", 1.2f, true}, {"D", 1.8f, false}, {"A", 1.2f, false}};
  for (const auto& c : cases) {
    // Turning comes before placing because the tap also walks her a little, which would change the
    // gap.
    Tap(c.faceKey);
    // 0.35 reaches from the gardener's centre to the edge of its box. She stands to the left, so
    // "D" faces the gardener and "A" faces away at the same gap.
    PlaceZude(gardener.x - 0.35f - c.gap, gardener.y);
    Frames(2);
    Tap("X");
    EXPECT_EQ(npc->IsDialogShown(), c.talks) << c.faceKey << " " << c.gap;
    EXPECT_EQ(Object("Gardener/Bubble").ActiveSelf(), c.talks) << c.faceKey << " " << c.gap;
    EXPECT_EQ(Object("Canvas/DialogueBox").ActiveSelf(), c.talks) << c.faceKey << " " << c.gap;
    if (c.talks) {
      EXPECT_TRUE(Object("Canvas/QuestDisplay").ActiveSelf());
      // With the tap's two frames the box has been open about 3.83 seconds here and about 4.13
      // after the next wait, either side of the four.
      Seconds(3.8);
      EXPECT_TRUE(Object("Canvas/DialogueBox").ActiveInHierarchy());
      EXPECT_TRUE(Object("Canvas/DialogueBox/Text").ActiveInHierarchy());
      Seconds(0.3);
    }
    // Checked in every case, so the next one starts with the box closed.
    EXPECT_FALSE(Object("Canvas/DialogueBox").ActiveSelf());
  }
}

TEST_F(AdventureSceneTest, TheQuestTextIsHiddenUntilTheFirstTalk) {
  Launch();
  EXPECT_FALSE(Object("Canvas/QuestDisplay").ActiveSelf());
  EXPECT_FALSE(Object("Canvas/DialogueBox").ActiveSelf());
}

TEST_F(AdventureSceneTest, TheAmmunitionCountReadsCountSlashMaximum) {
  Launch();
  UIAmmoCount* ammo = UIAmmoCount::Instance(World());
  ASSERT_NE(ammo, nullptr);
  ammo->SetAmmo(3, 10);
  EXPECT_EQ(Object("Canvas/AmmoCount/Count").GetComponent<platform::UIText>()->Text, "x3/10");
}

TEST_F(AdventureSceneTest, ADiagonalWalkIsFasterThanAStraightOne) {
  Launch();
  const auto walked = [this](std::initializer_list<std::string> keys) {
    PlaceZude(0.0f, -1.5f);
    Frames(1);
    const platform::Vec3 from = Position("Zude");
    Hold(keys, 0.5);
    return platform::Vec3::Distance(from, Position("Zude"));
  };
  const float straight = walked({"A"});
  const float diagonal = walked({"A", "S"});
  EXPECT_NEAR(straight, 2.0f, 0.2f);  // 4 units a second
  // Two axes at full speed give 2 * 1.414 = 2.83 units. A walk held to one speed in all directions
  // would give 2.0, outside the tolerance.
  EXPECT_NEAR(diagonal, straight * std::sqrt(2.0f), 0.2f);
}

TEST_F(AdventureSceneTest, TheHudInstancesEndWithTheirScene) {
  Launch();
  // Without this, the null checks after the scene change would also pass if the HUD had never
  // registered.
  ASSERT_NE(UIHealthBar::Instance(World()), nullptr);
  World().LoadScene(0);
  Frames(2);
  EXPECT_EQ(UIHealthBar::Instance(World()), nullptr);
  EXPECT_EQ(UIAmmoCount::Instance(World()), nullptr);
}

}  // namespace
}  // namespace sample::test
