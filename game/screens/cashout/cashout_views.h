#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the cash-out screens and their parts component types of layout files: VOQWithdrawView
// (opened by that name, from the currency bar's cash-out button), VOQFillAccountView,
// ConfirmAccountView, VOQVerificationCodeView and VOQGuideMoreView, and WithdrawItem with its
// states and condition rows, AccountFill and FillAccountViewTypeToggle.
void RegisterCashOutViews(engine::ComponentRegistry& registry);

}  // namespace game
