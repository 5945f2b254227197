#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay_runner.h"
#include "app/options.h"
#include "app/start_view.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/storage/data_directory.h"
#include "game/play/auto_player.h"
#include "game/play/currency_manager.h"
#include "game/play/game_common_config.h"
#include "game/play/game_data.h"
#include "game/screens/text_terms.h"
#include "game/screens/voq_win_view.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "game/ui/view_layers.h"
#include "platform/bootstrap/sdk_bootstrap.h"
#include "tests/e2e/saved_progress.h"
#include "tests/game/screens/screen_probes.h"
#include "tests/support/temp_folder.h"
#include "tools/levels/board_rules.h"
#include "tools/levels/shipped_levels.h"

namespace {

constexpr int kCash = 0;

// What one level end popup offered and what the balance was when it opened.
struct LevelEndSeen {
  int level = 0;
  bool won = false;
  bool needsVideo = false;
  double reward = 0;
  float multiple = 1;
  double cashAtOpen = 0;
  bool adFailToast = false;
};

// A reward popup outside the level end: the balance when it opened and once it had gone, and
// what its coin fly announced as paid.
struct RewardPopupSeen {
  std::string view;
  int level = 0;
  uint32_t serial = 0;
  double cashAtOpen = 0;
  double cashAtClose = -1;
  double announced = 0;
};

// Rides along in the game's world: notes each level end popup as it opens and the ad-failure
// toasts shown while it is open (into `seen`, which outlives the game's world) and the chest and
// cash-tile popups with what they paid; it sets up each level as the test's script says.
class LoopWatcher : public engine::Component {
 public:
  std::vector<LevelEndSeen>* seen = nullptr;
  std::vector<RewardPopupSeen>* rewardPopups = nullptr;
  std::function<void(int level)> onLevelStarted;

 protected:
  void Awake() override { game::EventCenter::AddListener(game::CoinFlyEvent, coinFly_); }
  void OnDestroy() override { game::EventCenter::RemoveListener(game::CoinFlyEvent, coinFly_); }

  void Update() override {
    if (const int level = game::GameData::GetLevel(); level != level_) {
      level_ = level;
      if (onLevelStarted) onLevelStarted(level);
    }
    if (const game::NiceBase* popups = game::NiceBase::Instance()) {
      if (!rewardPopups->empty() && rewardPopups->back().cashAtClose < 0) {
        const uint32_t serial = rewardPopups->back().serial;
        const auto open = popups->OpenViews();
        if (std::none_of(open.begin(), open.end(),
                         [serial](const game::GGView* v) { return v->SerialId() == serial; }))
          rewardPopups->back().cashAtClose = game::CurrencyManager::GetAmount(kCash);
      }
      for (game::GGView* view : popups->OpenViews()) {
        if (view->SerialId() <= lastPopup_) continue;
        const bool won = view->AddressName() == "VOQWinView";
        if (!won && view->AddressName() != "VOQLoseView") {
          lastPopup_ = view->SerialId();
          // The board's reward popups; the cash-out screens and the wheel they open are not.
          if (view->AddressName() != "VOQCollectChestView" &&
              view->AddressName() != "VOQCollectCashChessView")
            continue;
          rewardPopups->push_back({view->AddressName(), game::GameData::GetLevel(),
                                   view->SerialId(), game::CurrencyManager::GetAmount(kCash)});
          continue;
        }
        lastPopup_ = view->SerialId();
        LevelEndSeen& end = seen->emplace_back();
        end.level = game::GameData::GetLevel();
        end.won = won;
        end.cashAtOpen = game::CurrencyManager::GetAmount(kCash);
        if (const auto* win = dynamic_cast<const game::VOQWinView*>(view)) {
          end.needsVideo = win->needsVideo();
          end.reward = win->reward();
          end.multiple = win->multiple();
        }
      }
    }
    if (const game::ToastBase* toasts = game::ToastBase::Instance(); toasts && !seen->empty())
      for (const std::string& text : game::testing::ToastTexts(*toasts))
        if (text == game::TextTerms::Toast::LoadAdFail()) seen->back().adFailToast = true;
  }

 private:
  void OnCoinFly(game::CoinFlyLevel, engine::Vec3, double amount) {
    if (!rewardPopups->empty() && rewardPopups->back().cashAtClose < 0)
      rewardPopups->back().announced += amount;
  }

