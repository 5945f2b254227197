#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/net/web_operation.h"
#include "engine/scene/world.h"
#include "platform/vendors/callback_thread.h"
#include "platform/webview/web_ad_page_flow.h"
#include "sdk/webads/zw_web_sdk.h"

namespace platform {

// The web-ad SDK on this machine. It opens each page over the game as a full-screen view (the
// layout "WebAdPageView", in the persistent scene, above every game layer): the bar with the
// page title of the options, the page's own <title> and text as fetched over HTTPS with the
// world's web client (certificates checked, redirects followed as page jumps), the reward
// countdown, the close button once due and the stay and double-reward dialogs (see
// WebAdPageFlow). Taps on the page are page clicks. Its listener calls come from its own thread,
// as the platform library's do; each page ends once with onPageClose. A world without a web
// client or an asset loader still runs the page's flow: it fails to load, or is not drawn.
// Main thread, but for its callback thread.
class WebAdSdkStandIn final : public Zw::ZwWebSdk {
 public:
  static constexpr const char* kViewAddress = "WebAdPageView";
  // Above the game, popup and toast layers, below the simulated full-screen ads.
  static constexpr int kSortingOrder = 29000;
  // A page's fetch and its redirects; a longer chain is a failed load.
  static constexpr double kFetchTimeoutSeconds = 15;
  static constexpr int kMostJumps = 5;

  explicit WebAdSdkStandIn(engine::World& world);
  // Takes its views down; pages still open do not report an end.
  ~WebAdSdkStandIn() override;
  WebAdSdkStandIn(const WebAdSdkStandIn&) = delete;
  WebAdSdkStandIn& operator=(const WebAdSdkStandIn&) = delete;

  void openH5UrlFromHolo(const std::string& beanJson,
                         std::shared_ptr<Zw::ZwTrackListener> listener) override;

  // The open pages, oldest first, and the view covering the screen for one; for tests and the
  // scripted player.
  std::vector<const WebAdPageFlow*> pages() const;
  engine::GameObject* ViewOf(const WebAdPageFlow& page) const;
  // Returns once every listener call made so far has been handed on.
  void FlushCallbacks() { callbacks_.Flush(); }

 private:
  struct Page;
  // Lives as long as the SDK: what may call back later (the layout's load, a fetch, a tap)
  // holds it weakly.
  struct Loading {
    WebAdSdkStandIn* sdk;
  };

  WebAdPageEvents EventsFor(std::shared_ptr<Zw::ZwTrackListener> listener);
  void Fetch(Page& page, const std::string& url, int jumps);
  void Fetched(uint64_t id, const std::string& url, int jumps, const engine::WebResponse& response);
  void OnLayoutLoaded(const engine::PrefabAsset* layout);
  void Build(Page& page);
  void Bind(Page& page, engine::GameObject& view);
  void Frame();
  void Refresh(const Page& page) const;
  Page* Find(uint64_t id);

  engine::World& world_;
  CallbackThread callbacks_;
  std::shared_ptr<Loading> loading_;
  const engine::PrefabAsset* layout_ = nullptr;
  engine::World::HookId hook_ = 0;
  uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace platform
