#include "game/play/procession.h"

#include <algorithm>
#include <numeric>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "game/play/board_hooks.h"
#include "game/play/currency_manager.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/play/piece.h"
#include "game/play/piece_spawner.h"
#include "game/play/raycast.h"
#include "game/ui/delayed_call.h"

namespace game {
namespace {

constexpr float kLayoutDelay = 0.1f;
constexpr float kLayoutSeconds = 0.2f;
constexpr float kTrayScale = 0.5f;
constexpr engine::Vec3 kTrayRotation{0, 0, -90};
constexpr float kBackSeconds = 0.3f;
constexpr float kWinPopupDelay = 1.0f;
constexpr int kCashCurrency = 0;

size_t TypeIndex(const Piece& piece) {
  return static_cast<size_t>(piece.ID);
}

}  // namespace

void Procession::Register(engine::ComponentRegistry& registry) {
  registry.Register<Procession>("Procession",
                                [](Procession& tray, engine::ComponentProperties& props) {
                                  props.Read("crates", tray.cratesPath);
                                });
}

void Procession::Initialize() {
  if (!Crates) Crates = gameObject().Find(cratesPath);
  if (CrateList.empty() && Crates)
    for (const auto& marker : Crates->children()) CrateList.push_back(marker.get());
  if (CrateList.size() <= static_cast<size_t>(capacity))
    engine::LogWarning("Procession: the tray needs " + std::to_string(capacity + 1) +
                       " slot markers, it has " + std::to_string(CrateList.size()));
  piecesInfoList.reserve(capacity + 2);
  if (resetToken_ == 0)
    resetToken_ = GameScene::LoadLevelCompletedEvent.Add([this] { ResetTray(); });
}

void Procession::OnDestroy() {
  if (resetToken_ != 0) GameScene::LoadLevelCompletedEvent.Remove(resetToken_);
  resetToken_ = 0;
}

const BoardHooks* Procession::Hooks() {
  const GameScene* scene = GameScene::Instance();
  return scene ? &scene->hooks : nullptr;
}

void Procession::ResetTray() {
  // Layouts and clears of the previous level must not reach into this one.
  queueSequence.Kill();
  clearSequence.Kill();
  engine::StopRoutine(world(), winDelay_);
  records.fill(0);
  piecesInfoList.clear();
}

int Procession::FirstTypeWithSet() const {
  for (size_t type = 0; type < records.size(); ++type)
    if (records[type] >= 3) return static_cast<int>(type);
  return -1;
}

void Procession::AddToList(Piece& piece) {
  if (piece.gameObject().tag() == kTagInProcession) return;
  // A set waiting for its layout to end clears before the new tile is counted.
  // A layout that was replaced by a clear's close-up still holds its set: clear
  // that one now too.
  if (queueSequence.IsActive()) queueSequence.Complete();
  while (FirstTypeWithSet() >= 0) ThreeDisappear();

  if (auto* tweens = world().Service<engine::TweenSystem>())
    tweens->KillTweensOf(piece.gameObject());
  PieceSpawner::allCt -= 1;
  records[TypeIndex(piece)] += 1;

  size_t at = piecesInfoList.size();
  for (size_t i = piecesInfoList.size(); i-- > 0;)
    if (piecesInfoList[i].piece->ID == piece.ID) {
      at = i + 1;
      break;
    }
  const engine::GameObject& tile = piece.gameObject();
  const int order = piece.spriteRenderer ? piece.spriteRenderer->sortingOrder() : 0;
  piecesInfoList.insert(piecesInfoList.begin() + static_cast<std::ptrdiff_t>(at),
                        TrayRecord{&piece, tile.position(), tile.eulerAngles(), order});

  piece.CollectAnim();
  piece.gameObject().SetTag(kTagInProcession);
  UpdateQueueState(true);
  CheckFail();
}

void Procession::UpdateQueueState(bool clearSetAfter) {
  auto* tweens = world().Service<engine::TweenSystem>();
  if (!tweens) return;
  queueSequence = tweens->NewSequence();
  for (size_t i = 0; i < piecesInfoList.size(); ++i) {
    Piece& piece = *piecesInfoList[i].piece;
    engine::GameObject& tile = piece.gameObject();
    if (piece.spriteRenderer) piece.spriteRenderer->SetSortingLayerName("Crates");
    if (i >= CrateList.size()) continue;
    queueSequence.Insert(kLayoutDelay, tweens->Move(tile, CrateList[i]->position(), kLayoutSeconds))
        .Insert(kLayoutDelay, tweens->Scale(tile, kTrayScale, kLayoutSeconds))
        .Insert(kLayoutDelay, tweens->Rotate(tile, kTrayRotation, kLayoutSeconds));
  }
  // Small enough to live inside the callback itself: a pick makes no heap allocation.
  queueSequence.OnComplete([this, clearSetAfter] {
    engine::SharedAudio().PlaySound("tileMove");
    if (clearSetAfter) ThreeDisappear();
  });
}

bool Procession::CheckFail() {
  const size_t n = piecesInfoList.size();
  const bool noSet = std::all_of(records.begin(), records.end(), [](int c) { return c < 3; });
  if ((n == static_cast<size_t>(capacity) && noSet) || n > static_cast<size_t>(capacity)) {
    Lose(n);
    return true;
  }
  if (PieceSpawner::allCt != 0) return false;
  Win();
  return false;
}

void Procession::Lose(size_t count) {
  Raycast::canClick = false;
  const BoardHooks* hooks = Hooks();
  if (hooks && hooks->trackLevel) hooks->trackLevel("game_level_fail", GameData::GetLevel());
  if (hooks && hooks->openPopup) hooks->openPopup("VOQLoseView");
  if (count > static_cast<size_t>(capacity)) {
    piecesInfoList[capacity].piece->gameObject().SetActive(false);
    piecesInfoList.erase(piecesInfoList.begin() + capacity);
  }
}

void Procession::Win() {
  const BoardHooks* hooks = Hooks();
  if (hooks && hooks->trackLevel) hooks->trackLevel("game_level_suc", GameData::GetLevel());
  engine::StopRoutine(world(), winDelay_);
  winDelay_ = InvokeDelay(*this, kWinPopupDelay, [] {
    const BoardHooks* h = Hooks();
    if (h && h->queuePopup) h->queuePopup("VOQWinView");
  });
}

void Procession::ThreeDisappear() {
  const int type = FirstTypeWithSet();
  if (type < 0) return;
  std::array<TrayRecord, 3> three;
  size_t found = 0;
  for (const TrayRecord& record : piecesInfoList)
    if (static_cast<int>(record.piece->ID) == type && found < three.size()) three[found++] = record;
  records[static_cast<size_t>(type)] -= 3;
  if (found != three.size()) {
    engine::LogError("Procession: the tray counted a set it does not hold");
    return;
  }
  std::erase_if(piecesInfoList, [&](const TrayRecord& r) {
    return r.piece == three[0].piece || r.piece == three[1].piece || r.piece == three[2].piece;
  });
  PlayClear(three);
}

void Procession::PlayClear(const std::array<TrayRecord, 3>& three) {
  Raycast::canClick = false;
  auto* tweens = world().Service<engine::TweenSystem>();
  if (clearSequence.IsActive()) clearSequence.Complete();
  if (tweens) {
    clearSequence = tweens->NewSequence();
    for (const TrayRecord& record : three) clearSequence.Append(record.piece->DisappearAnim());
    clearSequence.OnComplete([this] { UpdateQueueState(false); });
  }
  Raycast::canClick = true;

  const BoardHooks* hooks = Hooks();
  if (hooks && hooks->raiseEvent) hooks->raiseEvent(kTilesClearedEvent);
  const PieceType type = three[0].piece->ID;
  if (type == PieceType::Piece_Cash) {
    if (hooks && hooks->queuePopup) hooks->queuePopup("VOQCollectCashChessView");
  } else if (type == PieceType::Piece_Chest) {
    if (hooks && hooks->queuePopup) hooks->queuePopup("VOQCollectChestView");
  } else {
    PayClearReward(three);
  }
}

void Procession::PayClearReward(const std::array<TrayRecord, 3>& three) {
  const int count = GameData::GetRewardCount() + 1;
  GameData::SetRewardCount(count);
  const GameRewardConfig* rewards = GameConfigSections::reward();
  if (!rewards) return;
  const ClearReward& table = rewards->normalChess;
  const int period = table.rewardCount;
  if (count < period) return;
  // A period of 0 (or less) leaves the counter as it is: every clear pays.
  if (period > 0) GameData::SetRewardCount(count % period);
  const double reward = table.Roll();
  const BoardHooks* hooks = Hooks();
  const int combo = hooks && hooks->comboCount ? hooks->comboCount() : 1;
  const engine::Vec3 board = three[1].piece->gameObject().position();
  const engine::Vec3 canvas = hooks && hooks->boardToCanvas ? hooks->boardToCanvas(board) : board;
  CurrencyManager::AddCurrency(kCashCurrency, reward * combo);
  if (hooks && hooks->raiseCoinFly) hooks->raiseCoinFly(canvas, reward);
}

bool Procession::BackToCheckerboard() {
  const BoardHooks* hooks = Hooks();
  if (piecesInfoList.empty()) {
    if (hooks && hooks->showToast) hooks->showToast("Script/Toast/Prop/Back", 1.0f);
    return false;
  }
  Raycast::canClick = false;
  // The record leaves the tray now, not when the tile lands: a clear or a pick
  // during the flight must neither take this tile nor lose another tile's
  // record in its place.
  const TrayRecord record = piecesInfoList.back();
  piecesInfoList.pop_back();
  Piece& piece = *record.piece;
  PieceSpawner::allCt += 1;
  records[TypeIndex(piece)] -= 1;

  engine::GameObject& tile = piece.gameObject();
  auto* tweens = world().Service<engine::TweenSystem>();
  if (tweens) tweens->KillTweensOf(tile);
  tile.SetTag(kTagPiece);
  piece.DisableCollider();
  if (piece.spriteRenderer) {
    piece.spriteRenderer->SetSortingOrder(record.sortingOrder);
    piece.spriteRenderer->SetSortingLayerName("Default");
  }
  if (!tweens) {
    tile.SetPosition(record.pos);
    piece.EnableColliderAsTrigger();
    Raycast::canClick = true;
    return true;
  }
  tweens->Move(tile, record.pos, kBackSeconds).OnComplete([&piece] {
    piece.EnableColliderAsTrigger();
    Raycast::canClick = true;
  });
  tweens->Scale(tile, 1.0f, kBackSeconds);
  tweens->Rotate(tile, record.eulerAngles, kBackSeconds);
  return true;
}

}  // namespace game
