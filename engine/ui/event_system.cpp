#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/ui_screen.h"

namespace engine::ui {

namespace {

template <class H>
bool HasHandler(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
  }
  return false;
}

// The first object from `start` up through its parents that handles H.
template <class H>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent())
    if (HasHandler<H>(*o)) return o;
  return nullptr;
}

template <class H>
uint64_t IdOfHandler(GameObject* start) {
  GameObject* o = FindHandler<H>(start);
  return o ? o->id() : 0;
}

// Calls `fn` on every live H of the object. The object is looked up again after each call, so
// a handler may destroy it or change its components.
template <class H, class Fn>
void Send(const World& world, uint64_t id, Fn&& fn) {
  if (id == 0) return;
  for (size_t i = 0;; ++i) {
    GameObject* o = world.FindById(id);
    if (!o || o->IsDestroying() || i >= o->components().size()) return;
    Component* c = o->components()[i].get();
    if (auto* h = dynamic_cast<H*>(c); h && c->IsActiveAndEnabled()) fn(*h);
  }
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

EventSystem::EventSystem(World& world, InputSystem& input) : world_(world), input_(input) {
  canvases_.reserve(16);
  hits_.reserve(64);
  input_.AddListener(*this);
  world_.RegisterService<EventSystem>(this);
}

EventSystem::~EventSystem() {
  input_.RemoveListener(*this);
  world_.UnregisterService<EventSystem>(this);
}

bool EventSystem::HitTest(const Graphic& graphic, Vec2 screenPoint, Vec2 canvasPoint) const {
  const GameObject& object = graphic.gameObject();
  const auto* rt = object.GetComponent<RectTransform>();
  if (!rt || !rt->ContainsCanvasPoint(canvasPoint)) return false;
  const Vec2 screen = ScreenSize(world_);
  const OrthoProjection camera =
      OrthoProjection::ScreenSpace(static_cast<int>(screen.x), static_cast<int>(screen.y));
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      const auto* filter = dynamic_cast<const RaycastFilter*>(c.get());
      if (filter && c->enabled() && !filter->IsRaycastLocationValid(screenPoint, camera))
        return false;
    }
  }
  return true;
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
  out.clear();
  const Vec2 canvasPoint{screenPoint.x, ScreenSize(world_).y - screenPoint.y};
  ForEachGraphic(world_, canvases_, [&](const GraphicVisit& v) {
    if (!v.graphic.raycastTarget() || !v.blocksRaycasts) return;
    if (!HitTest(v.graphic, screenPoint, canvasPoint)) return;
    out.push_back({&v.graphic.gameObject(), &v.graphic, v.canvas.sortingOrder()});
  });
  // The walk goes in drawing order; the last drawn is on top.
  std::reverse(out.begin(), out.end());
}

bool EventSystem::IsPointerOverUi(Vec2 screenPoint) const {
  RaycastAll(screenPoint, hits_);
  return !hits_.empty();
}

GameObject* EventSystem::selected() const {
  return selectedId_ ? world_.FindById(selectedId_) : nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
  const uint64_t id = object ? object->id() : 0;
  if (id == selectedId_) return;
  const uint64_t old = selectedId_;
  selectedId_ = id;
  Send<DeselectHandler>(world_, old, [](DeselectHandler& h) { h.OnDeselect(); });
  if (selectedId_ == id) Send<SelectHandler>(world_, id, [](SelectHandler& h) { h.OnSelect(); });
}

