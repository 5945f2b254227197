/*
 * Exercises the object pool: handing out, taking back, preloading, loading prefabs and building
 * pools from JSON properties. The fixture sets up one pool, "FxPool", in a world with an asset
 * loader over the test data. Its items come either from code, through AddMadeItem, or from a
 * prefab, which needs a Frame() before the pool can serve it. Tests tell reuse from creation by
 * the count of objects made, and read the notifications from the probes on the objects.
 */
#include "engine/pool/object_pool.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"
#include "engine/time/frame_loop.h"
#include "tests/engine/assets/probe_component.h"

namespace engine {
namespace {

using testing::Probe;

const std::filesystem::path kData = std::filesystem::path(MATCHVAULT_TEST_DATA) / "assets";

class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPoolTest() {
    Probe::Register(registry_);
    ObjectPool::Register(registry_);
    pool_ = &world_.CreateObject("FxPool").AddComponent<ObjectPool>();
  }

  // An item whose objects are made in code; counts how many were made.
  void AddMadeItem(const std::string& name, int preload = 0) {
    // The pool keeps this function and calls it during later Gets, so `name` is captured by value
    // and not by reference to the caller's argument. It runs for preloading and when nothing
    // stored is left, so made_ counts new objects, not hand-outs.
    pool_->AddItem(
        name,
        [this, name](GameObject& root) {
          ++made_;
          GameObject& object = world_.CreateObject(name, &root);
          object.AddComponent<Probe>().events = &events_;
          return &object;
        },
        preload);
  }

  void Frame() { SteppedFrames(world_).Step(1.0 / 60); }

