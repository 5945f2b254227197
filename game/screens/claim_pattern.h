#pragma once

namespace game {

class GGView;

// The claim rules the reward popups share: each popup kind keeps a stored count of the free
// claims it has given, and once that count reaches the configuration's `videoFree` a claim needs
// a rewarded video. While videos are needed the close button appears only some seconds after
// the popup opens, and a video that fails gives the claim back with a short toast.
class ClaimPattern {
 public:
  static constexpr float kCloseButtonDelaySeconds = 3;
  static constexpr float kAdFailToastSeconds = 1;

  // The stored count of free claims used by one popup kind.
  struct FreeCounter {
    int (*get)();
    void (*set)(int);
  };

  // Spends one free claim when fewer than `videoFree` were used: stores the count plus one and
  // answers true (no video needed). Otherwise answers false and stores nothing.
  static bool TakeFreeClaim(const FreeCounter& counter, int videoFree);

  // Shows the "Script/Toast/LoadAdFail" term for kAdFailToastSeconds.
  static void ToastLoadAdFail();
};

}  // namespace game
