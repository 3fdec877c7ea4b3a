#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include "platform/picture/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/world.h"
#include "render_test_support.h"

namespace platform {
namespace {

class ParticleEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestAssets();
    object = &world.CreateObject("Effect");
    effect = &object->AddComponent<ParticleEffect>();
    effect->Sprite = sprites.Get("art/ball.svg");
  }
  // 0.1 s a frame.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(0.1);
  }
  std::vector<SpriteRenderer*> Shown() {
    std::vector<SpriteRenderer*> out;
    for (auto* child : object->Children())
      if (child->ActiveInHierarchy()) out.push_back(child->GetComponent<SpriteRenderer>());
    return out;
  }

  SpriteLibrary sprites;
  World world;
  SceneObject* object = nullptr;
  ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, AOneOffBurstFliesFadesEndsAndTakesItsObjectAlong) {
  effect->Burst = 5;
  effect->RatePerSecond = 0.0f;
  effect->DurationSeconds = 0.1f;
  effect->LifetimeSeconds = 1.0f;
  effect->SpeedMin = effect->SpeedMax = 2.0f;
  effect->DirectionDegrees = 0.0f;
  effect->SpreadDegrees = 0.0f;
  effect->StartScale = 1.0f;
  effect->EndScale = 0.0f;
  effect->DestroyWhenDone = true;
  ObjectHandle handle(object);
  Frames(1);  // starts: the burst shows at once, at the effect, opaque
  ASSERT_EQ(effect->ParticleCount(), 5);
  EXPECT_FALSE(effect->IsEmitting());
  Frames(4);  // 0.4 s into their lives: 0.8 units right, 40 % faded and shrunk
  const auto shown = Shown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_NEAR(shown[0]->Object().WorldPosition().x, 0.8f, 1e-3);
  EXPECT_NEAR(shown[0]->Color.a, 0.6f, 1e-3);
  EXPECT_NEAR(shown[0]->Object().LocalScale.x, 0.6f, 1e-3);
  Frames(5);
  EXPECT_EQ(effect->ParticleCount(), 5);  // 0.9 s old
  Frames(1);  // their lives end, and the effect goes with its last particle
  EXPECT_FALSE(handle.IsAlive());
}

TEST_F(ParticleEffectTest, ALoopEmitsAtItsRateUntilStoppedAndThenRunsDown) {
  effect->Loop = true;
  effect->RatePerSecond = 5.0f;  // one every other frame
  effect->DurationSeconds = 0.5f;
  effect->LifetimeSeconds = 1.0f;
  Frames(11);  // the start frame emits nothing, then 1 s of emission
  EXPECT_TRUE(effect->IsEmitting());
  EXPECT_EQ(effect->ParticleCount(), 5);  // five live, the oldest just ended
  effect->Stop();
  Frames(5);
  EXPECT_GT(effect->ParticleCount(), 0);  // the live ones finish their lives
  Frames(6);
  EXPECT_EQ(effect->ParticleCount(), 0);
  EXPECT_FALSE(effect->IsAlive());
  const std::size_t made = object->Children().size();
  effect->Play();
  Frames(10);
  EXPECT_EQ(object->Children().size(), made);  // ended particles are reused
}

TEST_F(ParticleEffectTest, WorldSpaceParticlesStayBehindAMovingEffectAndLocalOnesFollowIt) {
  effect->PlayOnStart = false;
  Frames(1);
  for (const bool worldSpace : {true, false}) {
    effect->WorldSpace = worldSpace;
    effect->Burst = 1;
    effect->RatePerSecond = 0.0f;
    effect->SpeedMin = effect->SpeedMax = 0.0f;
    effect->Play();
    object->LocalPosition = {3.0f, 0.0f, 0.0f};
    Frames(1);
    EXPECT_NEAR(Shown().back()->Object().WorldPosition().x, worldSpace ? 0.0f : 3.0f, 1e-4) << worldSpace;
    effect->Clear();
    object->LocalPosition = {};
  }
}

}  // namespace
}  // namespace platform
