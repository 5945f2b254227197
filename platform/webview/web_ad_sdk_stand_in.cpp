/*
 * Opens web-ad pages as views in the game world: the JSON options become a WebAdPageFlow, the page
 * is fetched through the web client, reduced to text and shown in a view made from one shared
 * layout. A LateUpdate hook advances each flow, refreshes its view and removes the pages that
 * closed. Fetches, taps and the layout load come back later, so they hold a weak token of this
 * object, and the first two also a page id by which the page is looked up again. Events reach the
 * listener through the callback thread.
 */
#include "platform/webview/web_ad_sdk_stand_in.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"
#include "engine/net/web_client.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/views/stand_in_layout.h"

namespace platform {
namespace {

constexpr std::string_view kBarPath = "Image_Page/Image_Bar/TMP_Bar";
constexpr std::string_view kClosePath = "Image_Page/Image_Bar/Button_Close";
constexpr std::string_view kTitlePath = "Image_Page/TMP_Title";
constexpr std::string_view kTextPath = "Image_Page/TMP_Text";
constexpr std::string_view kRewardPath = "Image_Page/TMP_Reward";
constexpr std::string_view kStayPath = "GameObj_Stay";
constexpr std::string_view kDoublePath = "GameObj_Double";

// An object or component the layout lacks is passed over. The comparison keeps an unchanged text
// from being set again, since Refresh calls this on every frame.
void SetText(engine::GameObject& view, std::string_view path, std::string_view text) {
  engine::GameObject* label = view.Find(path);
  auto* component = label ? label->GetComponent<engine::ui::Text>() : nullptr;
  if (component && component->text() != text) component->SetText(text);
}

void SetShown(engine::GameObject& view, std::string_view path, bool shown) {
  engine::GameObject* part = view.Find(path);
  if (part && part->activeSelf() != shown) part->SetActive(shown);
}

std::string Amount(double amount) {
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%.2f", amount);
  return std::string(text, static_cast<size_t>(std::max(0, length)));
}

std::string RewardLine(const WebAdPageFlow& page) {
  using State = WebAdPageFlow::State;
  // The order of the tests matters: a page waiting for its double has already earned the reward,
  // so DoubleWait must come before rewarded() or the countdown would never show. With a reward of
  // 0.5 and 3.2 seconds left, the last line gives "Reward 0.50 in 4 s".
  if (page.state() == State::Loading) return "";
  if (page.failed()) return "No reward";
  const std::string amount = "Reward " + Amount(page.options().reward);
  if (page.state() == State::DoubleWait)
    return "Double reward in " + std::to_string(page.SecondsToDouble()) + " s";
  if (page.rewarded()) return amount + " earned";
  return amount + " in " + std::to_string(page.SecondsToReward()) + " s";
}

}  // namespace

// One open page. The list holds it by pointer, so its address, which pages() hands out and ViewOf
// compares, stays the same while the list grows or shrinks. Callbacks keep the id instead, since
// the page may be gone when they run.
struct WebAdSdkStandIn::Page {
  uint64_t id = 0;
  WebAdPageFlow flow;
  std::shared_ptr<engine::WebOperation> fetch;
  uint64_t viewId = 0;  // 0 until the layout is loaded and built
};

WebAdSdkStandIn::WebAdSdkStandIn(engine::World& world)
    : world_(world), loading_(std::make_shared<Loading>(Loading{this})) {
  hook_ = world_.AddPhaseHook(engine::FramePhase::LateUpdate, [this] { Frame(); });
  LoadStandInLayout(world_, std::string(kViewAddress), "web-ad SDK: the page view cannot be shown",
                    loading_,
                    [this](const engine::PrefabAsset* layout) { OnLayoutLoaded(layout); });
}

// The views are destroyed before the layout they were made from is released. A null layout_ means
// the load failed or is still running; in the latter case its completion finds the token expired
// and releases the layout itself.
WebAdSdkStandIn::~WebAdSdkStandIn() {
  world_.RemovePhaseHook(hook_);
  for (const std::unique_ptr<Page>& page : pages_) {
    if (page->fetch) page->fetch->Cancel();
    if (engine::GameObject* view = world_.FindById(page->viewId)) world_.Destroy(*view);
  }
  if (engine::AssetLoader* loader = world_.Service<engine::AssetLoader>(); loader && layout_)
    loader->Release(layout_);
}

void WebAdSdkStandIn::openH5UrlFromHolo(const std::string& beanJson,
                                        std::shared_ptr<Zw::ZwTrackListener> listener) {
  std::optional<WebAdPageOptions> options = WebAdPageOptions::FromJson(beanJson);
  if (!options) {
    // The platform library refuses options it cannot read; the page still ends for its caller.
    engine::LogError("web-ad SDK: unreadable page options; no page opens");
    // Posted rather than called here, so that this close also reaches the listener on the callback
    // thread, like the events of a page that opened.
    callbacks_.Post([listener] {
      if (listener) listener->onPageClose(false, false);
    });
    return;
  }
  // Copied now, because the options are moved into the flow below.
  const std::string url = options->webUrl;
  pages_.push_back(std::make_unique<Page>(
      Page{nextId_++, WebAdPageFlow(std::move(*options), EventsFor(std::move(listener))), {}, 0}));
  Page& page = *pages_.back();
  // Started comes before Fetch, since Fetch fails the page at once when there is no web client,
  // and onPageError has to follow onPageStart.
  page.flow.Started();
  Build(page);
  Fetch(page, url, 0);
}

WebAdPageEvents WebAdSdkStandIn::EventsFor(std::shared_ptr<Zw::ZwTrackListener> listener) {
  // Every event reaches the listener from the callback thread, in the order it happened.
  auto post = [this, listener](auto call) {
    // The job shares ownership of the listener, which therefore lives until its last event is
    // delivered, even if the page was removed before.
    callbacks_.Post([listener, call] {
      if (listener) call(*listener);
    });
  };
  using L = Zw::ZwTrackListener;
  WebAdPageEvents events;
  events.onPageClick = [post](int count) { post([count](L& l) { l.onPageClick(count); }); };
  // The strings are copied into the job, because the references may no longer be valid when it
  // runs.
  events.onPageError = [post](const std::string& original, const std::string& error) {
    post([original, error](L& l) { l.onPageError(original, error); });
  };
  events.onPageJump = [post](const std::string& url) { post([url](L& l) { l.onPageJump(url); }); };
  events.onPageStart = [post] { post([](L& l) { l.onPageStart(); }); };
  events.onPageLoad = [post] { post([](L& l) { l.onPageLoad(); }); };
  events.onPageClose = [post](bool isReward, bool isDouble) {
    post([isReward, isDouble](L& l) { l.onPageClose(isReward, isDouble); });
  };
  events.onStayShow = [post] { post([](L& l) { l.onStayShow(); }); };
  events.onStayClick = [post] { post([](L& l) { l.onStayClick(); }); };
  events.onStayDismiss = [post] { post([](L& l) { l.onStayDismiss(); }); };
  events.onDoubleShow = [post] { post([](L& l) { l.onDoubleShow(); }); };
  events.onDoubleGoClick = [post] { post([](L& l) { l.onDoubleGoClick(); }); };
  events.onDoubleGiveUpClick = [post] { post([](L& l) { l.onDoubleGiveUpClick(); }); };
  return events;
}

// Starts one request for the page; Fetched calls it again to follow a redirect, with `jumps`
// counting the redirects followed so far.
void WebAdSdkStandIn::Fetch(Page& page, const std::string& url, int jumps) {
  engine::WebClient* client = world_.Service<engine::WebClient>();
  if (!client) {
    page.flow.Failed(url, "This page could not be loaded: no network.");
    return;
  }
  engine::WebRequest request;
  request.url = url;
  request.timeoutSeconds = kFetchTimeoutSeconds;
  // A fetch cancelled at the end still completes; the token tells it the SDK is gone.
  page.fetch =
      client->Send(std::move(request), [token = std::weak_ptr<Loading>(loading_), id = page.id, url,
                                        jumps](const engine::WebResponse& response) {
        if (const std::shared_ptr<Loading> alive = token.lock())
          alive->sdk->Fetched(id, url, jumps, response);
      });
}

void WebAdSdkStandIn::Fetched(uint64_t id, const std::string& url, int jumps,
                              const engine::WebResponse& response) {
  Page* page = Find(id);
  if (!page) return;
  // The finished operation is dropped first, because following a redirect stores the next one in
  // the same place.
  page->fetch.reset();
  // If kMostJumps were 3, the fetches with 0, 1 and 2 jumps behind them could redirect; a redirect
  // from the one with 3 ends in the last branch as a failure.
  if (!response.redirectUrl.empty() && jumps < kMostJumps) {
    page->flow.Jumped(response.redirectUrl);
    Fetch(*page, response.redirectUrl, jumps + 1);
  } else if (response.result == engine::WebResult::Success && response.redirectUrl.empty()) {
    page->flow.Loaded(ReadPageText(response.body));
  } else {
    // A redirect that is still set here means the limit was reached. The cause goes to the log,
    // while the player gets a general message.
    const std::string why = response.redirectUrl.empty() ? response.error : "too many jumps";
    engine::LogWarning("web-ad SDK: page " + url + " did not load: " + why);
    page->flow.Failed(url, "This page could not be loaded.");
  }
}

void WebAdSdkStandIn::OnLayoutLoaded(const engine::PrefabAsset* layout) {
  layout_ = layout;
  // Pages that opened while the layout was loading are covered now.
  for (const std::unique_ptr<Page>& page : pages_)
    if (!page->viewId) Build(*page);
}

// Called when a page opens and, for pages still without a view, when the layout arrives. Without a
// layout it does nothing: viewId stays 0 and the fetch goes on unseen.
void WebAdSdkStandIn::Build(Page& page) {
  engine::GameObject* view = InstantiateStandInView(world_, layout_, kSortingOrder);
  if (!view) return;
  page.viewId = view->id();
  Bind(page, *view);
  // The page may be past loading by the time its view is made, so the current state is shown at
  // once.
  Refresh(page);
}

void WebAdSdkStandIn::Bind(Page& page, engine::GameObject& view) {
  // Pairs the path of a button with the flow method it triggers, so that all taps share one
  // listener.
  struct Tap {
    std::string_view path;
    void (WebAdPageFlow::*action)();
  };
  static constexpr Tap kTaps[] = {
      {"Image_Page", &WebAdPageFlow::TapPage},
      {kClosePath, &WebAdPageFlow::TapClose},
      {"GameObj_Stay/Image_Dialog/Button_Stay", &WebAdPageFlow::TapStay},
      {"GameObj_Stay/Image_Dialog/Button_Leave", &WebAdPageFlow::TapLeave},
      {"GameObj_Double/Image_Dialog/Button_DoubleGo", &WebAdPageFlow::TapDoubleGo},
      {"GameObj_Double/Image_Dialog/Button_DoubleGiveUp", &WebAdPageFlow::TapDoubleGiveUp},
  };
  for (const Tap& tap : kTaps) {
    engine::GameObject* part = view.Find(tap.path);
    auto* button = part ? part->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) continue;
    // The page is looked up on each tap, so a tap that comes after its page or the whole SDK
    // object is gone does nothing. A tap that does not fit the page's state is ignored by the
    // flow.
    button->AddClickListener(
        [token = std::weak_ptr<Loading>(loading_), id = page.id, action = tap.action] {
          const std::shared_ptr<Loading> alive = token.lock();
          if (Page* target = alive ? alive->sdk->Find(id) : nullptr) (target->flow.*action)();
        });
  }
  // These texts come from the fixed options and are set once; those that follow the page's state
  // are set in Refresh.
  const WebAdPageOptions& o = page.flow.options();
  SetText(view, kBarPath, o.h5Title);
  SetText(view, "GameObj_Stay/Image_Dialog/TMP_StayTitle", o.stayTitle);
  SetText(view, "GameObj_Stay/Image_Dialog/TMP_StayContent", o.stayContent);
  SetText(view, "GameObj_Stay/Image_Dialog/Button_Stay/TMP_StayButton", o.stayBtnContent);
  SetText(view, "GameObj_Double/Image_Dialog/TMP_DoubleTitle", o.doubleTitle);
  SetText(view, "GameObj_Double/Image_Dialog/TMP_DoubleContent", o.doubleContent);
  SetText(view, "GameObj_Double/Image_Dialog/Button_DoubleGo/TMP_DoubleGo", o.doubleGoText);
  SetText(view, "GameObj_Double/Image_Dialog/Button_DoubleGiveUp/TMP_DoubleGiveUp",
          o.doubleGiveUpText);
}

