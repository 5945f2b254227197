/*
 * Keeps the cash strip in step with the currency store and animates paid cash into it. Init finds
 * the parts and subscribes; after that store changes lead to RefreshAmount and UpdateProgress,
 * coin events to FlyCoin, and completed level loads to the guide check. A payment travels from
 * FlyCoin through the call made by ArrivalCall to Arrive and then Roll, which ends by showing the
 * store's balance again. Without a tween service the same path runs at once, with no flight and no
 * rolling number. The tiers acknowledged by a tap are kept in the preferences and decide which
 * tier the bar shows next.
 */
#include "game/screens/currency_toast.h"

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/haptics/haptic_player.h"
#include "engine/particles/particle_system.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/play/currency_manager.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/play/money_format.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/screens/guide/guide_presenter.h"
#include "game/ui/event_center.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_layers.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/encrypted_prefs.h"

namespace game {

namespace {

constexpr int kCashType = 0;
// Canvas pixels per world unit: the coins scatter up to one unit around their start.
constexpr float kPixelsPerUnit = 100;
constexpr float kScatterSeconds = 0.15f;
constexpr float kTiltSeconds = 0.3f;
constexpr float kTiltDegrees = 10;
constexpr float kFlySeconds = 0.6f;
constexpr float kPunchSeconds = 0.2f;
constexpr float kPunch = 0.05f;
constexpr std::string_view kBreathe = "breathe";
constexpr std::string_view kStop = "stop";
// The finger of the first cash-out guide points up at the button from below.
constexpr engine::Vec3 kGuideFingerOffset{0, -50, 0};

// The tiers whose full bar the player acknowledged by tapping the cash-out button, by id text.
using Acknowledged = std::map<std::string, int>;

// Falls back to an empty map, so before the first acknowledgement no tier is passed over on this
// ground.
Acknowledged LoadAcknowledged() {
  return VOQ::EncryptedPrefs::GetObject<Acknowledged>(CurrencyToast::kBreatheKey, {});
}

}  // namespace

bool CurrencyToast::Register(engine::ComponentRegistry& registry) {
  return registry.Register<CurrencyToast>(
      "CurrencyToast", [](CurrencyToast& toast, engine::ComponentProperties& p) {
        p.ReadReference("coinTemplate", [&toast](engine::GameObject& target) -> std::string {
          toast.coinTemplate = &target;
          return {};
        });
      });
}

void CurrencyToast::Init() {
  // A repeated call stops here, before it could subscribe the same handlers a second time.
  if (listening_) return;
  binder_ = gameObject().GetComponent<PrefabBinder>();
  if (binder_) {
    binder_->Init(gameObject().name());
    amountText_ = binder_->GetObj<engine::ui::Text>("TMP_CurrencyAmount");
    progressText_ = binder_->GetObj<engine::ui::Text>("TMP_Progress");
    fill_ = binder_->GetObj<engine::ui::Image>("Image_Fill");
    buttonAnimator_ = binder_->GetObj<engine::Animator>("Animator_Button_CashOut");
    topBg_ = binder_->GetObj<engine::ui::RectTransform>("RecTrans_Image_TopBg");
    binder_->GetObj<engine::GameObject>("GameObj_Currency");
    if (engine::ui::Button* button =
            binder_->SetButton("Button_CashOut", [this] { OnCashOutClicked(); }))
      cashOutButton_ = button->gameObject().GetComponent<engine::ui::RectTransform>();
  }
  coinPool_.clear();
  RefreshAmount();
  CurrencyManager::SubscribeChanged(
      CurrencyManager::Callback::Bind<&CurrencyToast::RefreshAmount>(this));
  EventCenter::AddListener<&CurrencyToast::FlyCoin>(CoinFlyEvent, this);
  loadLevelToken_ = GameScene::LoadLevelCompletedEvent.Add([this] { CheckGuideWithdraw(); });
  listening_ = true;
}

void CurrencyToast::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  // The roll's callbacks capture `this`, so it must not outlive the component.
  roll_.Kill();
  punch_.Kill();
  CurrencyManager::UnsubscribeChanged(
      CurrencyManager::Callback::Bind<&CurrencyToast::RefreshAmount>(this));
  EventCenter::RemoveListener<&CurrencyToast::FlyCoin>(CoinFlyEvent, this);
  GameScene::LoadLevelCompletedEvent.Remove(loadLevelToken_);
}