void EventSystem::UpdateHover(GameObject* hit, const PointerEventData& data) {
  const uint64_t id = hit ? hit->id() : 0;
  if (id == hoveredId_) return;
  GameObject* old = hoveredId_ ? world_.FindById(hoveredId_) : nullptr;
  hoveredId_ = id;
  // Exit from the old element up to (not including) the first parent shared with the new one,
  // then enter from below that parent down to the new element.
  const GameObject* common = old;
  while (common && !IsAncestorOrSelf(common, hit)) common = common->parent();
  // Ids first: handlers may destroy objects of either chain.
  uint64_t enter[64];
  size_t n = 0;
  for (GameObject* o = hit; o && o != common && n < 64; o = o->parent()) enter[n++] = o->id();
  uint64_t exit[64];
  size_t m = 0;
  for (GameObject* o = old; o && o != common && m < 64; o = o->parent()) exit[m++] = o->id();
  for (size_t i = 0; i < m; ++i)
    Send<PointerExitHandler>(world_, exit[i],
                             [&](PointerExitHandler& h) { h.OnPointerExit(data); });
  while (n > 0) {
    --n;
    Send<PointerEnterHandler>(world_, enter[n],
                              [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

void EventSystem::OnInputFrame(const InputSystem& input) {
  const PointerState& p = input.pointer();
  // A pointer that neither moved, went down nor came up starts nothing and ends nothing: the
  // raycast, the dearest part of a quiet frame, waits for the next move. (What appears under a
  // still pointer is entered at that move, or hit by the next press.)
  if (!p.pressedThisFrame && !p.releasedThisFrame && p.delta.x == 0 && p.delta.y == 0) return;
  RaycastAll(p.position, hits_);
  GameObject* hit = hits_.empty() ? nullptr : hits_.front().gameObject;
  const uint64_t hitId = hit ? hit->id() : 0;

  PointerEventData data;
  data.position = p.position;
  data.delta = p.delta;
  data.pressPosition = pressPosition_;
  data.hovered = hit;
  data.dragging = dragging_;
  UpdateHover(hit, data);
  hit = hitId ? world_.FindById(hitId) : nullptr;  // a hover handler may have removed it
  data.hovered = hit;

  if (p.pressedThisFrame) {
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = p.position;
    data.pressPosition = p.position;
    data.dragging = false;
    pressHitId_ = hitId;
    clickId_ = IdOfHandler<PointerClickHandler>(hit);
    dragId_ = IdOfHandler<BeginDragHandler>(hit);
    if (!dragId_) dragId_ = IdOfHandler<DragHandler>(hit);
    SetSelected(FindHandler<SelectHandler>(hit));
    hit = hitId ? world_.FindById(hitId) : nullptr;  // a (de)select handler may have removed it
    Send<PointerDownHandler>(world_, IdOfHandler<PointerDownHandler>(hit),
                             [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    return;
  }
  if (!pressing_) return;
  // Moves that came before a release still count: a quick swipe drags.
  if (dragId_) {
    const Vec2 moved = p.position - pressPosition_;
    if (!dragging_ && std::hypot(moved.x, moved.y) >= dragThreshold_) {
      dragging_ = true;
      data.dragging = true;
      Send<BeginDragHandler>(world_, dragId_, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
      Send<DragHandler>(world_, dragId_, [&](DragHandler& h) { h.OnDrag(data); });
    } else if (dragging_ && (p.delta.x != 0 || p.delta.y != 0)) {
      Send<DragHandler>(world_, dragId_, [&](DragHandler& h) { h.OnDrag(data); });
    }
  }
  if (p.releasedThisFrame) Release(data, hitId);
}

void EventSystem::Release(const PointerEventData& data, uint64_t hitId) {
  pressing_ = false;
  const bool wasDragging = dragging_;
  dragging_ = false;
  GameObject* pressHit = pressHitId_ ? world_.FindById(pressHitId_) : nullptr;
  Send<PointerUpHandler>(world_, IdOfHandler<PointerUpHandler>(pressHit),
                         [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  // A drag of something other than the click handler (a scroll view holding a button) is not
  // a click.
  const bool dragTookIt = wasDragging && dragId_ != clickId_;
  if (clickId_ && !dragTookIt && hitId &&
      IdOfHandler<PointerClickHandler>(world_.FindById(hitId)) == clickId_)
    Send<PointerClickHandler>(world_, clickId_,
                              [&](PointerClickHandler& h) { h.OnPointerClick(data); });
  if (wasDragging)
    Send<EndDragHandler>(world_, dragId_, [&](EndDragHandler& h) { h.OnEndDrag(data); });
  pressHitId_ = clickId_ = dragId_ = 0;
}

}  // namespace engine::ui