  int level_ = 0;
  uint32_t lastPopup_ = 0;
  VOQ::Delegate<game::CoinFlyLevel, engine::Vec3, double> coinFly_ =
      VOQ::Delegate<game::CoinFlyLevel, engine::Vec3, double>::Bind<&LoopWatcher::OnCoinFly>(this);
};

struct LevelLine {
  int level = 0;
  bool won = false;
  double cash = 0;
};

std::vector<LevelLine> LevelLines(const std::string& output) {
  static const std::regex kLine(R"(level (\d+) (won|lost) cash (\d+\.\d\d))");
  std::vector<LevelLine> lines;
  std::istringstream in(output);
  std::string line;
  std::smatch match;
  while (std::getline(in, line))
    if (std::regex_match(line, match, kLine))
      lines.push_back({std::stoi(match[1]), match[2] == "won", std::stod(match[3])});
  return lines;
}

// The balance the last printed line shows: a level end's, or a cash-out's once its deduction was
// saved ("cash out 10.00 requested cash 18.58").
double LastShownCash(const std::string& output) {
  static const std::regex kShown(
      R"((?:level \d+ (?:won|lost)|cash out \d+\.\d\d requested) cash (\d+\.\d\d))");
  double cash = 0;
  std::istringstream in(output);
  std::string line;
  std::smatch match;
  while (std::getline(in, line))
    if (std::regex_match(line, match, kShown)) cash = std::stod(match[1]);
  return cash;
}

// The game from boot, played by the scripted player on simulated ad networks that fill every
// request, without a backend: two free wins, a win whose video fails (every show fails to display
// for that level) and is then closed for the plain reward, a careless loss skipped through a
// video, then three wins claimed through a video, the second with a chest and the third with cash
// tiles, each claimed free (the first of its kind).
class LevelLoopEndToEnd : public ::testing::Test {
 protected:
  LevelLoopEndToEnd() { engine::SetDataDirectory(folder_.path()); }

  // Plays from boot until `levels` level ends, as `matchvault --headless --autoplay` does; what
  // the run printed goes to `output`.
  static void Autoplay(const app::StartView& start, int levels, std::string& output) {
    app::Options options;
    options.autoplay = true;
    options.levels = levels;
    std::ostringstream out, err;
    const int status = app::RunAutoplay(options, start, out, err);
    output = out.str();
    ASSERT_EQ(status, 0) << output << err.str();
  }

  test_support::TempFolder folder_;
};

TEST_F(LevelLoopEndToEnd, WinsVideosAFailedVideoASkippedLossAChestAndACashTilePayWhatTheyShow) {
  platform::SimulatedUnitSettings fills;
  fills.fillRate = 1.0;
  platform::SimulatedUnitSettings failsToShow = fills;
  failsToShow.displayFailureRate = 1.0;

  std::vector<LevelEndSeen> seen;
  std::vector<RewardPopupSeen> rewardPopups;
  const app::StartView start = [&](app::EngineHost& host) {
    std::shared_ptr<platform::SdkBootstrap> sdk = app::StartGame(host);
    platform::SimulatedAdNetwork& ads = sdk->maxSdk().network();
    ads.SetDefaultSettings(fills);
    engine::World& world = host.world();
    auto* watcher = &world.CreateObject("LoopWatcher").AddComponent<LoopWatcher>();
    watcher->seen = &seen;
    watcher->rewardPopups = &rewardPopups;
    watcher->onLevelStarted = [&ads, &world, fills, failsToShow](int level) {
      ads.SetDefaultSettings(level == 3 ? failsToShow : fills);
      if (auto* player = world.FindObjectOfType<game::AutoPlayer>())
        player->style = level == 4 ? game::AutoPlayer::Style::Bad : game::AutoPlayer::Style::Good;
    };
  };
  std::string output;
  ASSERT_NO_FATAL_FAILURE(Autoplay(start, 7, output));

  const std::vector<LevelLine> lines = LevelLines(output);
  ASSERT_EQ(lines.size(), 7u) << output;
  ASSERT_EQ(seen.size(), 7u);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("level end " + std::to_string(i + 1));
    EXPECT_EQ(lines[i].level, static_cast<int>(i) + 1);
    EXPECT_EQ(seen[i].level, lines[i].level);
    EXPECT_EQ(lines[i].won, i != 3);
  }
  const auto paid = [&](size_t i) { return lines[i].cash - seen[i].cashAtOpen; };

