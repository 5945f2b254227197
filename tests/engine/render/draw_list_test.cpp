/*
 * Checks the order in which submitted quads are drawn and how neighbours are joined into batches.
 * Each quad goes in with a key of space, canvas order, layer and order within the layer, and
 * carries a texture id by which the test recognises it afterwards. Sorting has to come before the
 * sorted quads and the batches are read.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Space = DrawOrder::Space;

// A quad whose texture id tells the tests which submission it was.
DrawQuad Tagged(TextureId tag, ClipRect clip = {}) {
  DrawQuad q;
  q.texture = tag;
  q.clip = clip;
  return q;
}

std::vector<TextureId> SortedTags(DrawList& list) {
  list.Sort();
  std::vector<TextureId> tags;
  for (size_t i = 0; i < list.size(); ++i) tags.push_back(list.sorted(i).texture);
  return tags;
}

TEST(DrawListTest, WorldGoesFirstThenCanvasesByOrderThenLayerOrderAndSubmission) {
  DrawList list;
  // Keys compare from left to right. Canvas order 5 holds 1, 8 and 9, and there 9 comes last
  // because its layer 3 outweighs its lower order of -1.
  list.Add(Tagged(1), {Space::Ui, 5, 0, 0});
  list.Add(Tagged(2), {Space::World, 0, 2, -10});  // "Guide" above everything in the world
  list.Add(Tagged(3), {Space::Ui, -1, 0, 0});      // lower canvas order draws first
  list.Add(Tagged(4), {Space::World, 0, 0, 7});
  list.Add(Tagged(5), {Space::World, 0, 1, 0});
  list.Add(Tagged(6), {Space::World, 0, 0, -3});
  list.Add(Tagged(7), {Space::World, 0, 0, 7});  // same key as 4: submission keeps it after 4
  list.Add(Tagged(8), {Space::Ui, 5, 0, 0});
  list.Add(Tagged(9), {Space::Ui, 5, 3, -1});
  EXPECT_EQ(SortedTags(list), (std::vector<TextureId>{6, 4, 7, 5, 2, 3, 1, 8, 9}));
}

TEST(DrawListTest, CanvasOrderOfWorldQuadsIsIgnored) {
  DrawList list;
  // Were the canvas order compared for world quads, 2 would come first.
  list.Add(Tagged(1), {Space::World, 50, 0, 0});
  list.Add(Tagged(2), {Space::World, -50, 0, 0});
  EXPECT_EQ(SortedTags(list), (std::vector<TextureId>{1, 2}));
}

TEST(DrawListTest, EqualKeysKeepSubmissionOrderAtScale) {
  DrawList list;
  // A sort that is not stable may keep a handful of equal keys in place by luck, so the list is
  // long.
  for (TextureId i = 0; i < 500; ++i) list.Add(Tagged(i), {Space::World, 0, 0, 1});
  const auto tags = SortedTags(list);
  for (TextureId i = 0; i < 500; ++i) ASSERT_EQ(tags[i], i);
}

TEST(DrawListTest, BatchesJoinRunsOfSameTextureAndClipAfterSorting) {
  DrawList list;
  const ClipRect clip{true, {0, 0, 10, 10}};
  // Submitted interleaved, but the sort brings each texture's quads together by layer.
  list.Add(Tagged(1), {Space::World, 0, 0, 0});
  list.Add(Tagged(2), {Space::World, 0, 1, 0});
  list.Add(Tagged(1), {Space::World, 0, 0, 0});
  list.Add(Tagged(2), {Space::World, 0, 1, 0});
  list.Add(Tagged(2, clip), {Space::Ui, 0, 0, 0});  // same texture, other clip: new batch
  list.Add(Tagged(2, clip), {Space::Ui, 0, 0, 1});
  // Shares its texture with the first batch but is not next to it after sorting, so it makes a
  // fourth batch.
  list.Add(Tagged(1), {Space::Ui, 0, 0, 2});
  list.Sort();
  ASSERT_EQ(list.batches().size(), 4u);
  const size_t counts[] = {2, 2, 2, 1};
  const TextureId textures[] = {1, 2, 2, 1};
  size_t first = 0;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list.batches()[i].texture, textures[i]) << i;
    EXPECT_EQ(list.batches()[i].count, counts[i]) << i;
    EXPECT_EQ(list.batches()[i].first, first) << i;
    // Batches lie end to end over the sorted quads, starting at 0, 2, 4 and 6.
    first += counts[i];
  }
  EXPECT_TRUE(list.batches()[2].clip.enabled);
}

TEST(DrawListTest, ClearEmptiesQuadsAndBatches) {
  DrawList list;
  list.Add(Tagged(1), {});
  list.Sort();
  list.Clear();
  // Sorting again shows that no batch is rebuilt from quads added before the clear.
  list.Sort();
  EXPECT_EQ(list.size(), 0u);
  EXPECT_TRUE(list.batches().empty());
}

}  // namespace
}  // namespace engine
