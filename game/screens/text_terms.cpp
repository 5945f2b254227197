#include "game/screens/text_terms.h"

#include "game/screens/localization.h"

namespace game {

namespace {
const std::string& Term(std::string_view key) {
  return Localization::GetTranslation(key);
}
}  // namespace

const std::string& TextTerms::GuideMoreView::Tips0() {
  return Term("Script/GuideMoreView/Tips0");
}
const std::string& TextTerms::GuideMoreView::Tips1() {
  return Term("Script/GuideMoreView/Tips1");
}
const std::string& TextTerms::GuideMoreView::Tips2() {
  return Term("Script/GuideMoreView/Tips2");
}
const std::string& TextTerms::GuideMoreView::Tips3() {
  return Term("Script/GuideMoreView/Tips3");
}

const std::string& TextTerms::LoadingUI::LoadingTip1() {
  return Term("Script/LoadingUI/LoadingTip1");
}
const std::string& TextTerms::LoadingUI::LoadingTip2() {
  return Term("Script/LoadingUI/LoadingTip2");
}
const std::string& TextTerms::LoadingUI::LoadingTip3() {
  return Term("Script/LoadingUI/LoadingTip3");
}
const std::string& TextTerms::LoadingUI::LoadingTip4() {
  return Term("Script/LoadingUI/LoadingTip4");
}
const std::string& TextTerms::LoadingUI::LoadingTip5() {
  return Term("Script/LoadingUI/LoadingTip5");
}
const std::string& TextTerms::LoadingUI::LoadingTip6() {
  return Term("Script/LoadingUI/LoadingTip6");
}
const std::string& TextTerms::LoadingUI::LoadingTip7() {
  return Term("Script/LoadingUI/LoadingTip7");
}
const std::string& TextTerms::LoadingUI::LoadingTip8() {
  return Term("Script/LoadingUI/LoadingTip8");
}
const std::string& TextTerms::LoadingUI::LoadingTip9() {
  return Term("Script/LoadingUI/LoadingTip9");
}
const std::string& TextTerms::LoadingUI::LoadingTip10() {
  return Term("Script/LoadingUI/LoadingTip10");
}

const std::string& TextTerms::Toast::IncorrectAccountFormat() {
  return Term("Script/Toast/IncorrectAccountFormat");
}
const std::string& TextTerms::Toast::LoadAdFail() {
  return Term("Script/Toast/LoadAdFail");
}
const std::string& TextTerms::Toast::VerificationCodeError() {
  return Term("Script/Toast/VerificationCodeError");
}
const std::string& TextTerms::Toast::WithdrawalTaskNotCompleted() {
  return Term("Script/Toast/WithdrawalTaskNotCompleted");
}

const std::string& TextTerms::Toast::Prop::Back() {
  return Term("Script/Toast/Prop/Back");
}
const std::string& TextTerms::Toast::Prop::Remove() {
  return Term("Script/Toast/Prop/Remove");
}
const std::string& TextTerms::Toast::Prop::Remove1() {
  return Term("Script/Toast/Prop/Remove1");
}

const std::string& TextTerms::WithdrawView::Conditon::Collect() {
  return Term("Script/WithdrawView/Conditon/Collect");
}
const std::string& TextTerms::WithdrawView::Conditon::Level() {
  return Term("Script/WithdrawView/Conditon/Level");
}
const std::string& TextTerms::WithdrawView::Conditon::Login() {
  return Term("Script/WithdrawView/Conditon/Login");
}
const std::string& TextTerms::WithdrawView::Conditon::Watch() {
  return Term("Script/WithdrawView/Conditon/Watch");
}

const std::string& TextTerms::Combo() {
  return Term("Script/Combo");
}

}  // namespace game