  // The first two wins are claimed multiplied without a video.
  for (size_t i : {0u, 1u}) {
    EXPECT_FALSE(seen[i].needsVideo);
    EXPECT_GT(seen[i].reward, 0);
    EXPECT_NEAR(paid(i), seen[i].reward * seen[i].multiple, 0.006);
  }
  // The third's video fails: the toast shows, the video pays nothing, the plain reward is taken.
  EXPECT_TRUE(seen[2].needsVideo);
  EXPECT_TRUE(seen[2].adFailToast);
  EXPECT_NEAR(paid(2), seen[2].reward, 0.006);
  // The loss is skipped through a video: nothing paid, and the level after it comes next.
  EXPECT_FALSE(seen[3].won);
  EXPECT_NEAR(paid(3), 0, 1e-9);
  EXPECT_EQ(seen[4].level, 5);
  // The last three wins are claimed through a video, at the multiplied amount.
  for (size_t i : {4u, 5u, 6u}) {
    EXPECT_TRUE(seen[i].needsVideo);
    EXPECT_GT(seen[i].multiple, 1);
    EXPECT_NEAR(paid(i), seen[i].reward * seen[i].multiple, 0.006);
    EXPECT_FALSE(seen[i].adFailToast);
  }
  EXPECT_EQ(game::GameData::GetVideoAdCount(), 4);

  // The chest of level 6 and the cash tiles of level 7 opened their popups where they cleared,
  // and each paid what its coin fly announced, once.
  ASSERT_EQ(rewardPopups.size(), 2u);
  EXPECT_EQ(rewardPopups[0].view, "VOQCollectChestView");
  EXPECT_EQ(rewardPopups[0].level, 6);
  EXPECT_EQ(rewardPopups[1].view, "VOQCollectCashChessView");
  EXPECT_EQ(rewardPopups[1].level, 7);
  for (const RewardPopupSeen& popup : rewardPopups) {
    SCOPED_TRACE(popup.view);
    EXPECT_GT(popup.announced, 0);
    EXPECT_NEAR(popup.cashAtClose - popup.cashAtOpen, popup.announced, 0.006);
  }
  EXPECT_EQ(game::GameData::GetChestAdVideoFree(), 1);
  EXPECT_EQ(game::GameData::GetCashChessAdVideoFree(), 1);

  // What the last line shows is what is stored.
  const e2e::SavedProgress saved = e2e::ReadSavedProgress(folder_.path());
  EXPECT_NEAR(saved.cash, LastShownCash(output), 1e-9);
  EXPECT_EQ(saved.level, 8);
}

// A layered level of the shipped set (tiles lying on tiles): the player follows its
// planned order through every flight to the tray and wins it.
TEST_F(LevelLoopEndToEnd, WinsALayeredShippedLevel) {
  constexpr int kLevel = 30;
  const nlohmann::ordered_json shipped = levels::ReadConfig(
      std::filesystem::path(MATCHVAULT_CONTENT_DIR) / "sdk" / "local_network_config.json");
  const nlohmann::ordered_json* section = levels::FindModule(shipped, "gameCommon");
  ASSERT_NE(section, nullptr);
  auto common = nlohmann::json::parse(section->dump()).get<game::GameCommonConfig>();
  common.BuildLevelLists();
  const std::optional<game::LevelLayout> layout = common.GetLevelLayout(kLevel);
  ASSERT_TRUE(layout);
  std::string error;
  const levels::Board board = levels::Board::FromLayout(*layout, &error);
  ASSERT_TRUE(error.empty()) << error;
  size_t covered = 0;
  for (size_t tile = 0; tile < board.size(); ++tile) covered += board.coverCount(tile) > 0;
  ASSERT_GT(covered, board.size() / 4) << "level " << kLevel << " is not layered";

  game::GameData::SetLevel(kLevel);
  const app::StartView start = [](app::EngineHost& host) { app::StartGame(host); };
  std::string output;
  ASSERT_NO_FATAL_FAILURE(Autoplay(start, 1, output));
  const std::vector<LevelLine> lines = LevelLines(output);
  ASSERT_EQ(lines.size(), 1u) << output;
  EXPECT_EQ(lines[0].level, kLevel);
  EXPECT_TRUE(lines[0].won) << output;
}

}  // namespace
