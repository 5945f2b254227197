/*
 * Hands one registry to the types of the cash-out flow, so that layouts naming them can be read
 * and built. Views go through RegisterView, plain components through their own static Register.
 * This has to run before the first such layout is read, because reading resolves components
 * through the registry.
 */
#include "game/screens/cashout/cashout_views.h"

#include "game/screens/cashout/account_fill.h"
#include "game/screens/cashout/confirm_account_view.h"
#include "game/screens/cashout/voq_fill_account_view.h"
#include "game/screens/cashout/voq_guide_more_view.h"
#include "game/screens/cashout/voq_verification_code_view.h"
#include "game/screens/cashout/voq_withdraw_view.h"
#include "game/screens/cashout/withdraw_item.h"
#include "game/ui/view_registration.h"

namespace game {

void RegisterCashOutViews(engine::ComponentRegistry& registry) {
  RegisterView<VOQWithdrawView>(registry);
  RegisterView<VOQFillAccountView>(registry);
  RegisterView<ConfirmAccountView>(registry);
  RegisterView<VOQVerificationCodeView>(registry);
  RegisterView<VOQGuideMoreView>(registry);
  WithdrawItem::Register(registry);
  AccountFill::Register(registry);
  FillAccountViewTypeToggle::Register(registry);
}

}  // namespace game
