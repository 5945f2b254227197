/*
 * Counts free claims through the caller's getter and setter: with `videoFree` 2, stored counts 0
 * and 1 pass and 2 asks for a video.
 */
#include "game/screens/claim_pattern.h"

#include "game/screens/text_terms.h"
#include "game/screens/toast_view.h"

namespace game {

bool ClaimPattern::TakeFreeClaim(const FreeCounter& counter, int videoFree) {
  const int used = counter.get();
  if (used >= videoFree) return false;
  counter.set(used + 1);
  return true;
}

void ClaimPattern::ToastLoadAdFail() {
  VOQToastView::Show(TextTerms::Toast::LoadAdFail(), kAdFailToastSeconds);
}

}  // namespace game