void CurrencyToast::RefreshAmount() {
  if (amountText_) amountText_->SetText(MoneyFormat::GetCashTextWithIcon());
  UpdateProgress();
}

float CurrencyToast::fillAmount() const {
  return fill_ ? fill_->fillAmount() : 0;
}

// Walks the tiers in the configuration's order and returns at the first one that qualifies, so the
// order of the list decides which target is shown.
void CurrencyToast::UpdateProgress() {
  const std::shared_ptr<WithdrawManager> cashOut = WithdrawManager::Instance();
  const std::optional<WithdrawConfig>& config = cashOut->config();
  if (!config) return;
  const Acknowledged acknowledged = LoadAcknowledged();
  for (const WithdrawTier& tier : config->withdrawList) {
    if (cashOut->StateOf(tier.id) == WithdrawState::Compelete ||
        acknowledged.contains(std::to_string(tier.id)))
      continue;
    const std::optional<int> target = tier.TargetOf(ConditionKind::Collect);
    // A tier without a collect condition has no cash target to draw, so the search goes on to the
    // next one.
    if (!target) continue;
    const double cash = MoneyFormat::GetCashAmount();
    // Cash 30 against a target of 50 gives 0.6. A target of 0 or less counts as full, which also
    // avoids the division.
    const double fill = *target > 0 ? cash / *target : 1;
    if (fill_) fill_->SetFillAmount(static_cast<float>(fill));
    if (progressText_)
      progressText_->SetText(MoneyFormat::GetCashText() + "/" + std::to_string(*target));
    SetBreathing(fill >= 1);
    // Remembered for OnCashOutClicked, which acknowledges the tier shown here.
    curShowId_ = tier.id;
    return;
  }
}

void CurrencyToast::SetBreathing(bool breathing) {
  // The animator keeps a trigger no transition of its state takes, so only changes are sent.
  if (breathing == breathing_) return;
  breathing_ = breathing;
  if (buttonAnimator_) buttonAnimator_->SetTrigger(breathing ? kBreathe : kStop);
}

void CurrencyToast::OnCashOutClicked() {
  VOQ::Analytics::Track("redeem_icon_click");
  engine::SharedAudio().PlaySound("click");
  // Only a full bar is acknowledged; a tap before that opens the cash-out view and leaves the tier
  // in place.
  if (fillAmount() >= 1) {
    Acknowledged acknowledged = LoadAcknowledged();
    // Only the key counts, since UpdateProgress tests with `contains`; the 0 is not read.
    acknowledged[std::to_string(curShowId_)] = 0;
    VOQ::EncryptedPrefs::SetObject(kBreatheKey, acknowledged);
  }
  // Has to follow the store above: UpdateProgress loads the acknowledged tiers from the
  // preferences, and run earlier it would settle on the same tier again.
  UpdateProgress();
  if (NiceBase* popups = NiceBase::Instance())
    popups->OpenView(std::string(kCashOutView), {}, {}, {});
}

// Reuses the coin returned last and builds a new one only when the pool is empty. Answers null
// when the toast layer, the template, or the template's image or rect is missing, and FlyCoin then
// adds no more coins.
engine::GameObject* CurrencyToast::TakeCoin() {
  if (!coinPool_.empty()) {
    engine::GameObject* coin = coinPool_.back();
    coinPool_.pop_back();
    return coin;
  }
  ToastBase* toasts = ToastBase::Instance();
  const auto* image = coinTemplate ? coinTemplate->GetComponent<engine::ui::Image>() : nullptr;
  const auto* rect =
      coinTemplate ? coinTemplate->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!toasts || !image || !rect) return nullptr;
  // A copy of the template's look, placed by canvas pixels on the toast layer.
  engine::GameObject& coin = world().CreateObject(coinTemplate->name(), &toasts->gameObject());
  auto& coinRect = coin.AddComponent<engine::ui::RectTransform>();
  coinRect.SetAnchors({0, 0}, {0, 0});
  coinRect.SetPivot({0.5f, 0.5f});
  coinRect.SetSizeDelta(rect->sizeDelta());
  auto& coinImage = coin.AddComponent<engine::ui::Image>();
  if (image->sprite()) coinImage.SetSprite(*image->sprite());
  coinImage.SetColor(image->color());
  // Coins pass over the interface and must not catch taps meant for the buttons beneath them.
  coinImage.SetRaycastTarget(false);
  ++coinClones_;
  return &coin;
}

