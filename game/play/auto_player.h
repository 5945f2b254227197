#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "game/play/pick_planner.h"

namespace engine {
class GameObject;
class InputSystem;
}  // namespace engine

namespace game {

class GameScene;
class GGView;
class ViewRoot;

// A scripted player for whole-game runs. It reads the board as a player sees it (the free
// tiles: active, on the board, covered by nothing) and taps through the input system at the
// screen point where the board camera shows the chosen tile, so every tap takes the path a
// finger takes. Playing well, it looks for an order of picks that clears the board (seeing which
// tiles lie on which) and follows it, else picks by what the tray holds. It presses the main view's
// play button and answers open popups as a player would: a won level's claim (through a video
// when one is offered), a lost level's skip through a video, a chest's or cash tile's claim
// (through a video when one is offered); once a popup's video has failed it takes what the popup
// gives without one (the plain reward, the retry, the close). Other popups get their claim,
// retry, next or close; a guide mask gets a tap on what it points at. It taps the web-ad entrance
// when it shows (once a level), and on the web-ad page that opens waits for the close button,
// stays when asked and goes for the double reward.
//
// A level end is reported once through `onLevelEnd` when it is settled: when the next level (or
// the retry) starts to load, after its popup has paid. When no popup appears to answer, it loads
// the next level itself.
class AutoPlayer : public engine::Component {
 public:
  // Good picks complete triples and keep the tray from filling; Bad picks fill the tray with
  // distinct types, to reach a loss.
  enum class Style { Good, Bad };

  // How many picks a search for a winning order may try before the player picks by sight.
  static constexpr size_t kPlanBudget = 100000;
  // Seconds of game time between two taps, so animations and the tray settle; a tap waits longer
  // while the board would not take it.
  static constexpr double kTapInterval = 0.2;
  // How long the next tile of a plan may stay out of reach before the board is planned again.
  static constexpr double kPlanStepWaitSeconds = 2.0;
  // Seconds a level end popup is looked at before it is answered.
  static constexpr double kPopupReadSeconds = 0.6;
  // How long a level end waits for its popup before the next level is loaded directly.
  static constexpr double kPopupWaitSeconds = 3.0;
  // After staying on a web-ad page that asked, how long before its close is tried again.
  static constexpr double kWebAdStaySeconds = 2.0;

  Style style = Style::Good;
  std::function<void(int level, bool won)> onLevelEnd;
  // Told once for each level end popup, once it has been read and before it is answered.
  std::function<void()> onLevelEndPopupShown;
  // Told each time a newly laid out level first takes taps.
  std::function<void()> onLevelLoaded;
  // While this answers true another scripted part (the cash-out) uses the screen and the player
  // neither taps nor answers popups.
  std::function<bool()> screenTaken;

  // Level ends reported so far.
  int levelEnds() const { return levelEnds_; }
  // A level ended and the next one (or the retry) is not laid out yet.
  bool AwaitingNextLevel() const { return awaitingLoad_; }

  // The index in `freeTypes` (the types of the free tiles) of the tile to pick, given how many
  // tiles of each type the tray holds (indexed by type) and how many tiles it holds in all.
  // Empty `freeTypes` answers 0.
  static size_t ChooseTile(std::span<const int> freeTypes, std::span<const int> trayCounts,
                           size_t trayCount, Style style);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct LevelEnd {
    int level = 0;
    bool won = false;
    double at = 0;
  };

  void WatchLevelEnds(GameScene& scene);
  void NoteView(std::string_view view);
  void NoteLevelLoadStarted();
  // Taps a button of the topmost view of `root` that has one to tap; false when none has.
  bool AnswerViews(const ViewRoot* root, std::span<const std::string_view> buttons);
  // Deals with a web-ad page covering the game; false when none does.
  bool AnswerWebAdPage(double now);
  // Answers the topmost open popup; false when none is open.
  bool AnswerPopup(const ViewRoot* root);
  // Taps the middle of the hole of a guide mask on screen (what the guide points at); false
  // when no guide is up.
  bool TapGuideHole();
  // True when the guide on screen lies on the popup layer (over a popup).
  bool GuideOverPopups() const;
  // Taps the first of `buttons` that `view` shows ready to press; false when none is.
  bool TapFirstReady(const GGView& view, std::span<const std::string_view> buttons);
  // Taps a tile of the board; false when there is none to tap yet.
  bool TapBoard(const GameScene& scene);
  // The next tile of a winning order, planned again when the board went off the plan; nullptr
  // when no order was found.
  const engine::GameObject* NextPlannedTile(const GameScene& scene);
  static bool OnBoard(const engine::GameObject& tile);
  void Tap(engine::Vec2 screenPoint);
  // A tap at the centre of a UI object.
  void TapObject(const engine::GameObject& object);

  GameScene* watched_ = nullptr;
  engine::Lifetime lifetime_;
  // Level ends whose popup has not been answered yet.
  std::vector<LevelEnd> pending_;
  // The level end waiting for its next level load to be reported.
  std::optional<LevelEnd> unreported_;
  // The popup whose video button was pressed, and the one whose video failed.
  uint32_t popupSeen_ = 0;
  double popupSeenAt_ = 0;
  bool popupAnnounced_ = false;
  uint32_t videoTriedOn_ = 0;
  uint32_t videoFailedOn_ = 0;
  // The lucky wheel spun (it is spun once; its prize comes as a popup of its own).
  uint32_t wheelSpunOn_ = 0;
  std::vector<int> freeTypes_;
  std::vector<size_t> freeSlots_;
  // A tile picked by sight still on the board a tap interval after its tap was refused
  // (something lies over it); refused tiles are not tried again in this level.
  const engine::GameObject* lastTapped_ = nullptr;
  std::vector<const engine::GameObject*> refused_;
  bool announceLoad_ = false;
  std::vector<const engine::GameObject*> plan_;
  // When the plan's next tile became next.
  double planStepSince_ = 0;
  PlanBoard planBoard_;
  std::vector<const engine::GameObject*> planTiles_;
  double nextActionAt_ = 0;
  double webAdCloseAt_ = 0;
  int webAdEntranceTriedOn_ = 0;
  int levelEnds_ = 0;
  bool awaitingLoad_ = false;
  uint64_t loadedToken_ = 0;
};

}  // namespace game