  // The loader is built from the registry and the world, so it must be declared after both; it is
  // then also destroyed before them.
  ComponentRegistry registry_;
  World world_;
  AssetLoader loader_{world_, registry_, ContentRoots{{}, kData / "content"}};
  // Owned by world_. A test that destroys the pool's object must not use this pointer afterwards.
  ObjectPool* pool_ = nullptr;
  int made_ = 0;
  std::vector<std::string> events_;
};

TEST_F(ObjectPoolTest, GetPlacesAndActivatesWithNoParentByDefault) {
  AddMadeItem("CollectChessFx");
  GameObject& holder = world_.CreateObject("Holder");
  holder.SetPosition({10, 0, 0});

  GameObject* loose = pool_->Get("CollectChessFx", {1, 2, 3}, {0, 0, 45});
  GameObject* held = pool_->Get("CollectChessFx", {4, 5, 6}, {}, &holder);
  ASSERT_TRUE(loose && held);
  EXPECT_NE(loose, held);
  EXPECT_EQ(loose->parent(), nullptr);
  EXPECT_TRUE(loose->activeInHierarchy());
  EXPECT_EQ(loose->position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(loose->eulerAngles(), (Vec3{0, 0, 45}));
  EXPECT_EQ(held->parent(), &holder);
  // Get takes a world position: under a holder at x = 10 the object still ends up at x = 4, not
  // 14.
  EXPECT_EQ(held->position(), (Vec3{4, 5, 6}));
  EXPECT_EQ(pool_->TakenCount(), 2u);
}

TEST_F(ObjectPoolTest, ReleaseStoresInactiveUnderTheRootAndGetReusesIt) {
  AddMadeItem("Piece_1");
  GameObject* first = pool_->Get("Piece_1", {});
  pool_->Release(*first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->parent(), &pool_->gameObject());
  EXPECT_EQ(pool_->StoredCount("Piece_1"), 1u);
  EXPECT_EQ(pool_->TakenCount(), 0u);

  // The only stored object comes back, and its old place must not survive: position and rotation
  // are set on each hand-out.
  GameObject* again = pool_->Get("Piece_1", {7, 0, 0});
  EXPECT_EQ(again, first);
  EXPECT_EQ(made_, 1);
  EXPECT_EQ(again->position(), (Vec3{7, 0, 0}));
}

TEST_F(ObjectPoolTest, NotifiesOnEveryHandOutAndReturn) {
  AddMadeItem("Piece_1");
  GameObject* a = pool_->Get("Piece_1", {});
  // The object is active and placed when it hears it was spawned.
  EXPECT_EQ(events_, (std::vector<std::string>{"spawned Piece_1"}));
  pool_->Release(*a);
  // Hands out the same object again, since it is the only one stored, so `a` is in use once more
  // and can take a child below.
  pool_->Get("Piece_1", {});
  EXPECT_EQ(events_,
            (std::vector<std::string>{"spawned Piece_1", "despawned Piece_1", "spawned Piece_1"}));
  // A child's component hears it too, even on an inactive child.
  GameObject& child = world_.CreateObject("Child", a);
  child.SetActive(false);
  // Added after the last hand-out, so the release below is the first notice this probe gets.
  Probe& childProbe = child.AddComponent<Probe>();
  pool_->Release(*a);
  EXPECT_EQ(childProbe.despawned, 1);
}

TEST_F(ObjectPoolTest, ReturnAllTakesBackEveryObjectOut) {
  AddMadeItem("Piece_1");
  AddMadeItem("Piece_2");
  std::vector<GameObject*> out;
  for (int i = 0; i < 3; ++i) out.push_back(pool_->Get("Piece_1", {}));
  out.push_back(pool_->Get("Piece_2", {}));
  // Leaves three of the four objects out, so ReturnAll has to tell them from the one already
  // stored.
  pool_->Release(*out[0]);
  // Drops the four spawn lines and the one despawn line, so that the size checked below counts
  // only what ReturnAll sends.
  events_.clear();

  pool_->ReturnAll();
  EXPECT_EQ(pool_->TakenCount(), 0u);
  EXPECT_EQ(pool_->StoredCount("Piece_1"), 3u);
  EXPECT_EQ(pool_->StoredCount("Piece_2"), 1u);
  EXPECT_EQ(events_.size(), 3u);  // the one already back is not notified again
  for (GameObject* object : out) EXPECT_FALSE(object->activeSelf());

  // The next level reuses all of them.
  for (int i = 0; i < 3; ++i) pool_->Get("Piece_1", {});
  pool_->Get("Piece_2", {});
  // Three of Piece_1 and one of Piece_2 were made for the first level; the second level adds none.
  EXPECT_EQ(made_, 4);
}

TEST_F(ObjectPoolTest, PreloadMakesObjectsAheadOfUse) {
  AddMadeItem("Piece_1", 5);
  EXPECT_EQ(made_, 5);
  EXPECT_EQ(pool_->StoredCount("Piece_1"), 5u);
  for (int i = 0; i < 5; ++i) pool_->Get("Piece_1", {});
  EXPECT_EQ(made_, 5);
  // The sixth Get finds the store empty. The preload number is a starting stock and not a limit,
  // so the pool makes one more.
  pool_->Get("Piece_1", {});
  EXPECT_EQ(made_, 6);
}

TEST_F(ObjectPoolTest, WrongReleasesAreHarmless) {
  AddMadeItem("Piece_1");
  GameObject* piece = pool_->Get("Piece_1", {});
  pool_->Release(*piece);
  {
    ScopedLogCapture log;
    pool_->Release(*piece);  // twice
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  }
  // Had the second release stored the object again, two later Gets would hand out the same piece.
  EXPECT_EQ(pool_->StoredCount("Piece_1"), 1u);

  GameObject& stranger = world_.CreateObject("Stranger");
  ScopedLogCapture log;
  // An object the pool never handed out is refused and left as it was: still active, without a
  // parent and not stored.
  pool_->Release(stranger);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Stranger\" was not taken from this pool"));
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(stranger.parent(), nullptr);
  EXPECT_EQ(pool_->StoredCount("Piece_1"), 1u);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedElsewhereAreForgotten) {
  AddMadeItem("Piece_1", 1);
  GameObject* out = pool_->Get("Piece_1", {});
  GameObject* stored = pool_->Get("Piece_1", {});
  pool_->Release(*stored);
  world_.DestroyImmediate(*out);
  world_.DestroyImmediate(*stored);
  // One destroyed object was out and the other was stored, so the pool must have dropped its
  // pointers to both. ReturnAll would otherwise touch a dead object, and the next Get would hand
  // one out.
  pool_->ReturnAll();
  EXPECT_EQ(pool_->StoredCount("Piece_1"), 0u);
  GameObject* fresh = pool_->Get("Piece_1", {});
  ASSERT_NE(fresh, nullptr);
  // One preloaded, one made by the second Get, and the fresh one.
  EXPECT_EQ(made_, 3);
}

TEST_F(ObjectPoolTest, UnknownItemIsAnError) {
  ScopedLogCapture log;
  EXPECT_EQ(pool_->Get("Piece_9", {}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "pool \"FxPool\" has no item \"Piece_9\""));
  AddMadeItem("Piece_1");
  // A name can be added only once; the second item is refused and the first stays.
  EXPECT_FALSE(pool_->AddItem("Piece_1", [](GameObject&) { return nullptr; }));
}