// Runs at the end of a coin's path, so the pool holds only coins that have landed and TakeCoin
// cannot hand out one still in flight.
void CurrencyToast::ReturnCoin(engine::GameObject& coin) {
  coin.SetActive(false);
  coinPool_.push_back(&coin);
}

// The centre of the amount text in canvas coordinates, the space the coins move in. Without the
// text or its rect it answers a default point.
engine::Vec3 CurrencyToast::CashTextPoint() const {
  const auto* rect =
      amountText_ ? amountText_->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) return {};
  const engine::Vec2 centre = rect->CanvasRect().center();
  return {centre.x, centre.y, 0};
}

void CurrencyToast::Arrive(CoinFlyLevel level, double amount) {
  const double total = CurrencyManager::GetAmount(kCashType);
  engine::SharedAudio().PlaySound("getMoney");
  engine::SharedHaptics().Play(engine::HapticImpact::Light);
  ScaleBroad();
  PlayMoneyParticle(level);
  // The store already holds the payment, so the roll starts below the balance: with 120 stored and
  // 20 paid, the number runs from 100 to 120.
  Roll(total - amount, total);
}

// Parks the payment in the first free slot and returns a call that collects it. Such a call is
// good for one run, because it empties its slot.
std::function<void()> CurrencyToast::ArrivalCall(CoinFlyLevel level, double amount) {
  for (size_t slot = 0; slot < arrivals_.size(); ++slot) {
    if (arrivals_[slot]) continue;
    arrivals_[slot] = Arrival{level, amount};
    return [this, slot] {
      // Copied out before the reset destroys it; the slot is free for another flight by the time
      // Arrive runs.
      const Arrival arrival = *arrivals_[slot];
      arrivals_[slot].reset();
      Arrive(arrival.level, arrival.amount);
    };
  }
  return [this, level, amount] { Arrive(level, amount); };
}

void CurrencyToast::FlyCoin(CoinFlyLevel level, engine::Vec3 start, double amount) {
  engine::TweenSystem* tweens = world().Service<engine::TweenSystem>();
  // With no tweens the payment lands immediately, so the sound, the effect and the new amount
  // still come.
  if (!tweens) return Arrive(level, amount);

  engine::Random& random = engine::SharedRandom();
  // Each step of the level's value adds three coins to the random base.
  const int count = random.Range(2, 5) + 3 * static_cast<int>(level);
  // Taken once before the loop, so all coins of this flight head for the same point.
  const engine::Vec3 target = CashTextPoint();
  engine::Sequence flight = tweens->NewSequence().SetTarget(gameObject());
  for (int i = 0; i < count; ++i) {
    engine::GameObject* coin = TakeCoin();
    // Ends the loop only: the coins already joined still fly, and the arrival call is still
    // attached below.
    if (!coin) break;
    coin->SetActive(true);
    // A pooled coin still has the position and tilt of its last flight, so both are set anew.
    coin->SetLocalPosition(start);
    coin->SetLocalEulerAngles({0, 0, 0});
    const engine::Vec3 scatter{random.Range(-1.0f, 1.0f) * kPixelsPerUnit,
                               random.Range(-1.0f, 1.0f) * kPixelsPerUnit, 0};
    const float tilt = random.Range(-kTiltDegrees, kTiltDegrees);
    // Tilt and scatter start together, and the appended move waits for the longer of them: 0.3
    // seconds of tilt plus 0.6 of flight land a coin after 0.9 seconds. Only then does it go back
    // to the pool.
    engine::Sequence path = tweens->NewSequence()
                                .Join(tweens->LocalRotate(*coin, {0, 0, tilt}, kTiltSeconds))
                                .Join(tweens->LocalMove(*coin, start + scatter, kScatterSeconds)
                                          .SetEase(engine::Ease::OutQuint))
                                .Append(tweens->LocalMove(*coin, target, kFlySeconds))
                                .AppendCallback([this, coin] { ReturnCoin(*coin); });
    // Joined paths run side by side, so the whole handful arrives together and pays once.
    flight.Join(path);
  }
  flight.OnComplete(ArrivalCall(level, amount));
}

