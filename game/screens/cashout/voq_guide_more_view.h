#pragma once

#include "game/ui/view.h"

namespace game {

// Tells the player what a tier still misses: its amount, the selected type's large picture and
// a tip naming the first unmet condition and the gap. "Go" closes it with the cash-out screen
// (back to play), "Later" only this popup.
class VOQGuideMoreView : public GGView {
 public:
  // The tip for a condition kind with `gap` still missing.
  static std::string TipText(int kind, int gap);

  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;
  // `parent` (the cash-out screen) may be null.
  void InitView(GGView* parent, double amount, int kind, int gap);

 private:
  void OnGoClicked();
  void OnLaterClicked();

  // The parent by its root and serial id, so a parent gone in the meantime is not touched.
  ViewRoot* parentRoot_ = nullptr;
  uint32_t parentId_ = 0;
  bool answered_ = false;
};

}  // namespace game
