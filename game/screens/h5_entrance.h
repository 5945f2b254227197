#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/lifetime.h"
#include "engine/scene/component.h"
#include "game/screens/h5_entrance_config.h"
#include "game/ui/timer.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

// The game's fixed entrance to web ads: a button on the in-game bar that appears once the player
// has reached "beginLevel" and played "beginSeconds" counted seconds (then every "interval"
// seconds after a paid page), while today's taps stay below "dailyLimit". It offers an amount
// drawn from the configuration's reward tiers; a tap opens a web-ad page of the scene
// "h5_entrance" through the SDK, and a page that ends with its reward pays the amount once
// (coins fly from the button) and hides the button until its next appearance. A page closed
// without reward leaves the button as it was. While a page is open further taps open nothing;
// a page's end that arrives after the button went pays nothing. Its object holds the button
// "Button_NMEnter" with the amount text "Button_NMEnter/TMP_NMReward". Main thread.
class H5Entrance : public engine::Component {
 public:
  static constexpr std::string_view kAdScene = "h5_entrance";
  static constexpr std::string_view kButtonPath = "Button_NMEnter";
  static constexpr std::string_view kRewardTextPath = "Button_NMEnter/TMP_NMReward";
  static constexpr std::string_view kConfigGroup = "h5Control";
  static constexpr std::string_view kConfigKey = "entrance";

  // Opens a web-ad page of `scene` offering `amount`: reward(isDouble) when it paid, close()
  // otherwise. The SDK's by default.
  using OpenPage =
      std::function<void(const std::string& scene, float amount, std::function<void()> close,
                         std::function<void(bool isDouble)> reward)>;
  static OpenPage SdkOpenPage();

  // Told at each page's end with the amount paid (0 for a page closed without reward); for the
  // scripted runs' report.
  static inline std::function<void(std::string_view scene, double paid)> onPageEnded;

  // Registers "H5Entrance" for layout files.
  static bool Register(engine::ComponentRegistry& registry);

  void SetOpenPage(OpenPage openPage) { openPage_ = std::move(openPage); }

  bool shown() const;
  bool pageOpen() const { return openRequest_ != 0; }
  double rewardAmount() const { return rewardAmount_; }
  int ticks() const { return ticks_; }
  // Whether the counting timer runs (it does not while the button shows).
  bool counting() const { return timer_ != nullptr; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ArmEntrance();
  void OnEntranceTick();
  void ShowEntrance();
  void SetShown(bool shown);
  void OnEntranceClick();
  void OnEntranceReward();
  void EndPage(double paid) const;

  std::optional<H5EntranceConfig> config_;
  std::unique_ptr<Timer> timer_;
  bool hasShownOnce_ = false;
  int ticks_ = 0;
  double rewardAmount_ = 0;
  // The open page's request, 0 when none is open; a page's end is taken only for it.
  uint64_t openRequest_ = 0;
  uint64_t lastRequest_ = 0;
  OpenPage openPage_ = SdkOpenPage();
  engine::Lifetime lifetime_;
};

}  // namespace game
