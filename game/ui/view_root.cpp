/*
 * Loads view layouts by address, builds views from them and tracks the open ones until they leave.
 * Direct and queued requests share one path: LoadViewAsset, then InstantiateView, then Place, then
 * a draw depth. A queued request stays at the head of the queue while its view is open, and
 * RemoveView starts the next. The root holds one loader reference per address with a count of the
 * views using it, and gives it back when that count falls to zero unless the closing view asks for
 * caching. Callbacks can open or close views midway.
 */
#include "game/ui/view_root.h"

#include <algorithm>
#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/ui/delayed_call.h"
#include "game/ui/view_count_broadcast.h"

namespace game {

void ViewRoot::OpenView(std::string addressName, std::optional<int> order, ViewCallback onDidShow,
                        ViewStatusHandler handler) {
  // Taken at the request, so ids follow the order of asking even when loads finish in another
  // order.
  const uint32_t serialId = ++serialCounter_;
  LoadViewAsset(addressName,
                [this, addressName, serialId, order, onDidShow = std::move(onDidShow),
                 handler = std::move(handler)](const engine::PrefabAsset& asset) {
                  GGView* view = InstantiateView(asset, addressName);
                  // Place is false when the view was closed during its own Init; RemoveView has
                  // cleaned up by then, so nothing is left to undo.
                  if (!view || !Place(*view, serialId, addressName, handler)) return;
                  auto entry = std::find_if(openViews_.begin(), openViews_.end(),
                                            [view](const OpenEntry& e) { return e.view == view; });
                  if (order) {
                    // An explicit order is not reserved, so it can coincide with another view's
                    // depth: base 1000 and order 5 give 1005 whoever holds it.
                    view->SetDepth(baseSortOrder_ + *order);
                  } else {
                    entry->heldDepth = NextSortOrder();
                    view->SetDepth(*entry->heldDepth);
                  }
                  RaiseViewCount();
                  if (onDidShow) onDidShow(*view);
                },
                {});
}

void ViewRoot::QueueView(std::string addressName, ViewCallback onOpened,
                         ViewStatusHandler handler) {
  viewQueue_.push_back(
      {std::move(addressName), ++serialCounter_, std::move(handler), std::move(onOpened)});
  // Only a request that finds the queue empty starts loading here; the others wait for the head to
  // be removed or dropped.
  if (viewQueue_.size() == 1) OpenNextQueuedView();
}

void ViewRoot::OpenNextQueuedView() {
  if (viewQueue_.empty() || tornDown_) return;
  const QueuedViewRequest& head = viewQueue_.front();
  const uint32_t serialId = head.serialId;
  // A head that cannot be shown is dropped, so the views queued behind it still open.
  auto skip = [this, serialId] {
    DropQueued(serialId);
    OpenNextQueuedView();
  };
  LoadViewAsset(
      head.addressName,
      [this, serialId, skip](const engine::PrefabAsset& asset) {
        // A finished load counts only while its own request is still at the head.
        if (viewQueue_.empty() || viewQueue_.front().serialId != serialId) return;
        // Copied, because closing the view during Init or onOpened erases the queue's own entry
        // while its callbacks are still needed.
        const QueuedViewRequest request = viewQueue_.front();
        GGView* view = InstantiateView(asset, request.addressName);
        if (!view) return skip();
        if (!Place(*view, serialId, request.addressName, request.statusHandler)) return;
        auto entry = std::find_if(openViews_.begin(), openViews_.end(),
                                  [view](const OpenEntry& e) { return e.view == view; });
        entry->heldDepth = NextSortOrder();
        view->SetDepth(*entry->heldDepth);
        if (request.onOpened) request.onOpened(*view);
        // If onOpened closed the view, RemoveView has already raised the count.
        if (IsOpenHere(*view)) RaiseViewCount();
      },
      skip);
}

void ViewRoot::RemoveView(GGView& view) {
  auto entry = std::find_if(openViews_.begin(), openViews_.end(),
                            [&view](const OpenEntry& e) { return e.view == &view; });
  if (entry == openViews_.end()) return;
  if (entry->heldDepth) usedDepths_.erase(usedDepths_.find(*entry->heldDepth));
  // Erased before the count is raised, so handlers no longer find the view among the open ones and
  // a nested removal returns above.
  openViews_.erase(entry);
  if (tornDown_) return;
  RaiseViewCount();
  auto layout = loadedAssets_.find(view.AddressName());
  if (layout != loadedAssets_.end() && layout->second.openViews > 0) --layout->second.openViews;
  ReleaseLayoutIfUnused(view.AddressName(), view.Cache());
  auto queued =
      std::find_if(viewQueue_.begin(), viewQueue_.end(),
                   [&view](const QueuedViewRequest& r) { return r.serialId == view.SerialId(); });
  // With A, B and C queued, B starts loading here when A closes, and C when B does.
  if (queued != viewQueue_.end()) {
    viewQueue_.erase(queued);
    if (!viewQueue_.empty()) OpenNextQueuedView();
  }
  world().Destroy(view.gameObject());
}

std::vector<GGView*> ViewRoot::OpenViews() const {
  std::vector<GGView*> views;
  views.reserve(openViews_.size());
  for (const OpenEntry& e : openViews_) views.push_back(e.view);
  return views;
}

// A cached layout counts as loaded even with no view open.
bool ViewRoot::IsLayoutLoaded(std::string_view addressName) const {
  return loadedAssets_.find(addressName) != loadedAssets_.end();
}

engine::RoutineHandle ViewRoot::InvokeDelay(float seconds, std::function<void()> action) {
  return game::InvokeDelay(*this, seconds, std::move(action));
}

engine::RoutineHandle ViewRoot::InvokeDelayRealtime(float seconds, std::function<void()> action) {
  return game::InvokeDelayRealtime(*this, seconds, std::move(action));
}

void ViewRoot::OnDestroy() {
  // The views go with the root's object; they need not report back.
  tornDown_ = true;
  // Loads still under way see this through their watch and hand their result back instead of using
  // the root.
  lifetime_.End();
  // Without a root the view no longer counts as open, so its own OnDestroy does not call
  // RemoveView.
  for (const OpenEntry& e : openViews_) e.view->root_ = nullptr;
  openViews_.clear();
  viewQueue_.clear();
  // A layout goes back only to the loader it came from, and only while the world still has that
  // one; otherwise the stored pointer is compared but not followed.
  const auto* loader = world().Service<engine::AssetLoader>();
  for (const auto& [address, layout] : loadedAssets_)
    if (layout.loader == loader) layout.loader->Release(layout.asset);
  loadedAssets_.clear();
}

void ViewRoot::LoadViewAsset(const std::string& addressName, Continuation continuation,
                             std::function<void()> onFailed) {
  // For a layout already held, the continuation runs before this call returns, so the view can be
  // open by the time OpenView comes back.
  if (auto it = loadedAssets_.find(addressName); it != loadedAssets_.end()) {
    continuation(*it->second.asset);
    return;
  }
  engine::AssetLoader* loader = world().Service<engine::AssetLoader>();
  if (!loader) {
    engine::LogError("Asset for " + addressName + " failed to load.");
    engine::LogError("no asset loader in the world");
    if (onFailed) onFailed();
    return;
  }
  // A view the content does not ship (yet) is refused here, with the one line that says so,
  // rather than by the loader, which would report the missing address once more.
  if (!loader->locator().Contains(addressName)) {
    engine::LogError("Asset for " + addressName + " failed to load.");
    if (onFailed) onFailed();
    return;
  }
  const engine::Lifetime::Watch alive = lifetime_.watch();
  loader->LoadPrefab(
      addressName,
      [this, alive, loader, addressName, continuation = std::move(continuation),
       onFailed = std::move(onFailed)](const engine::AssetLoadResult<engine::PrefabAsset>& result) {
        // The root may be gone, so this branch uses only captured values, and neither callback
        // runs.
        if (!alive) {
          if (result.ok()) loader->Release(result.asset);
          return;
        }
        if (!result.ok()) {
          engine::LogError("Asset for " + addressName + " failed to load.");
          engine::LogError(result.error);
          if (onFailed) onFailed();
          return;
        }
        // Loads of one address that overlap end with one reference kept, not one per load.
        auto [it, inserted] =
            loadedAssets_.try_emplace(addressName, LoadedLayout{result.asset, loader});
        if (!inserted) loader->Release(result.asset);
        continuation(*it->second.asset);
      });
}

GGView* ViewRoot::InstantiateView(const engine::PrefabAsset& asset,
                                  const std::string& addressName) {
  // The new view holds its layout from here on, so nothing its components do while they are
  // built can release the layout under it.
  ++loadedAssets_.at(addressName).openViews;
  auto* loader = world().Service<engine::AssetLoader>();
  engine::GameObject* object = loader ? loader->Instantiate(asset, &gameObject()) : nullptr;
  // The address doubles as the component's type name, so a layout whose root object lacks that
  // component fails here.
  auto* view = object ? dynamic_cast<GGView*>(object->GetComponent(addressName)) : nullptr;
  if (view) return view;
  if (!object) {
    engine::LogError("View " + addressName + " could not be built from its layout");
  } else {
    engine::LogError("View layout " + addressName + " has no " + addressName +
                     " view component on its root object");
    world().DestroyImmediate(*object);
  }
  if (auto it = loadedAssets_.find(addressName); it != loadedAssets_.end()) --it->second.openViews;
  // Passing false also lets go of a layout kept by an earlier cached view, if no view is using it.
  ReleaseLayoutIfUnused(addressName, false);
  return nullptr;
}

bool ViewRoot::Place(GGView& view, uint32_t serialId, const std::string& addressName,
                     ViewStatusHandler handler) {
  // Listed before Init, because the opener may close the view as soon as it hears ShowSuccess, and
  // RemoveView ignores views it does not find.
  openViews_.push_back({&view, std::nullopt});
  view.Init(*this, serialId, addressName, std::move(handler));
  return IsOpenHere(view);
}

int ViewRoot::NextSortOrder() {
  // One above the highest depth held, so gaps below are not refilled. With 1001 to 1003 held the
  // next is 1004, even after 1002 closes; if 1003 closes as well, it is 1002.
  const int depth = (usedDepths_.empty() ? baseSortOrder_ : *usedDepths_.rbegin()) + 1;
  usedDepths_.insert(depth);
  return depth;
}

void ViewRoot::DropQueued(uint32_t serialId) {
  std::erase_if(viewQueue_,
                [serialId](const QueuedViewRequest& r) { return r.serialId == serialId; });
}

void ViewRoot::ReleaseLayoutIfUnused(const std::string& addressName, bool cached) {
  auto it = loadedAssets_.find(addressName);
  // Of two open views sharing a layout, the first to close leaves it loaded, and the second
  // decides by its own cache setting.
  if (it == loadedAssets_.end() || cached || it->second.openViews > 0) return;
  if (world().Service<engine::AssetLoader>() == it->second.loader)
    it->second.loader->Release(it->second.asset);
  loadedAssets_.erase(it);
}

void ViewRoot::RaiseViewCount() const {
  ViewCountBroadcast::RaiseViewCount(gameObject().name(), ChildrenCount());
}

// Compares addresses and reads nothing from the view, so it also answers for one that has just
// been closed.
bool ViewRoot::IsOpenHere(const GGView& view) const {
  return std::any_of(openViews_.begin(), openViews_.end(),
                     [&view](const OpenEntry& e) { return e.view == &view; });
}

}  // namespace game
