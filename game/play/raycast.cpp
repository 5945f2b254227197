#include "game/play/raycast.h"

#include <climits>
#include <utility>

#include "engine/assets/component_registry.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/play/game_scene.h"
#include "game/play/piece.h"
#include "game/play/procession.h"

namespace game {
namespace {

int SortingOrderOf(const engine::RaycastHit2D& hit) {
  if (!hit.collider) return INT_MIN;
  if (const auto* piece = hit.collider->gameObject().GetComponent<Piece>();
      piece && piece->spriteRenderer)
    return piece->spriteRenderer->sortingOrder();
  const auto* sprite = hit.collider->gameObject().GetComponent<engine::SpriteRenderer>();
  // A collider that draws nothing lies under every tile.
  return sprite ? sprite->sortingOrder() : INT_MIN;
}

}  // namespace

void Raycast::Register(engine::ComponentRegistry& registry) {
  registry.Register<Raycast>("Raycast", nullptr);
}

void Raycast::Awake() {
  uiHits_.reserve(16);
  hits_.reserve(16);
}

void Raycast::Initialize() {
  GameScene* scene = GameScene::Instance();
  procession_ = scene ? scene->procession : nullptr;
  initialized_ = true;
  engine::LogInfo("Raycast Initialize Done");
}

void Raycast::Update() {
  if (!initialized_ || !canClick) return;
  const auto* input = world().Service<engine::InputSystem>();
  if (!input || !input->PressedThisFrame()) return;
  HandleTap(input->PointerPosition());
}

bool Raycast::IsPointerOverUIObject(float x, float y) const {
  const auto* events = world().Service<engine::ui::EventSystem>();
  if (!events) return false;
  uiHits_.clear();
  events->RaycastAll({x, y}, uiHits_);
  return !uiHits_.empty();
}

void Raycast::Sort(std::vector<engine::RaycastHit2D>& hits) {
  const int count = static_cast<int>(hits.size());
  for (int i = 0; i < count - 1; ++i)
    for (int j = 0; j < count - 1 - i; ++j)
      if (SortingOrderOf(hits[j]) < SortingOrderOf(hits[j + 1])) std::swap(hits[j], hits[j + 1]);
}

Piece* Raycast::TileTakenAt(engine::Vec2 screenPoint, engine::Vec2* hit) const {
  if (!canClick || IsPointerOverUIObject(screenPoint.x, screenPoint.y)) return nullptr;
  const engine::Camera* camera = engine::Camera::Main(world());
  const auto* physics = world().Service<engine::Physics2D>();
  if (!camera || !physics) return nullptr;
  const engine::Vec3 point = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  physics->RaycastPoint(point.xy(), hits_);
  Sort(hits_);
  if (hits_.empty() || !hits_.front().collider) return nullptr;

  // The topmost tile decides: a covered one, or one flying to the tray, hides those under it.
  engine::GameObject& tile = hits_.front().collider->gameObject();
  Piece* piece = tile.GetComponent<Piece>();
  if (!piece || tile.tag() != kTagPiece || !piece->IsFree()) return nullptr;
  if (hit) *hit = hits_.front().point;
  return piece;
}

void Raycast::HandleTap(engine::Vec2 screenPoint) {
  engine::Vec2 hit;
  Piece* piece = TileTakenAt(screenPoint, &hit);
  if (!piece) return;
  if (!RayCastEvent.empty()) RayCastEvent.Raise({hit.x, hit.y, 0});
  if (procession_) procession_->AddToList(*piece);
}

}  // namespace game
