#pragma once

#include <optional>
#include <string>

#include "engine/scene/world.h"
#include "game/ui/view_root.h"

namespace game {

// The game layer: loading, main and in-game views.
class GameBase : public GGRoot<GameBase> {};

// The popup layer: every open or queue request also plays the sound "popup".
class NiceBase : public GGRoot<NiceBase> {
 public:
  void OpenView(std::string addressName, std::optional<int> order, ViewCallback onDidShow,
                ViewStatusHandler handler) override;
  void QueueView(std::string addressName, ViewCallback onOpened,
                 ViewStatusHandler handler) override;
};

// The toast layer: toasts and the level transition cover.
class ToastBase : public GGRoot<ToastBase> {};

// Each layer draws its views above every view of the layers before it: a view's depth is its
// root's base order plus its place among the root's open views.
inline constexpr int kGameBaseSortOrder = 0;
inline constexpr int kNiceBaseSortOrder = 1000;
inline constexpr int kToastBaseSortOrder = 2000;

struct ViewLayers {
  GameBase& game;
  NiceBase& popups;
  ToastBase& toasts;
};

// Creates the three layer roots in the active scene ("GameBase", "NiceBase", "ToastBase"), each
// a canvas at its base sort order, and so sets their Instance.
ViewLayers CreateViewLayers(engine::World& world);

}  // namespace game
