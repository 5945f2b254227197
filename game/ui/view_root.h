#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/core/lifetime.h"
#include "engine/log/log.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"
#include "game/ui/view.h"
#include "game/ui/view_status.h"

namespace engine {
class AssetLoader;
}

namespace game {

// The address of a view class's layout: its simple type name ("VOQWinView").
template <class T>
std::string ViewAddress() {
  return engine::SimpleTypeName(typeid(T).name());
}

// A layer of views: a component on the layer's root object that opens views by their class,
// places them under itself with a draw order above the views it already shows, keeps their
// layouts loaded (one load per address, shared by every open view of it) and can show queued
// views one after another. Views are owned by their root from open until they close.
class ViewRoot : public engine::Component {
 public:
  using ViewCallback = std::function<void(GGView&)>;

  int ChildrenCount() const { return static_cast<int>(openViews_.size()); }
  engine::GameObject& Context() const { return gameObject(); }
  // The draw order below every view of this root.
  int baseSortOrder() const { return baseSortOrder_; }
  void SetBaseSortOrder(int order) { baseSortOrder_ = order; }

  // Opens view class T now (once its layout has loaded; at once when it is loaded already).
  // `onDidShow` runs once the view is placed.
  template <class T>
  void AddView(std::function<void(T&)> onDidShow = {}, ViewStatusHandler handler = {}) {
    OpenView(ViewAddress<T>(), std::nullopt, Downcast<T>(std::move(onDidShow)), std::move(handler));
  }
  // The same with the draw order fixed at baseSortOrder() + order.
  template <class T>
  void AddView(int order, std::function<void(T&)> onDidShow = {}, ViewStatusHandler handler = {}) {
    OpenView(ViewAddress<T>(), order, Downcast<T>(std::move(onDidShow)), std::move(handler));
  }
  // Queues view class T: it opens once every view queued before it on this root has closed.
  template <class T>
  void AddQueueView(ViewCallback onOpened = {}, ViewStatusHandler handler = {}) {
    QueueView(ViewAddress<T>(), std::move(onOpened), std::move(handler));
  }

  // The forms above by address. The serial id is handed out here, at the call, so ids follow
  // the order of the calls whatever the order in which layouts finish loading.
  virtual void OpenView(std::string addressName, std::optional<int> order, ViewCallback onDidShow,
                        ViewStatusHandler handler);
  virtual void QueueView(std::string addressName, ViewCallback onOpened, ViewStatusHandler handler);

  // Takes a view off this root (views call it from Close): frees its draw order, announces the
  // new count, releases its layout when no open view uses it and it is not cached, opens the
  // next queued view when it was the queue's head, and destroys its object.
  virtual void RemoveView(GGView& view);

  // The views now open, in the order they opened.
  std::vector<GGView*> OpenViews() const;
  bool IsLayoutLoaded(std::string_view addressName) const;
  // Requests in the queue, the one shown included.
  size_t QueuedCount() const { return viewQueue_.size(); }

  engine::RoutineHandle InvokeDelay(float seconds, std::function<void()> action);
  engine::RoutineHandle InvokeDelayRealtime(float seconds, std::function<void()> action);

 protected:
  void OnDestroy() override;

 private:
  struct OpenEntry {
    GGView* view;
    std::optional<int> heldDepth;  // a depth from NextSortOrder, given back on removal
  };
  struct LoadedLayout {
    const engine::PrefabAsset* asset;
    engine::AssetLoader* loader;
    int openViews = 0;
  };
  struct QueuedViewRequest {
    std::string addressName;
    uint32_t serialId;
    ViewStatusHandler statusHandler;
    ViewCallback onOpened;
  };
  using Continuation = std::function<void(const engine::PrefabAsset&)>;

  template <class T>
  static ViewCallback Downcast(std::function<void(T&)> callback) {
    if (!callback) return {};
    return [callback = std::move(callback)](GGView& view) {
      if (T* typed = dynamic_cast<T*>(&view))
        callback(*typed);
      else
        engine::LogError("View " + view.AddressName() + " is not a " + ViewAddress<T>());
    };
  }

  void LoadViewAsset(const std::string& addressName, Continuation continuation,
                     std::function<void()> onFailed);
  // Builds the layout under the root and finds its view component; nullptr (logged, nothing
  // left behind) when it cannot.
  GGView* InstantiateView(const engine::PrefabAsset& asset, const std::string& addressName);
  // Registers an instantiated view as open and runs its Init; false when it closed during it.
  bool Place(GGView& view, uint32_t serialId, const std::string& addressName,
             ViewStatusHandler handler);
  int NextSortOrder();
  void OpenNextQueuedView();
  void DropQueued(uint32_t serialId);
  void ReleaseLayoutIfUnused(const std::string& addressName, bool cached);
  void RaiseViewCount() const;
  bool IsOpenHere(const GGView& view) const;

  int baseSortOrder_ = 0;
  std::vector<OpenEntry> openViews_;
  std::map<std::string, LoadedLayout, std::less<>> loadedAssets_;
  std::vector<QueuedViewRequest> viewQueue_;
  std::multiset<int> usedDepths_;
  uint32_t serialCounter_ = 0;
  bool tornDown_ = false;
  // Pending loads hold a weak reference: a load that completes after the root went does nothing.
  engine::Lifetime lifetime_;
};

// A layer root class R with its static Instance, set when its object is created (the last one
// created wins) and cleared when that one goes.
template <class R>
class GGRoot : public ViewRoot {
 public:
  static R* Instance() { return instance_; }

 protected:
  void Awake() override { instance_ = static_cast<R*>(this); }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
    ViewRoot::OnDestroy();
  }

 private:
  inline static R* instance_ = nullptr;
};

}  // namespace game