void WebAdSdkStandIn::Frame() {
  // Unscaled time keeps the countdowns running when the game is paused or slowed through its time
  // scale.
  const double seconds = world_.time().unscaledDeltaTime;
  for (const std::unique_ptr<Page>& page : pages_) {
    page->flow.Advance(seconds);
    Refresh(*page);
  }
  // Closed pages are removed here and not where they close, because a close happens inside a call
  // on the page's own flow, such as a tap, and erasing the page there would destroy the flow while
  // it runs.
  const auto closed = [this](const std::unique_ptr<Page>& page) {
    if (page->flow.state() != WebAdPageFlow::State::Closed) return false;
    if (engine::GameObject* view = world_.FindById(page->viewId)) world_.Destroy(*view);
    return true;
  };
  // The predicate also destroys the view; remove_if applies it exactly once per page, so no view
  // is destroyed twice.
  pages_.erase(std::remove_if(pages_.begin(), pages_.end(), closed), pages_.end());
}

void WebAdSdkStandIn::Refresh(const Page& page) const {
  engine::GameObject* view = world_.FindById(page.viewId);
  if (!view) return;
  const WebAdPageFlow& flow = page.flow;
  using State = WebAdPageFlow::State;
  const bool loading = flow.state() == State::Loading;
  // Until the page is loaded its content is empty, so a placeholder and the requested address are
  // shown. After a failure the content holds the message for the player.
  SetText(*view, kTitlePath, loading ? "Loading..." : flow.content().title);
  SetText(*view, kTextPath, loading ? flow.options().webUrl : flow.content().text);
  SetText(*view, kRewardPath, RewardLine(flow));
  // The button and both dialogs are derived from the flow's state each time, so going back from a
  // dialog to the page needs no step of its own to hide it.
  SetShown(*view, kClosePath, flow.closeButtonShown());
  SetShown(*view, kStayPath, flow.state() == State::Stay);
  SetShown(*view, kDoublePath, flow.state() == State::Double);
}

// Null once the page was removed, which is a normal case for a late fetch or tap, so callers have
// to check.
WebAdSdkStandIn::Page* WebAdSdkStandIn::Find(uint64_t id) {
  for (const std::unique_ptr<Page>& page : pages_)
    if (page->id == id) return page.get();
  return nullptr;
}

// The pointers last until the page is removed, which happens in Frame; a page that has just closed
// is still listed until then.
std::vector<const WebAdPageFlow*> WebAdSdkStandIn::pages() const {
  std::vector<const WebAdPageFlow*> open;
  for (const std::unique_ptr<Page>& page : pages_) open.push_back(&page->flow);
  return open;
}

// Compares addresses, so the flow has to be one that pages() returned; a copy finds nothing.
engine::GameObject* WebAdSdkStandIn::ViewOf(const WebAdPageFlow& flow) const {
  for (const std::unique_ptr<Page>& page : pages_)
    if (&page->flow == &flow) return world_.FindById(page->viewId);
  return nullptr;
}

}  // namespace platform
