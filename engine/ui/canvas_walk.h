#pragma once

#include <vector>

#include "engine/render/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// One graphic met by the walk, with what its canvas groups make of it.
struct GraphicVisit {
  Graphic& graphic;
  const Canvas& canvas;
  float groupAlpha;
  bool blocksRaycasts;
};

// The effect of the canvas groups on an object and its parents.
struct GroupState {
  float alpha = 1;
  bool blocksRaycasts = true;
};
GroupState ApplyGroups(const GameObject& object, GroupState above);
GroupState GroupsAbove(const GameObject& object);

// Finds the active canvases of the world into `canvases`, in drawing order: by sort order, then
// in the order the scene tree holds them.
void CollectCanvases(const World& world, std::vector<Canvas*>& canvases);

// Visits every active, enabled graphic of a canvas's tree in drawing order (parents before
// children, components in their order). A canvas below a canvas is left to its own walk.
template <class Fn>
void WalkCanvasTree(const Canvas& canvas, const GameObject& object, GroupState state, Fn& fn) {
  if (!object.activeSelf() || object.IsDestroying()) return;
  if (&object != &canvas.gameObject() && object.GetComponent<Canvas>()) return;
  state = ApplyGroups(object, state);
  for (size_t i = 0; i < object.components().size(); ++i) {
    auto* g = dynamic_cast<Graphic*>(object.components()[i].get());
    if (g && g->enabled()) fn(GraphicVisit{*g, canvas, state.alpha, state.blocksRaycasts});
  }
  for (size_t i = 0; i < object.childCount(); ++i)
    WalkCanvasTree(canvas, *object.child(i), state, fn);
}

template <class Fn>
void ForEachGraphic(const World& world, std::vector<Canvas*>& canvases, Fn&& fn) {
  CollectCanvases(world, canvases);
  for (const Canvas* canvas : canvases) {
    if (!canvas->enabled()) continue;
    const GameObject& root = canvas->gameObject();
    const GroupState above = root.parent() ? GroupsAbove(*root.parent()) : GroupState{};
    WalkCanvasTree(*canvas, root, above, fn);
  }
}

}  // namespace engine::ui
