#pragma once

#include <functional>
#include <string_view>

#include "engine/math/vec.h"

namespace game {

// Event-bus ids the board raises.
inline constexpr int kTilesClearedEvent = 3000;
inline constexpr int kLevelLoadStartedEvent = 3001;

// The view status that lets the level be laid out behind the transition view.
inline constexpr int kViewStatusBusinessCompleted = 1;

// What the board asks of the layers above it: the event bus, the views and
// toasts, analytics, the combo display, the clear reward table and the currency
// store. Each hook may be left empty; the board then goes on without it, except
// `openCutScene`, whose absence lays the level out at once as if the transition
// view had reported BusinessCompleted.
struct BoardHooks {
  // Event bus: TilesClearedEvent, LevelLoadStartedEvent (no arguments).
  std::function<void(int eventId)> raiseEvent;
  // CoinFlyEvent with CoinFlyLevel Level1, a world point of the game layer's
  // canvas and the amount.
  std::function<void(engine::Vec3 canvasPoint, double amount)> raiseCoinFly;
  // Views by type name on the popup layer: opened at once, or queued behind
  // others.
  std::function<void(std::string_view view)> openPopup;
  std::function<void(std::string_view view)> queuePopup;
  // The toast of a text term, shown for `seconds`.
  std::function<void(std::string_view term, float seconds)> showToast;
  // Analytics: an event with the parameter "level", or with none.
  std::function<void(std::string_view event, int level)> trackLevel;
  std::function<void(std::string_view event)> track;
  // Opens the transition view on the toast layer; it reports its view statuses
  // to `onStatus`.
  std::function<void(std::function<void(int status)> onStatus)> openCutScene;
  // The combo display's current count, after this clear's step (1 when absent).
  std::function<int()> comboCount;
  // Board world point to the game layer's canvas world point (identity when
  // absent).
  std::function<engine::Vec3(engine::Vec3 boardPoint)> boardToCanvas;
};

}  // namespace game
