/*
 * Requests text and prefab assets by address and steps frames to see when completions arrive, how
 * references are counted and what a failure reports. A request never completes on the spot, so
 * tests read an Outcome only after stepping; Into supplies the callback that fills it. Each
 * successful load holds one reference that a Release must give back, and assets are told apart by
 * kind as well as address.
 */
#include "engine/assets/asset_loader.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/log/log.h"
#include "engine/time/frame_loop.h"
#include "tests/engine/assets/probe_component.h"

namespace engine {
namespace {

const std::filesystem::path kData = std::filesystem::path(MATCHVAULT_TEST_DATA) / "assets";

class AssetLoaderTest : public ::testing::Test {
 protected:
  AssetLoaderTest() { testing::Probe::Register(registry_); }

  template <class T>
  struct Outcome {
    // Separates a load that has not completed yet from one that failed, and would show a
    // completion delivered twice.
    int calls = 0;
    AssetLoadResult<T> result;
  };
  // The callback keeps a reference to the outcome, so the outcome must stay alive until the load
  // completes or the loader is gone.
  template <class T>
  AssetLoader::Callback<T> Into(Outcome<T>& outcome) {
    return [&outcome](const AssetLoadResult<T>& result) {
      ++outcome.calls;
      outcome.result = result;
    };
  }

  ComponentRegistry registry_;
  World world_;
  SteppedFrames frames_{world_};
  // Declared last because it is built from the world and the registry; it is therefore also
  // destroyed first, while the world it is registered with still exists. The generated folder
  // takes precedence over the content folder, which is why "Overridden" reads as the generated
  // copy.
  AssetLoader loader_{world_, registry_, ContentRoots{kData / "generated", kData / "content"}};
};

TEST_F(AssetLoaderTest, IsTheWorldsAssetServiceUntilDestroyed) {
  EXPECT_EQ(world_.Service<AssetLoader>(), &loader_);
  {
    World other;
    // The optional lets the loader end before its world does, and std::in_place builds it directly
    // inside, without a move.
    std::optional<AssetLoader> scoped(std::in_place, other, registry_);
    EXPECT_EQ(other.Service<AssetLoader>(), &*scoped);
    scoped.reset();
    EXPECT_EQ(other.Service<AssetLoader>(), nullptr);
  }
}

TEST_F(AssetLoaderTest, CompletesInALaterFrame) {
  Outcome<TextAsset> text;
  loader_.LoadText("Hello", Into(text));
  EXPECT_EQ(text.calls, 0);
  frames_.Step(1.0 / 60);
  ASSERT_EQ(text.calls, 1);
  ASSERT_TRUE(text.result.ok()) << text.result.error;
  EXPECT_EQ(text.result.asset->text, "hello from content\n");
  EXPECT_EQ(text.result.asset->address, "Hello");
  // The path is that of the file actually read, here in the second of the two folders.
  EXPECT_EQ(text.result.asset->path, kData / "content" / "docs" / "hello.txt");
  frames_.Step(1.0 / 60, 3);
  EXPECT_EQ(text.calls, 1);
}

TEST_F(AssetLoaderTest, LoadAskedForByACompletionWaitsForTheNextFrame) {
  Outcome<TextAsset> second;
  // This request is made while completions are being delivered. If the loader kept going until its
  // queue was empty, the second load would finish in the same frame, and completions that ask for
  // more could hold that frame up.
  loader_.LoadText("Hello", [&](const AssetLoadResult<TextAsset>&) {
    loader_.LoadText("Overridden", Into(second));
  });
  frames_.Step(1.0 / 60);
  EXPECT_EQ(second.calls, 0);
  frames_.Step(1.0 / 60);
  ASSERT_EQ(second.calls, 1);
  EXPECT_EQ(second.result.asset->text, "generated copy\n");
}

TEST_F(AssetLoaderTest, SharesOneAssetAndFreesItWithTheLastRelease) {
  Outcome<PrefabAsset> first, second, third;
  loader_.LoadPrefab("Tree", Into(first));
  loader_.LoadPrefab("Tree", Into(second));
  frames_.Step(1.0 / 60);
  ASSERT_TRUE(first.result.ok()) << first.result.error;
  // Compares the asset pointers themselves: two requests made before either has completed still
  // yield one asset, with a reference for each.
  EXPECT_EQ(first.result.asset, second.result.asset);
  EXPECT_EQ(loader_.ReferenceCount(AssetKind::Prefab, "Tree"), 2);

  loader_.LoadPrefab("Tree", Into(third));  // already loaded: shared, still a later frame
  EXPECT_EQ(third.calls, 0);
  frames_.Step(1.0 / 60);
  EXPECT_EQ(third.result.asset, first.result.asset);
  EXPECT_EQ(loader_.ReferenceCount(AssetKind::Prefab, "Tree"), 3);

  loader_.Release(first.result.asset);
  loader_.Release(second.result.asset);
  EXPECT_EQ(loader_.ReferenceCount(AssetKind::Prefab, "Tree"), 1);
  // The count reaches 0 only now, after one release for each of the three loads; the two before it
  // left the asset in place.
  loader_.Release(third.result.asset);
  EXPECT_EQ(loader_.ReferenceCount(AssetKind::Prefab, "Tree"), 0);

  // Released for good: a further release is refused without touching the freed asset.
  ScopedLogCapture log;
  loader_.Release(third.result.asset);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "holds no reference"));
}

