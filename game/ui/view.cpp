/*
 * Carries a view from Init to its end, passing status to the opener's handler and telling the root
 * when the view leaves. The root pointer and the closed flag together say whether it is open;
 * Close and OnDestroy both check them, so whichever comes first does the removal.
 */
#include "game/ui/view.h"

#include <utility>

#include "engine/assets/component_properties.h"
#include "engine/scene/game_object.h"
#include "game/ui/delayed_call.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_root.h"

namespace game {

void GGView::SetDepth(int depth) {
  depth_ = depth;
  if (sortingComponent_) sortingComponent_->SetSortingOrder(depth);
}

void GGView::Close() {
  if (!IsOpen()) return;
  // Set before anything is told, so a Close made from inside RemoveView or the handler returns at
  // once.
  closed_ = true;
  root_->RemoveView(*this);
  // Called through a local copy, which stays alive even if the handler brings down the view that
  // stores the original.
  if (const ViewStatusHandler handler = statusHandler_) handler(ViewStatus::Destroy);
}

void GGView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                  ViewStatusHandler handler) {
  root_ = &root;
  serialId_ = serialId;
  addressName_ = std::move(addressName);
  statusHandler_ = std::move(handler);
  sortingComponent_ = gameObject().GetComponent<engine::Canvas>();
  if (!sortingComponent_) sortingComponent_ = &gameObject().AddComponent<engine::Canvas>();
  gameObject().SetParent(&root.gameObject(), false);
  RaiseStatus(ViewStatus::ShowSuccess);
}

engine::RoutineHandle GGView::InvokeDelay(float seconds, std::function<void()> action) {
  return game::InvokeDelay(*this, seconds, std::move(action));
}

engine::RoutineHandle GGView::InvokeDelayRealtime(float seconds, std::function<void()> action) {
  return game::InvokeDelayRealtime(*this, seconds, std::move(action));
}

void GGView::ReadProperties(GGView& view, engine::ComponentProperties& properties) {
  properties.Read("cache", view.cache_);
}

void GGView::RaiseStatus(ViewStatus status) const {
  if (const ViewStatusHandler handler = statusHandler_) handler(status);
}

PrefabBinder* GGView::Binder() {
  // The flag records that the search was made, not that it succeeded, so a layout without a binder
  // is searched only once.
  if (!bound_) {
    bound_ = true;
    binder_ = gameObject().GetComponent<PrefabBinder>();
    if (binder_) binder_->Init(TypeName());
  }
  return binder_;
}

void GGView::OnDestroy() {
  // Destroyed without Close (its scene went): the root forgets it, the opener hears nothing.
  if (!IsOpen()) return;
  closed_ = true;
  root_->RemoveView(*this);
}

}  // namespace game
