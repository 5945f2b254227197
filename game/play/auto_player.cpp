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
#include "engine/ui/hole_filter.h"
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

// How a player answers a popup that offers more through a video: the button that takes it (the
// multiplied claim, the skip, the reward claim), and what is left once that video has failed.
// Level end popups settle a level.
struct VideoAnswer {
  std::string_view view;
  std::string_view throughVideo;
  std::array<std::string_view, 2> withoutVideo;
  bool levelEnd;
};
constexpr std::array<VideoAnswer, 4> kVideoAnswers = {{
    {kWinView, "Button_Claim", {"Button_Close", "Button_Claim"}, true},
    {kLoseView, "Button_NextLevel", {"Button_Retry", "Button_NextLevel"}, true},
    {"VOQCollectChestView", "Button_Claim", {"Button_Close", "Button_Claim"}, false},
    {"VOQCollectCashChessView", "Button_Claim", {"Button_Close", "Button_Claim"}, false},
}};
// What a player presses on any other popup, most wanted first ("Later" on a form it does not
// fill, such as the account form a guided tap on a cash-out card opens).
constexpr std::array<std::string_view, 5> kPopupButtons = {
    "Button_Claim", "Button_Retry", "Button_Next", "Button_Close", "Button_Later"};
constexpr std::array<std::string_view, 1> kMainViewButtons = {"Button_Play"};
// The lucky wheel, opened after some cash-outs: its spin button comes back while the wheel
// closes, so it is pressed once per wheel.
constexpr std::string_view kWheelView = "VOQWheelView";
constexpr std::string_view kSpinButton = "Button_Spin";
// The in-game bar's web-ad entrance, tried once a level: a page that paid nothing (it did not
// load, say) leaves the button up, and a player then goes back to the board.
constexpr std::array<std::string_view, 1> kWebAdEntrance = {"Button_NMEnter"};

// A web-ad page as the web view draws it over the game: the player waits for its close button,
// stays when asked to (trying the close again a while later), and takes the double reward.
constexpr std::string_view kWebAdPageView = "WebAdPageView";
constexpr std::string_view kWebAdPageClose = "Image_Page/Image_Bar/Button_Close";
constexpr std::string_view kWebAdStayDialog = "GameObj_Stay";
constexpr std::string_view kWebAdStay = "GameObj_Stay/Image_Dialog/Button_Stay";
constexpr std::string_view kWebAdDoubleDialog = "GameObj_Double";
constexpr std::string_view kWebAdDoubleGo = "GameObj_Double/Image_Dialog/Button_DoubleGo";

const VideoAnswer* VideoAnswerFor(std::string_view view) {
  for (const VideoAnswer& answer : kVideoAnswers)
    if (answer.view == view) return &answer;
  return nullptr;
}

const engine::ui::Button* ReadyButton(const GGView& view, std::string_view name) {
  const engine::GameObject* object = view.Context().FindInDescendants(name);
  if (!object || !object->activeInHierarchy()) return nullptr;
  const auto* button = object->GetComponent<engine::ui::Button>();
  return button && button->interactable() ? button : nullptr;
}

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
  if (screenTaken && screenTaken()) return;

  // A web-ad page covers everything else, popups and guides included.
  if (AnswerWebAdPage(now)) return;
  // A guide over a popup holds every other tap on it: a player follows it first.
  if (GuideOverPopups() && TapGuideHole()) return;
  if (AnswerPopup(NiceBase::Instance())) return;
  if (TapGuideHole()) return;
  if (!pending_.empty()) {
    // No popup came to answer: go on as its button would have.
    if (now - pending_.front().at < kPopupWaitSeconds) return;
    const bool won = pending_.front().won;
    pending_.clear();
    if (scene) scene->LoadLevel(won);
    return;
  }
  if (AnswerViews(GameBase::Instance(), kMainViewButtons)) return;
  // Only while a level is laid out and takes taps: over the transition to the next level the tap
  // would be lost.
  if (const int level = GameData::GetLevel(); !awaitingLoad_ && Raycast::canClick &&
                                              level != webAdEntranceTriedOn_ &&
                                              AnswerViews(GameBase::Instance(), kWebAdEntrance)) {
    webAdEntranceTriedOn_ = level;
    return;
  }
  // Nothing to tap yet (the tray settling, the planned tile out of reach): look again next frame.
  if (scene && !TapBoard(*scene)) nextActionAt_ = now;
}