TEST_F(AssetLoaderTest, TextAndPrefabOfOneAddressAreSeparateAssets) {
  Outcome<TextAsset> text;
  Outcome<PrefabAsset> prefab;
  loader_.LoadText("Tile", Into(text));
  loader_.LoadPrefab("Tile", Into(prefab));
  frames_.Step(1.0 / 60);
  ASSERT_TRUE(text.result.ok() && prefab.result.ok());
  // Must not affect the prefab, which has the same address but its own count.
  loader_.Release(text.result.asset);
  EXPECT_EQ(loader_.ReferenceCount(AssetKind::Text, "Tile"), 0);
  EXPECT_EQ(loader_.ReferenceCount(AssetKind::Prefab, "Tile"), 1);
  EXPECT_EQ(prefab.result.asset->root.name, "Tile");
}

TEST_F(AssetLoaderTest, FailuresNameTheAddressAndTheFile) {
  struct Case {
    const char* address;
    std::vector<std::string> expected;
  } cases[] = {
      {"Missing", {"asset \"Missing\"", "prefabs/missing.json", "not found"}},
      {"Broken",
       {"asset \"Broken\"", "prefabs/broken.json", "malformed JSON at line 4, column 18"}},
      {"UnknownType",
       {"asset \"UnknownType\"", "prefabs/unknown_type.json", "object \"Root/Child\"",
        "unknown component type \"Teleporter\""}},
      {"Parent", {"asset \"Parent\"", "../outside.txt", "outside the content folders"}},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so a message logged by an earlier address cannot satisfy the
    // log check below.
    ScopedLogCapture log;
    Outcome<PrefabAsset> outcome;
    loader_.LoadPrefab(c.address, Into(outcome));
    frames_.Step(1.0 / 60);
    // A failure arrives through the callback too, one frame later like a success, and is not just
    // logged.
    ASSERT_EQ(outcome.calls, 1) << c.address;
    EXPECT_FALSE(outcome.result.ok()) << c.address;
    for (const std::string& part : c.expected)
      EXPECT_NE(outcome.result.error.find(part), std::string::npos) << outcome.result.error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, outcome.result.error));
    // A failed load holds no reference, so the caller has nothing to release.
    EXPECT_EQ(loader_.ReferenceCount(AssetKind::Prefab, c.address), 0);
  }
}

TEST_F(AssetLoaderTest, PendingLoadsAreDroppedWithTheLoader) {
  World world;
  int calls = 0;
  {
    AssetLoader loader(world, registry_, ContentRoots{{}, kData / "content"});
    loader.LoadText("Hello", [&](const AssetLoadResult<TextAsset>&) { ++calls; });
  }
  // The loader is gone before the first frame. Stepping the world it belonged to would run the
  // callback if anything of the request had been left behind.
  SteppedFrames(world).Step(1.0 / 60);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
