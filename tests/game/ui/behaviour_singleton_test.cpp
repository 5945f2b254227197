/*
 * Finds or creates the single instance of a behaviour in the current World, and follows it through
 * scene changes, destruction and quitting. Each test builds its own World on the stack, apart from
 * the last, which has none for Instance to search.
 */
#include "game/ui/behaviour_singleton.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace game {
namespace {

class GameScene : public BehaviourSingleton<GameScene> {
 public:
  // Counts initialisations per object, so a replacement instance starts again from 0.
  int inits = 0;

 protected:
  void OnSingletonInit() override { ++inits; }
};

TEST(BehaviourSingletonTest, AnInstancePlacedInTheSceneIsFoundAndInitialisedOnce) {
  engine::World world;
  engine::GameObject& placed = world.CreateObject("Scene Controller");
  GameScene& scene = placed.AddComponent<GameScene>();
  EXPECT_EQ(GameScene::Instance(), &scene);
  EXPECT_EQ(GameScene::Instance(), &scene);
  EXPECT_EQ(scene.inits, 1);
  // Instance adopted the placed object: the active scene still has one root and the persistent
  // scene has none.
  EXPECT_EQ(world.activeScene().roots().size(), 1u) << "no object was created";
  EXPECT_TRUE(world.persistentScene().roots().empty());
}

TEST(BehaviourSingletonTest, WithoutOneAnObjectNamedLikeTheTypeIsCreatedAndSurvivesScenes) {
  engine::World world;
  GameScene* scene = GameScene::Instance();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->gameObject().name(), "GameScene");
  EXPECT_EQ(scene->inits, 1);
  // The created object outlives this call, so it cannot have belonged to the active scene alone.
  world.ReplaceActiveScene("Level");
  EXPECT_EQ(GameScene::Instance(), scene);
  EXPECT_EQ(scene->inits, 1);

  world.DestroyImmediate(scene->gameObject());
  GameScene* again = GameScene::Instance();
  ASSERT_NE(again, nullptr) << "a destroyed instance is made anew";
  EXPECT_EQ(again->inits, 1);
}

TEST(BehaviourSingletonTest, QuittingDestroysTheInstanceAndMakesNoMore) {
  engine::World world;
  GameScene* scene = GameScene::Instance();
  ASSERT_NE(scene, nullptr);
  world.NotifyQuit();
  EXPECT_TRUE(GameScene::IsApplicationQuit());
  EXPECT_EQ(GameScene::Instance(), nullptr);
  // The object is marked for destruction but can still be read here, although Instance already
  // answers null.
  EXPECT_TRUE(scene->gameObject().IsDestroying());
}

TEST(BehaviourSingletonTest, NoWorldMeansNoInstance) {
  EXPECT_EQ(GameScene::Instance(), nullptr);
}

}  // namespace
}  // namespace game
