#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/play/notification.h"
#include "game/ui/view.h"

namespace engine {
class GameObject;
}

namespace game {

class ComboShow;
class CurrencyToast;
class PropButton;

// The bar over the board while the game runs: the level number, the settings button, the cash
// strip, the combo display and the row of prop buttons. The prop buttons are the ones under
// "RecTrans_Image_Props" when the view opens; the row is hidden on level 1. Every level load
// refreshes the bar.
class VOQGameView : public GGView {
 public:
  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;

  // The level text and the prop row for the current level.
  void RefreshLevel();

  const std::vector<PropButton*>& propButtons() const { return propButtons_; }
  ComboShow* combo() const { return combo_; }
  CurrencyToast* currency() const { return currency_; }

 protected:
  void OnDestroy() override;

 private:
  void OnSettingClicked();

  CurrencyToast* currency_ = nullptr;
  ComboShow* combo_ = nullptr;
  engine::GameObject* props_ = nullptr;
  std::vector<PropButton*> propButtons_;
  Notification<>::Token loadLevelToken_ = 0;
};

}  // namespace game
