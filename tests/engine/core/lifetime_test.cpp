#include "engine/core/lifetime.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

TEST(LifetimeTest, AWatchSeesItsOwnerEndByDestructionOrEnd) {
  std::optional<Lifetime> destroyed(std::in_place);
  const Lifetime::Watch destroyedWatch = destroyed->watch();
  Lifetime ended;
  const Lifetime::Watch endedWatch = ended.watch();
  EXPECT_TRUE(destroyedWatch);
  EXPECT_TRUE(endedWatch);

  destroyed.reset();
  ended.End();
  EXPECT_FALSE(destroyedWatch);
  EXPECT_FALSE(endedWatch);
  EXPECT_FALSE(ended.watch());
  EXPECT_FALSE(Lifetime::Watch());
}

TEST(LifetimeTest, ACopiedOwnerLivesOnItsOwn) {
  std::optional<Lifetime> original(std::in_place);
  Lifetime copy(*original);
  Lifetime assigned;
  const Lifetime::Watch assignedWatch = assigned.watch();
  assigned = *original;
  const Lifetime::Watch copyWatch = copy.watch();

  original.reset();
  EXPECT_TRUE(copyWatch);
  EXPECT_TRUE(assignedWatch) << "assignment keeps the target's own lifetime";
}

}  // namespace
}  // namespace engine
