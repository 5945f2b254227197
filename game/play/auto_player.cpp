#include "game/play/auto_player.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/play/piece.h"
#include "game/play/piece_spawner.h"
#include "game/play/procession.h"
#include "game/play/raycast.h"
#include "game/ui/view_layers.h"

namespace game {
namespace {

constexpr std::string_view kWinView = "VOQWinView";
constexpr std::string_view kLoseView = "VOQLoseView";
// What a player presses on a popup, most wanted first: take the reward, play again, go on,
// or leave.
constexpr std::array<std::string_view, 5> kPopupButtons = {
    "Button_Claim", "Button_Retry", "Button_Next", "Button_NextLevel", "Button_Close"};
constexpr std::array<std::string_view, 1> kMainViewButtons = {"Button_Play"};

int TrayCount(std::span<const int> trayCounts, int type) {
  return type >= 0 && static_cast<size_t>(type) < trayCounts.size()
             ? trayCounts[static_cast<size_t>(type)]
             : 0;
}

int GoodScore(int type, std::span<const int> freeTypes, std::span<const int> trayCounts,
              size_t trayCount) {
  const int inTray = TrayCount(trayCounts, type);
  if (inTray >= 2) return 1000;
  const auto onBoard = std::count(freeTypes.begin(), freeTypes.end(), type);
  const size_t slotsNeeded = static_cast<size_t>(3 - inTray);
  // A triple that the free tiles complete, without the tray running out of room first.
  if (inTray + onBoard >= 3 && trayCount + slotsNeeded <= static_cast<size_t>(Procession::capacity))
    return 500 + inTray * 100;
  return inTray * 10 + static_cast<int>(std::min<std::ptrdiff_t>(onBoard, 9));
}

int BadScore(int type, std::span<const int> trayCounts) {
  switch (TrayCount(trayCounts, type)) {
    case 0:
      return 100;
    case 1:
      return 10;
    default:
      return 0;
  }
}

}  // namespace

size_t AutoPlayer::ChooseTile(std::span<const int> freeTypes, std::span<const int> trayCounts,
                              size_t trayCount, Style style) {
  size_t best = 0;
  int bestScore = -1;
  for (size_t i = 0; i < freeTypes.size(); ++i) {
    const int score = style == Style::Good
                          ? GoodScore(freeTypes[i], freeTypes, trayCounts, trayCount)
                          : BadScore(freeTypes[i], trayCounts);
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

void AutoPlayer::Awake() {
  loadedToken_ = GameScene::LoadLevelCompletedEvent.Add([this] {
    awaitingLoad_ = false;
    announceLoad_ = true;
    lastTapped_ = nullptr;
    refused_.clear();
    plan_.clear();
  });
}

void AutoPlayer::OnDestroy() {
  GameScene::LoadLevelCompletedEvent.Remove(loadedToken_);
}

void AutoPlayer::Update() {
  GameScene* scene = GameScene::Instance();
  if (scene && scene != watched_) WatchLevelEnds(*scene);
  if (announceLoad_ && Raycast::canClick) {
    announceLoad_ = false;
    if (onLevelLoaded) onLevelLoaded();
  }
  const double now = world().time().unscaledTime;
  if (now < nextActionAt_) return;
  nextActionAt_ = now + kTapInterval;

  if (AnswerViews(NiceBase::Instance(), kPopupButtons)) return;
  if (!pending_.empty()) {
    // No popup came to answer: go on as its button would have.
    if (now - pending_.front().at < kPopupWaitSeconds) return;
    const bool won = pending_.front().won;
    pending_.clear();
    if (scene) scene->LoadLevel(won);
    return;
  }
  if (AnswerViews(GameBase::Instance(), kMainViewButtons)) return;
  if (scene) TapBoard(*scene);
}

void AutoPlayer::WatchLevelEnds(GameScene& scene) {
  watched_ = &scene;
  // The board asks for the win and lose popups; the player hears of it first. The hooks may
  // outlive this player, so they reach it through a weak reference.
  std::weak_ptr<AutoPlayer*> self = self_;
  auto watch = [self](std::function<void(std::string_view)> inner) {
    return [self, inner = std::move(inner)](std::string_view view) {
      if (const auto player = self.lock()) (*player)->NoteView(view);
      if (inner) inner(view);
    };
  };
  scene.hooks.openPopup = watch(std::move(scene.hooks.openPopup));
  scene.hooks.queuePopup = watch(std::move(scene.hooks.queuePopup));
}

void AutoPlayer::NoteView(std::string_view view) {
  if (view != kWinView && view != kLoseView) return;
  const bool won = view == kWinView;
  const int level = GameData::GetLevel();
  pending_.push_back({level, won, world().time().unscaledTime});
  ++levelEnds_;
  awaitingLoad_ = true;
  if (onLevelEnd) onLevelEnd(level, won);
}

bool AutoPlayer::AnswerViews(const ViewRoot* root, std::span<const std::string_view> buttons) {
  if (!root) return false;
  const std::vector<GGView*> views = root->OpenViews();
  // The view drawn on top is the one a player can reach.
  for (auto view = views.rbegin(); view != views.rend(); ++view) {
    for (std::string_view name : buttons) {
      engine::GameObject* object = (*view)->Context().FindInDescendants(name);
      if (!object || !object->activeInHierarchy()) continue;
      const auto* button = object->GetComponent<engine::ui::Button>();
      const auto* rect = object->GetComponent<engine::ui::RectTransform>();
      if (!button || !button->interactable() || !rect) continue;
      const engine::Vec2 center = rect->CanvasRect().center();
      Tap({center.x, engine::ui::ScreenSize(world()).y - center.y});
      const std::string& address = (*view)->AddressName();
      if (address == kWinView || address == kLoseView) pending_.clear();
      return true;
    }
  }
  return false;
}

bool AutoPlayer::TapBoard(const GameScene& scene) {
  if (!Raycast::canClick || !scene.pieceSpawner || !scene.procession) return false;
  const engine::Camera* camera = engine::Camera::Main(world());
  if (!camera) return false;
  // A set of three still in the tray counts towards its size until it clears: wait for it, as
  // a careful player would, rather than overfill the tray.
  const auto& counts = scene.procession->records;
  if (std::any_of(counts.begin(), counts.end(), [](int c) { return c >= 3; })) return false;
  if (lastTapped_ && lastTapped_->activeInHierarchy() && lastTapped_->tag() == kTagPiece) {
    refused_.push_back(lastTapped_);
    plan_.clear();
  }
  lastTapped_ = nullptr;
  if (style == Style::Good && refused_.empty()) {
    if (const engine::GameObject* planned = NextPlannedTile(scene)) {
      lastTapped_ = planned;
      const engine::Vec3 screen = camera->WorldToScreenPoint(planned->position());
      Tap({screen.x, screen.y});
      return true;
    }
  }
  freeTypes_.clear();
  freeSlots_.clear();
  const std::vector<Piece*>& tiles = scene.pieceSpawner->allPiece;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const engine::GameObject& tile = tiles[i]->gameObject();
    if (!tile.activeInHierarchy() || tile.tag() != kTagPiece || !tiles[i]->IsFree()) continue;
    if (std::find(refused_.begin(), refused_.end(), &tile) != refused_.end()) continue;
    freeTypes_.push_back(static_cast<int>(tiles[i]->ID));
    freeSlots_.push_back(i);
  }
  if (freeTypes_.empty()) {
    // Every free tile was refused once: whatever lay over them may have gone, so try again.
    refused_.clear();
    return false;
  }
  const Procession& tray = *scene.procession;
  const size_t pick = ChooseTile(freeTypes_, tray.records, tray.piecesInfoList.size(), style);
  lastTapped_ = &tiles[freeSlots_[pick]]->gameObject();
  const engine::Vec3 screen = camera->WorldToScreenPoint(lastTapped_->position());
  Tap({screen.x, screen.y});
  return true;
}

const engine::GameObject* AutoPlayer::NextPlannedTile(const GameScene& scene) {
  auto onBoardAndFree = [](const engine::GameObject& tile) {
    const Piece* piece = tile.GetComponent<Piece>();
    return tile.activeInHierarchy() && tile.tag() == kTagPiece && piece && piece->IsFree();
  };
  if (!plan_.empty() && onBoardAndFree(*plan_.front())) {
    const engine::GameObject* next = plan_.front();
    plan_.erase(plan_.begin());
    return next;
  }
  // Off the plan (a new level, a clear that went otherwise): read the board and search again.
  plan_.clear();
  planTiles_.clear();
  planBoard_.types.clear();
  planBoard_.coveredBy.clear();
  for (const Piece* piece : scene.pieceSpawner->allPiece) {
    const engine::GameObject& tile = piece->gameObject();
    if (!tile.activeInHierarchy() || tile.tag() != kTagPiece) continue;
    planTiles_.push_back(&tile);
    planBoard_.types.push_back(static_cast<int>(piece->ID));
  }
  if (planTiles_.empty()) return nullptr;
  for (const engine::GameObject* tile : planTiles_) {
    std::vector<size_t>& above = planBoard_.coveredBy.emplace_back();
    for (const engine::GameObject* over : tile->GetComponent<Piece>()->overlapSet) {
      const auto at = std::find(planTiles_.begin(), planTiles_.end(), over);
      if (at != planTiles_.end()) above.push_back(static_cast<size_t>(at - planTiles_.begin()));
    }
  }
  const std::vector<size_t> order = PlanPicks(planBoard_, scene.procession->records, kPlanBudget);
  for (size_t index : order) plan_.push_back(planTiles_[index]);
  engine::LogInfo(order.empty() ? "autoplay: no winning order found; picking by sight"
                                : "autoplay: planned " + std::to_string(order.size()) + " picks");
  if (plan_.empty() || !onBoardAndFree(*plan_.front())) {
    plan_.clear();
    return nullptr;
  }
  const engine::GameObject* next = plan_.front();
  plan_.erase(plan_.begin());
  return next;
}

void AutoPlayer::Tap(engine::Vec2 screenPoint) {
  if (auto* input = world().Service<engine::InputSystem>())
    input->InjectTap(screenPoint.x, screenPoint.y);
}

}  // namespace game
