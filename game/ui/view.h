#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/canvas.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"
#include "game/ui/view_status.h"

namespace engine {
class ComponentProperties;
}

namespace game {

class PrefabBinder;
class ViewRoot;

// The base of every screen and popup: a component on the root object of a view layout, opened
// by a layer root (ViewRoot) under the address of its class's simple name. The root gives it a
// serial id and a draw order, and it reports its status to whoever opened it. A view leaves
// with Close.
class GGView : public engine::Component {
 public:
  uint32_t SerialId() const { return serialId_; }
  const std::string& AddressName() const { return addressName_; }
  int Depth() const { return depth_; }
  // True keeps the layout loaded after the view closes (the layout's "cache" property).
  bool Cache() const { return cache_; }
  engine::GameObject& Context() const { return gameObject(); }
  ViewRoot* Root() const { return root_; }
  // Open from Init until it is closed or its object goes.
  bool IsOpen() const { return root_ != nullptr && !closed_; }

  // Stores the draw order and writes it to the view's canvas.
  virtual void SetDepth(int depth);
  // Takes the view off its root (its object is destroyed at the end of the frame), then tells
  // the opener Destroy. Only the first call does anything.
  virtual void Close();
  // Called by the root once the view's object exists: keeps the four values, finds the view's
  // canvas (adding one when the layout has none), places the object under the root and tells
  // the opener ShowSuccess.
  virtual void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                    ViewStatusHandler handler);

  // Runs `action` once after `seconds` of scaled or of real time, while the view lives.
  engine::RoutineHandle InvokeDelay(float seconds, std::function<void()> action);
  engine::RoutineHandle InvokeDelayRealtime(float seconds, std::function<void()> action);

  // Reads the view properties of a layout ("cache"); view classes register with it.
  static void ReadProperties(GGView& view, engine::ComponentProperties& properties);

 protected:
  // Tells the opener a business result (BusinessCompleted or BusinessFailed).
  void RaiseStatus(ViewStatus status) const;
  // The layout's named children; bound on first use, nullptr when the layout has no binder.
  PrefabBinder* Binder();

  void OnDestroy() override;

 private:
  friend class ViewRoot;

  ViewStatusHandler statusHandler_;
  bool cache_ = false;
  uint32_t serialId_ = 0;
  std::string addressName_;
  int depth_ = 0;
  engine::Canvas* sortingComponent_ = nullptr;
  ViewRoot* root_ = nullptr;
  PrefabBinder* binder_ = nullptr;
  bool bound_ = false;
  bool closed_ = false;
};

}  // namespace game