void AutoPlayer::WatchLevelEnds(GameScene& scene) {
  watched_ = &scene;
  // The board asks for the win and lose popups and announces each level load; the player hears
  // of it first. The hooks may outlive this player, so they check that it still lives.
  const engine::Lifetime::Watch alive = lifetime_.watch();
  auto watch = [this, alive](std::function<void(std::string_view)> inner) {
    return [this, alive, inner = std::move(inner)](std::string_view view) {
      if (alive) NoteView(view);
      if (inner) inner(view);
    };
  };
  scene.hooks.openPopup = watch(std::move(scene.hooks.openPopup));
  scene.hooks.queuePopup = watch(std::move(scene.hooks.queuePopup));
  scene.hooks.raiseEvent = [this, alive, inner = std::move(scene.hooks.raiseEvent)](int eventId) {
    if (eventId == kLevelLoadStartedEvent && alive) NoteLevelLoadStarted();
    if (inner) inner(eventId);
  };
}

void AutoPlayer::NoteView(std::string_view view) {
  if (view != kWinView && view != kLoseView) return;
  const LevelEnd end{GameData::GetLevel(), view == kWinView, world().time().unscaledTime};
  pending_.push_back(end);
  unreported_ = end;
  awaitingLoad_ = true;
}

void AutoPlayer::NoteLevelLoadStarted() {
  if (!unreported_) return;
  const LevelEnd end = *unreported_;
  unreported_.reset();
  ++levelEnds_;
  if (onLevelEnd) onLevelEnd(end.level, end.won);
}

bool AutoPlayer::AnswerViews(const ViewRoot* root, std::span<const std::string_view> buttons) {
  if (!root) return false;
  const std::vector<GGView*> views = root->OpenViews();
  // The view drawn on top is the one a player can reach.
  for (auto view = views.rbegin(); view != views.rend(); ++view)
    if (TapFirstReady(**view, buttons)) return true;
  return false;
}

bool AutoPlayer::AnswerWebAdPage(double now) {
  const engine::GameObject* page = nullptr;
  world().ForEachRoot([&page](const engine::GameObject& root) {
    if (!page && root.name() == kWebAdPageView && root.activeInHierarchy()) page = &root;
  });
  if (!page) return false;
  const auto shown = [page](std::string_view path) {
    const engine::GameObject* part = page->Find(path);
    return part && part->activeInHierarchy() ? part : nullptr;
  };
  if (const engine::GameObject* go = shown(kWebAdDoubleDialog) ? shown(kWebAdDoubleGo) : nullptr) {
    TapObject(*go);
  } else if (const engine::GameObject* stay =
                 shown(kWebAdStayDialog) ? shown(kWebAdStay) : nullptr) {
    TapObject(*stay);
    webAdCloseAt_ = now + kWebAdStaySeconds;
  } else if (const engine::GameObject* close = shown(kWebAdPageClose);
             close && now >= webAdCloseAt_) {
    TapObject(*close);
  }
  return true;
}

void AutoPlayer::TapObject(const engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  const engine::Vec2 center = rect->CanvasRect().center();
  Tap({center.x, engine::ui::ScreenSize(world()).y - center.y});
}

bool AutoPlayer::AnswerPopup(const ViewRoot* root) {
  if (!root) return false;
  const std::vector<GGView*> views = root->OpenViews();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    const GGView& view = **it;
    if (view.AddressName() == kWheelView) {
      // Until the wheel has gone, the player waits for it (or answers its prize above it).
      if (wheelSpunOn_ != view.SerialId() && TapFirstReady(view, std::span(&kSpinButton, 1)))
        wheelSpunOn_ = view.SerialId();
      return true;
    }
    const VideoAnswer* answer = VideoAnswerFor(view.AddressName());
    if (!answer) {
      if (TapFirstReady(view, kPopupButtons)) return true;
      continue;
    }
    // A level end popup holds the player until it has closed.
    if (answer->levelEnd) pending_.clear();
    const uint32_t serial = view.SerialId();
    // A player reads the popup once its opening animation has played, before answering it.
    const double now = world().time().unscaledTime;
    if (popupSeen_ != serial) {
      popupSeen_ = serial;
      popupSeenAt_ = now;
      popupAnnounced_ = false;
    }
    if (now - popupSeenAt_ < kPopupReadSeconds) return true;
    if (!popupAnnounced_) {
      popupAnnounced_ = true;
      if (answer->levelEnd && onLevelEndPopupShown) onLevelEndPopupShown();
      return true;
    }
    if (videoTriedOn_ == serial && videoFailedOn_ != serial) {
      // While its video plays (or the popup closes) the video button is away; back, it failed.
      if (!ReadyButton(view, answer->throughVideo)) return true;
      videoFailedOn_ = serial;
    }
    if (videoFailedOn_ == serial) {
      TapFirstReady(view, answer->withoutVideo);
    } else if (TapFirstReady(view, std::span(&answer->throughVideo, 1))) {
      videoTriedOn_ = serial;
    }
    return true;
  }
  return false;
}