TEST_F(ObjectPoolTest, PrefabItemLoadsThenPreloadsAndInstantiatesOnDemand) {
  // Adding a prefab item only asks for the load. True means that the item was accepted; until a
  // frame has delivered the prefab, Get logs an error and returns null.
  ASSERT_TRUE(pool_->AddItem("Piece_1", std::string("Tile"), 2));
  EXPECT_FALSE(pool_->IsReady());
  {
    ScopedLogCapture log;
    EXPECT_EQ(pool_->Get("Piece_1", {}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not loaded yet"));
  }
  Frame();
  EXPECT_TRUE(pool_->IsReady());
  EXPECT_EQ(pool_->StoredCount("Piece_1"), 2u);
  // The pool holds one reference for the item, however many objects it makes from the prefab.
  EXPECT_EQ(loader_.ReferenceCount(AssetKind::Prefab, "Tile"), 1);

  // The counter is static and keeps counting across tests, so only differences from this value
  // mean anything.
  const int before = Probe::constructed;
  GameObject* a = pool_->Get("Piece_1", {});
  GameObject* b = pool_->Get("Piece_1", {});
  EXPECT_EQ(Probe::constructed, before);  // both came from the preload
  GameObject* c = pool_->Get("Piece_1", {});
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(Probe::constructed, before + 2);  // Tile and its Face
  EXPECT_EQ(c->localScale(), (Vec3{0.5f, 0.5f, 1}));
  EXPECT_EQ(c->GetComponent<Probe>()->spawned, 1);
  EXPECT_EQ(c->Find("Face")->GetComponent<Probe>()->spawned, 1);

  // The pool holds its prefab until it goes.
  world_.DestroyImmediate(pool_->gameObject());
  EXPECT_EQ(loader_.ReferenceCount(AssetKind::Prefab, "Tile"), 0);
}

TEST_F(ObjectPoolTest, PrefabThatFailsToLoadIsReported) {
  // The missing prefab does not show here: the item is accepted, and the failure is known only
  // after the load has been tried.
  ASSERT_TRUE(pool_->AddItem("Piece_1", std::string("Missing")));
  ScopedLogCapture log;
  Frame();
  EXPECT_EQ(pool_->Get("Piece_1", {}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the prefab of \"Piece_1\" failed to load"));
}

TEST_F(ObjectPoolTest, PoolGoneBeforeItsPrefabLoadsGivesTheReferenceBack) {
  pool_->AddItem("Piece_1", std::string("Tile"), 1);
  // The load is still under way when the pool goes. Its completion in the next frame must neither
  // reach the dead pool nor leave the prefab referenced.
  world_.DestroyImmediate(pool_->gameObject());
  Frame();
  EXPECT_EQ(loader_.ReferenceCount(AssetKind::Prefab, "Tile"), 0);
}

TEST_F(ObjectPoolTest, PoolsDeclaredInAnObjectTreeAreFoundByName) {
  const PrefabAsset* scene = nullptr;
  // A failed ASSERT_TRUE leaves only this callback, not the test. `scene` then stays null and the
  // check after the frame stops the test.
  loader_.LoadPrefab("PoolScene", [&](const AssetLoadResult<PrefabAsset>& r) {
    ASSERT_TRUE(r.ok()) << r.error;
    scene = r.asset;
  });
  Frame();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(loader_.Instantiate(*scene), nullptr);
  ObjectPool* pieces = ObjectPool::Find(world_, "PiecesPool");
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(ObjectPool::Find(world_, "FxPool"), pool_);
  EXPECT_EQ(ObjectPool::Find(world_, "Nope"), nullptr);
  // Instantiating the tree only created the pool and asked for its prefab; this second frame
  // delivers it and fills the preload.
  Frame();
  EXPECT_TRUE(pieces->IsReady());
  EXPECT_EQ(pieces->StoredCount("Piece_1"), 3u);
  GameObject* piece = pieces->Get("Piece_1", {0, 1, 0});
  ASSERT_NE(piece, nullptr);
  // A pooled object keeps the name of its prefab. The item name is only the key for Get.
  EXPECT_EQ(piece->name(), "Tile");
}

TEST(ObjectPoolProperties, BadItemsAreReported) {
  ComponentRegistry registry;
  Probe::Register(registry);
  ObjectPool::Register(registry);
  World world;
  AssetLoader loader(world, registry, ContentRoots{{}, kData / "content"});
  // `expected` is a fragment of the message, searched for in the text that Create returns.
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"items":{}})", "property \"items\" must be an array"},
      {R"({"items":[{"name":"A"}]})", "entries need \"name\" and \"prefab\" strings"},
      {R"({"items":[{"name":"A","prefab":"Tile","preload":-1}]})", "\"preload\" must be"},
      {R"({"items":[{"name":"A","prefab":"Tile","size":3}]})", "entries take no key \"size\""},
      {R"({"items":[{"name":"A","prefab":"Tile"},{"name":"A","prefab":"Tile"}]})",
       "item \"A\" cannot be added"},
  };
  for (const Case& c : cases) {
    // A new object for each case, so a pool left half set up by one bad list cannot affect the
    // next.
    GameObject& object = world.CreateObject("Pool");
    const std::string error = registry.Create("ObjectPool", object, nlohmann::json::parse(c.json));
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " -> " << error;
    world.DestroyImmediate(object);
  }
  // The last case has a valid first entry before its duplicate, so a load of Tile may still be
  // pending though its pool is gone. After a step no reference may remain.
  SteppedFrames(world).Step(1.0 / 60);
  EXPECT_EQ(loader.ReferenceCount(AssetKind::Prefab, "Tile"), 0);
}

}  // namespace
}  // namespace engine