void CurrencyToast::ScaleBroad() {
  engine::TweenSystem* tweens = world().Service<engine::TweenSystem>();
  if (!tweens || !topBg_) return;
  // Finish an earlier punch first, so that rewards in quick succession do not punch the same scale
  // together.
  punch_.Complete();
  engine::GameObject& strip = topBg_->gameObject();
  punch_ = tweens->NewSequence()
               .Append(tweens->PunchScale(strip, {kPunch, kPunch, 0}, kPunchSeconds, 1, 0.1f))
               .Append(tweens->PunchScale(strip, {kPunch, kPunch, 0}, kPunchSeconds, 1, 0.1f));
}

void CurrencyToast::PlayMoneyParticle(CoinFlyLevel level) {
  if (!binder_) return;
  const char* name = nullptr;
  switch (level) {
    case CoinFlyLevel::Level1:
      name = "ParticleSystem_money_1";
      break;
    case CoinFlyLevel::Level2:
      name = "ParticleSystem_money_2";
      break;
    case CoinFlyLevel::Level3:
      name = "ParticleSystem_money_3";
      break;
  }
  // A level outside the three cases plays nothing.
  if (!name) return;
  if (auto* particles = binder_->GetObj<engine::ParticleSystem>(name)) particles->Play(true);
}

void CurrencyToast::Roll(double from, double to) {
  engine::SharedAudio().PlaySound("numberSpin");
  // Completing the old roll runs its completion, which writes the store's balance, before the new
  // roll begins to write the same text.
  if (roll_.IsActive()) roll_.Complete();
  engine::TweenSystem* tweens = world().Service<engine::TweenSystem>();
  if (!tweens) return RefreshAmount();
  // The steps show interpolated values, while the completion reads the store again, so a balance
  // that changed during the roll still ends up shown correctly.
  roll_ = tweens
              ->Value(from, to, kRollSeconds,
                      [this](double value) {
                        if (amountText_)
                          amountText_->SetText(MoneyFormat::FormatWithIcon(value, kCashType));
                      })
              .SetTarget(gameObject())
              .OnComplete([this] { RefreshAmount(); });
}

void CurrencyToast::Update() {
  if (guideWaiting_) CheckGuideWithdraw();
}

void CurrencyToast::CheckGuideWithdraw() {
  // Cleared first, so that the returns below also end the asking from Update; only a covering
  // screen sets it again.
  guideWaiting_ = false;
  const std::optional<WithdrawConfig>& config = WithdrawManager::Instance()->config();
  // `guideRequested_` blocks a repeat within this component's life, and the stored flag, true
  // while the guide is still to be seen, blocks it in later runs.
  if (guideRequested_ || !config || GameData::GetLevel() != config->guideLevel ||
      !GameData::GetGuideWithdraw())
    return;
  GameBase* gameLayer = GameBase::Instance();
  auto* layerRect =
      gameLayer ? gameLayer->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!layerRect || !cashOutButton_) return;
  // Over a screen that covers the bar (the main screen, on a start at the guide's level) no tap
  // through the hole could reach the button: the guide waits until the bar's screen is on top.
  const std::vector<GGView*> views = gameLayer->OpenViews();
  if (!views.empty()) {
    // Climbs from the strip through its parents until it meets the top view's object. Running out
    // of parents means the strip lies outside that view, so the guide has to wait.
    const engine::GameObject* above = &gameObject();
    while (above && above != &views.back()->Context()) above = above->parent();
    guideWaiting_ = above == nullptr;
    if (guideWaiting_) return;
  }
  GuideRequest request;
  request.shape = GuideShape::Rect;
  request.showFinger = true;
  request.showMask = true;
  request.fingerOffset = kGuideFingerOffset;
  request.clickKind = GuideClickKind::ButtonClick;
  // Set before the guide is asked for, so that another level load does not lay a second one over
  // the button.
  guideRequested_ = true;
  // Marked as seen once it is on screen: a guide that could not show comes again.
  GuidePresenter::ShowGuide(*layerRect, *cashOutButton_, std::move(request), [] {
    GameData::SetGuideWithdraw(false);
    VOQ::Analytics::Track("guide_redeem_click");
  });
}

}  // namespace game
