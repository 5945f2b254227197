/*
 * Races eight threads for the first access to two singleton types, then checks that each type was
 * set up once and that the threads all hold the same object.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "sdk/core/game_singleton.h"
#include "sdk/core/singletion.h"

namespace VOQ {
namespace {

// The counts are process-wide, so no other test here may use these types first.
std::atomic<int> g_plainCreated{0};
std::atomic<int> g_gameInits{0};

struct Plain : Singletion<Plain> {
  Plain() { ++g_plainCreated; }
};

class Game : public GameSingleton<Game> {
  friend class GameSingleton<Game>;
  Game() = default;
  void OnSingletonInit() override { ++g_gameInits; }
};

TEST(SingletonThreadsTest, ConcurrentFirstAccessCreatesOneInstance) {
  std::vector<std::shared_ptr<Plain>> plains(8);
  std::vector<std::shared_ptr<Game>> games(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < plains.size(); ++i)
    threads.emplace_back([&, i] {
      // Each thread writes only its own slot of a presized vector, so no lock is needed.
      plains[i] = Plain::getInstance();
      games[i] = Game::Instance();
    });
  for (auto& t : threads) t.join();

  EXPECT_EQ(g_plainCreated.load(), 1);
  EXPECT_EQ(g_gameInits.load(), 1);
  for (size_t i = 1; i < plains.size(); ++i) {
    EXPECT_EQ(plains[i], plains[0]);
    EXPECT_EQ(games[i], games[0]);
  }
}

}  // namespace
}  // namespace VOQ
