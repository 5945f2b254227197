/*
 * Runs the entrance as a cycle: a one-second timer counts until the button may show, showing it
 * stops the timer, and a paid page hides it and arms the next round. Start begins the cycle only
 * when a configuration was read, so the later steps use it without checking. A tap hands the SDK
 * two callbacks, of which the first to arrive for the open page settles it.
 */
#include "game/screens/h5_entrance.h"

#include <utility>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/play/currency_manager.h"
#include "game/play/game_data.h"
#include "game/play/money_format.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/voq_sdk.h"

namespace game {
namespace {

constexpr int kCash = 0;
constexpr float kTickSeconds = 1.0f;
constexpr int kForever = -1;

}  // namespace

H5Entrance::OpenPage H5Entrance::SdkOpenPage() {
  return [](const std::string& scene, float amount, std::function<void()> close,
            std::function<void(bool)> reward) {
    VOQ::VOQSDK::Instance().ShowH5(scene, amount, std::move(close), std::move(reward));
  };
}

bool H5Entrance::Register(engine::ComponentRegistry& registry) {
  return registry.Register<H5Entrance>("H5Entrance", {});
}

bool H5Entrance::shown() const {
  const engine::GameObject* button = gameObject().Find(kButtonPath);
  return button && button->activeSelf();
}

void H5Entrance::Start() {
  // Hidden before the configuration is read, so the early return below leaves no button on screen.
  SetShown(false);
  config_ = VOQ::VOQSDK::Instance().GetObjectConfig<H5EntranceConfig>(kConfigGroup, kConfigKey);
  if (!config_) {
    engine::LogInfo(
        "web-ad entrance: no \"h5Control\" / \"entrance\" configuration; it stays "
        "hidden");
    return;
  }
  engine::LogInfo("H5固定入口开启");
  engine::GameObject* object = gameObject().Find(kButtonPath);
  if (auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr)
    button->AddClickListener([this] { OnEntranceClick(); });
  ArmEntrance();
}

void H5Entrance::OnDestroy() {
  // Ends the lifetime that page callbacks check, so a page finishing later does not touch this
  // object.
  lifetime_.End();
  timer_.reset();
}

void H5Entrance::ArmEntrance() {
  // Drawn once per round and kept, so the amount on the label is the one offered to the page and
  // paid.
  rewardAmount_ = config_->RollEntranceReward();
  engine::GameObject* label = gameObject().Find(kRewardTextPath);
  if (auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr)
    text->SetText(MoneyFormat::FormatWithIcon(rewardAmount_, kCash));
  timer_ = std::make_unique<Timer>(
      kTickSeconds, kForever, [this] { OnEntranceTick(); }, true);
  timer_->StartTimer();
}

void H5Entrance::OnEntranceTick() {
  ++ticks_;
  if (GameData::GetLevel() < config_->beginLevel) return;
  const auto underCap = [this] {
    return GameData::GetTodayH5EntranceClicks() < config_->dailyLimit;
  };
  if (!hasShownOnce_) {
    // With beginSeconds 30 the earliest appearance is the 30th tick. If the level or the cap holds
    // it back then, each later tick tries again.
    if (ticks_ < config_->beginSeconds || !underCap()) return;
    ShowEntrance();
    hasShownOnce_ = true;
    ticks_ = 0;
  }
  if (ticks_ < config_->interval) return;
  if (underCap()) ShowEntrance();
  // Reset even when the cap blocked the button, so later appearances are retried once per
  // interval, not on every tick.
  ticks_ = 0;
}

void H5Entrance::ShowEntrance() {
  VOQ::Analytics::Track("h5ad_show", {"ad_id", std::string(kAdScene)});
  SetShown(true);
  // No counting while the button shows. This may run inside the timer's own callback, which
  // the timer keeps alive until it returns.
  if (timer_) {
    timer_->PauseTimer();
    timer_->StopTimer();
    timer_.reset();
  }
}

void H5Entrance::SetShown(bool shown) {
  if (engine::GameObject* button = gameObject().Find(kButtonPath)) button->SetActive(shown);
}

void H5Entrance::OnEntranceClick() {
  // One page at a time: a second tap while a page is open opens (and pays) nothing more.
  if (pageOpen() || !openPage_) return;
  engine::SharedAudio().PlaySound("click");
  // Counted when the page opens, so a page closed without reward also uses up one of today's taps.
  GameData::SetTodayH5EntranceClicks(GameData::GetTodayH5EntranceClicks() + 1);
  // Set before the page is opened, so a callback that comes back during the call already matches.
  // The number grows with each page, so a late callback from page 1 is ignored while page 2 is
  // open.
  const uint64_t request = openRequest_ = ++lastRequest_;
  // Each end is taken once, for the page it belongs to, and only while the entrance lives.
  const auto ended = [this, alive = lifetime_.watch(), request] {
    // The lifetime is tested first because openRequest_ may be read only while the object exists.
    if (!alive || openRequest_ != request) return false;
    openRequest_ = 0;
    return true;
  };
  openPage_(
      std::string(kAdScene), static_cast<float>(rewardAmount_),
      [this, ended] {
        if (ended()) EndPage(0);
      },
      [this, ended](bool /*isDouble*/) {
        if (ended()) OnEntranceReward();
      });
}

void H5Entrance::OnEntranceReward() {
  // Copied because ArmEntrance below draws a new rewardAmount_, while the payment, the coins and
  // the report need the old one.
  const double amount = rewardAmount_;
  const auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  // Without a rectangle the coins start from the canvas origin.
  const engine::Vec2 centre = rect ? rect->CanvasRect().center() : engine::Vec2{};
  CurrencyManager::AddCurrency(kCash, amount, [amount, centre] {
    EventCenter::TriggerEvent<CoinFlyLevel, engine::Vec3, double>(
        CoinFlyEvent, CoinFlyLevel::Level1, engine::Vec3{centre.x, centre.y, 0}, amount);
  });
  SetShown(false);
  EndPage(amount);
  ArmEntrance();
}

void H5Entrance::EndPage(double paid) const {
  if (onPageEnded) onPageEnded(kAdScene, paid);
}

}  // namespace game