bool AutoPlayer::GuideOverPopups() const {
  const auto* mask = world().FindObjectOfType<engine::ui::HoleFilter>();
  const NiceBase* popups = NiceBase::Instance();
  if (!mask || !popups) return false;
  for (const engine::GameObject* o = &mask->gameObject(); o; o = o->parent())
    if (o == &popups->gameObject()) return true;
  return false;
}

bool AutoPlayer::TapGuideHole() {
  const auto* mask = world().FindObjectOfType<engine::ui::HoleFilter>();
  const std::optional<engine::ui::UiRect> hole = mask ? mask->hole() : std::nullopt;
  if (!hole) return false;
  const engine::Vec2 center = hole->center();
  Tap({center.x, engine::ui::ScreenSize(world()).y - center.y});
  return true;
}

bool AutoPlayer::TapFirstReady(const GGView& view, std::span<const std::string_view> buttons) {
  for (std::string_view name : buttons) {
    const engine::ui::Button* button = ReadyButton(view, name);
    if (!button || !button->gameObject().GetComponent<engine::ui::RectTransform>()) continue;
    TapObject(button->gameObject());
    return true;
  }
  return false;
}

bool AutoPlayer::TapBoard(const GameScene& scene) {
  if (!Raycast::canClick || !scene.pieceSpawner || !scene.procession || !scene.raycast)
    return false;
  const engine::Camera* camera = engine::Camera::Main(world());
  if (!camera) return false;
  // A set of three still in the tray counts towards its size until it clears: wait for it, as
  // a careful player would, rather than overfill the tray.
  const auto& counts = scene.procession->records;
  if (std::any_of(counts.begin(), counts.end(), [](int c) { return c >= 3; })) return false;
  if (style == Style::Good) {
    if (const engine::GameObject* planned = NextPlannedTile(scene)) {
      // The tile picked before may still fly over the planned one, or the cover it lifted may
      // not have gone yet: tap once a tap there takes the planned tile, as a player waits to
      // see it free.
      const engine::Vec3 screen = camera->WorldToScreenPoint(planned->position());
      if (scene.raycast->TileTakenAt({screen.x, screen.y}) != planned->GetComponent<Piece>())
        return false;
      Tap({screen.x, screen.y});
      return true;
    }
  }
  if (lastTapped_ && OnBoard(*lastTapped_)) refused_.push_back(lastTapped_);
  lastTapped_ = nullptr;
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

bool AutoPlayer::OnBoard(const engine::GameObject& tile) {
  return tile.activeInHierarchy() && tile.tag() == kTagPiece;
}

const engine::GameObject* AutoPlayer::NextPlannedTile(const GameScene& scene) {
  const double now = world().time().unscaledTime;
  // Planned tiles that have left the board were taken: the plan goes on with the next one.
  while (!plan_.empty() && !OnBoard(*plan_.front())) {
    plan_.erase(plan_.begin());
    planStepSince_ = now;
  }
  if (!plan_.empty() && now - planStepSince_ < kPlanStepWaitSeconds) return plan_.front();
  // No plan (a new level), or its next tile stayed out of reach (the board went otherwise than
  // planned): read the board and search again.
  plan_.clear();
  planStepSince_ = now;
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
  return plan_.empty() ? nullptr : plan_.front();
}

void AutoPlayer::Tap(engine::Vec2 screenPoint) {
  if (auto* input = world().Service<engine::InputSystem>())
    input->InjectTap(screenPoint.x, screenPoint.y);
}

}  // namespace game
