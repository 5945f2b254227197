#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "game/play/notification.h"
#include "game/ui/game_events.h"

namespace engine {
class Animator;
class ComponentRegistry;
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PrefabBinder;

// The cash strip of the in-game bar: the cash balance with the currency icon, the progress
// toward the next cash-out tier (a fill and "cash/target"), and the cash-out button, which
// breathes once the bar is full. Where paid cash lands: on CoinFlyEvent a handful of coins
// (clones of `coinTemplate`, pooled) fly from the given canvas point to the cash text; on their
// arrival the strip is punched, a money effect plays and the number rolls up to the balance.
//
// The fly and the roll only show what the currency store holds: a roll ends at the store's
// balance, and a roll still running when the next begins is completed first. Other changes of
// the balance (a payout) show when the store announces them. At the level of the first
// cash-out guide it lays that guide over its button, once.
//
// Its object carries a binder of "TMP_CurrencyAmount", "TMP_Progress", "Button_CashOut",
// "Image_Fill", "GameObj_Currency", "Animator_Button_CashOut", "RecTrans_Image_TopBg" and
// "ParticleSystem_money_1" to "_3".
class CurrencyToast : public engine::Component {
 public:
  static constexpr float kRollSeconds = 1.0f;
  static constexpr std::string_view kBreatheKey = "CashBtnBreathe";
  static constexpr std::string_view kCashOutView = "VOQWithdrawView";

  // The coin object cloned for the fly ("coinTemplate", a reference; kept inactive).
  engine::GameObject* coinTemplate = nullptr;

  // Registers "CurrencyToast" for layout files.
  static bool Register(engine::ComponentRegistry& registry);

  // Binds, shows the balance and starts listening; once, by the in-game bar.
  void Init();
  // The exact balance, with the icon, and the progress.
  void RefreshAmount();
  // The fill, text and button look of the first tier neither cashed out nor acknowledged whose
  // conditions ask for collected cash; unchanged when there is none.
  void UpdateProgress();
  // CoinFlyEvent: a reward of `amount` has been paid.
  void FlyCoin(CoinFlyLevel level, engine::Vec3 start, double amount);
  // Rolls the shown amount from `from` to `to`, completing a roll still running first.
  void Roll(double from, double to);
  // Two short punches of the strip's background.
  void ScaleBroad();
  void PlayMoneyParticle(CoinFlyLevel level);
  // After a level load: the first cash-out guide over the button, at its level, once per
  // install (counted once it has shown).
  void CheckGuideWithdraw();

  int curShowId() const { return curShowId_; }
  float fillAmount() const;
  // Coin clones made so far (in flight or waiting in the pool).
  size_t coinClones() const { return coinClones_; }

 protected:
  void OnDestroy() override;
  void Update() override;

 private:
  void OnCashOutClicked();
  engine::GameObject* TakeCoin();
  void ReturnCoin(engine::GameObject& coin);
  engine::Vec3 CashTextPoint() const;
  void SetBreathing(bool breathing);
  // The coins of a reward of `amount` have arrived: punch, effect, sound and the roll.
  void Arrive(CoinFlyLevel level, double amount);
  // The call a flight makes on its arrival.
  std::function<void()> ArrivalCall(CoinFlyLevel level, double amount);

  PrefabBinder* binder_ = nullptr;
  engine::ui::Text* amountText_ = nullptr;
  engine::ui::Text* progressText_ = nullptr;
  engine::ui::Image* fill_ = nullptr;
  engine::Animator* buttonAnimator_ = nullptr;
  engine::ui::RectTransform* topBg_ = nullptr;
  engine::ui::RectTransform* cashOutButton_ = nullptr;
  std::vector<engine::GameObject*> coinPool_;
  size_t coinClones_ = 0;
  // What the flights in the air pay on arrival. A flight's arrival call carries only its slot,
  // small enough to be kept without a heap allocation; a flight beyond the slots carries its
  // payment itself.
  struct Arrival {
    CoinFlyLevel level;
    double amount;
  };
  std::array<std::optional<Arrival>, 8> arrivals_;
  int curShowId_ = 0;
  bool breathing_ = false;
  bool guideRequested_ = false;
  // The guide's level is loaded but another screen covers the bar: asked again each frame.
  bool guideWaiting_ = false;
  engine::Tween roll_;
  engine::Sequence punch_;
  Notification<>::Token loadLevelToken_ = 0;
  bool listening_ = false;
};

}  // namespace game
