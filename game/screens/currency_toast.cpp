#include "game/screens/currency_toast.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/text.h"
#include "game/play/currency_manager.h"
#include "game/play/money_format.h"
#include "game/ui/event_center.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_layers.h"
#include "sdk/analytics/analytics.h"

namespace game {

namespace {
constexpr int kCashType = 0;
constexpr std::string_view kCashOutView = "VOQWithdrawView";
}  // namespace

bool CurrencyToast::Register(engine::ComponentRegistry& registry) {
  return registry.Register<CurrencyToast>("CurrencyToast",
                                          [](CurrencyToast&, engine::ComponentProperties&) {});
}

void CurrencyToast::Init() {
  if (listening_) return;
  binder_ = gameObject().GetComponent<PrefabBinder>();
  if (binder_) {
    binder_->Init(gameObject().name());
    amountText_ = binder_->GetObj<engine::ui::Text>("TMP_CurrencyAmount");
    binder_->SetButton("Button_CashOut", [this] { OnCashOutClicked(); });
  }
  RefreshAmount();
  CurrencyManager::SubscribeChanged(
      CurrencyManager::Callback::Bind<&CurrencyToast::RefreshAmount>(this));
  EventCenter::AddListener<&CurrencyToast::FlyCoin>(CoinFlyEvent, this);
  listening_ = true;
}

void CurrencyToast::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  roll_.Kill();
  CurrencyManager::UnsubscribeChanged(
      CurrencyManager::Callback::Bind<&CurrencyToast::RefreshAmount>(this));
  EventCenter::RemoveListener<&CurrencyToast::FlyCoin>(CoinFlyEvent, this);
}

void CurrencyToast::RefreshAmount() {
  if (amountText_) amountText_->SetText(MoneyFormat::GetCashTextWithIcon());
}

void CurrencyToast::FlyCoin(CoinFlyLevel, engine::Vec3, double amount) {
  engine::SharedAudio().PlaySound("getMoney");
  const double total = CurrencyManager::GetAmount(kCashType);
  Roll(total - amount, total);
}

void CurrencyToast::Roll(double from, double to) {
  engine::SharedAudio().PlaySound("numberSpin");
  if (roll_.IsActive()) roll_.Complete();
  engine::TweenSystem* tweens = world().Service<engine::TweenSystem>();
  if (!tweens) return RefreshAmount();
  roll_ = tweens
              ->Value(from, to, kRollSeconds,
                      [this](double value) {
                        if (amountText_)
                          amountText_->SetText(MoneyFormat::FormatWithIcon(value, kCashType));
                      })
              .SetTarget(gameObject())
              .OnComplete([this] { RefreshAmount(); });
}

void CurrencyToast::OnCashOutClicked() {
  VOQ::Analytics::Track("redeem_icon_click");
  engine::SharedAudio().PlaySound("click");
  if (NiceBase* popups = NiceBase::Instance())
    popups->OpenView(std::string(kCashOutView), {}, {}, {});
}

}  // namespace game
