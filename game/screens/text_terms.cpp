/*
 * Expands one macro list twice, first into the accessor functions and then into a constant table
 * that points at them. A term added to the list therefore gets its accessor and its table row
 * together, but the accessor must also be declared in TextTerms with the same scope and name.
 * Nothing here stores translated text: each accessor asks Localization when it is called.
 */
#include "game/screens/text_terms.h"

#include <array>

#include "game/screens/localization.h"

namespace game {

// The one list of the terms: each row is the accessor's scope and name, its key and the number
// of placeholders its text holds. The accessors and the table are both made from it.
#define MATCHVAULT_TEXT_TERMS(TERM)                                                       \
  TERM(GuideMoreView::, Tips0, "Script/GuideMoreView/Tips0", 1)                           \
  TERM(GuideMoreView::, Tips1, "Script/GuideMoreView/Tips1", 1)                           \
  TERM(GuideMoreView::, Tips2, "Script/GuideMoreView/Tips2", 1)                           \
  TERM(GuideMoreView::, Tips3, "Script/GuideMoreView/Tips3", 1)                           \
  TERM(LoadingUI::, LoadingTip1, "Script/LoadingUI/LoadingTip1", 0)                       \
  TERM(LoadingUI::, LoadingTip2, "Script/LoadingUI/LoadingTip2", 0)                       \
  TERM(LoadingUI::, LoadingTip3, "Script/LoadingUI/LoadingTip3", 0)                       \
  TERM(LoadingUI::, LoadingTip4, "Script/LoadingUI/LoadingTip4", 0)                       \
  TERM(LoadingUI::, LoadingTip5, "Script/LoadingUI/LoadingTip5", 0)                       \
  TERM(LoadingUI::, LoadingTip6, "Script/LoadingUI/LoadingTip6", 0)                       \
  TERM(LoadingUI::, LoadingTip7, "Script/LoadingUI/LoadingTip7", 0)                       \
  TERM(LoadingUI::, LoadingTip8, "Script/LoadingUI/LoadingTip8", 0)                       \
  TERM(LoadingUI::, LoadingTip9, "Script/LoadingUI/LoadingTip9", 0)                       \
  TERM(LoadingUI::, LoadingTip10, "Script/LoadingUI/LoadingTip10", 0)                     \
  TERM(Toast::, IncorrectAccountFormat, "Script/Toast/IncorrectAccountFormat", 0)         \
  TERM(Toast::, LoadAdFail, "Script/Toast/LoadAdFail", 0)                                 \
  TERM(Toast::, VerificationCodeError, "Script/Toast/VerificationCodeError", 0)           \
  TERM(Toast::, WithdrawalTaskNotCompleted, "Script/Toast/WithdrawalTaskNotCompleted", 0) \
  TERM(Toast::Prop::, Back, "Script/Toast/Prop/Back", 0)                                  \
  TERM(Toast::Prop::, Remove, "Script/Toast/Prop/Remove", 0)                              \
  TERM(Toast::Prop::, Remove1, "Script/Toast/Prop/Remove1", 0)                            \
  TERM(WithdrawView::Conditon::, Collect, "Script/WithdrawView/Conditon/Collect", 1)      \
  TERM(WithdrawView::Conditon::, Level, "Script/WithdrawView/Conditon/Level", 1)          \
  TERM(WithdrawView::Conditon::, Login, "Script/WithdrawView/Conditon/Login", 1)          \
  TERM(WithdrawView::Conditon::, Watch, "Script/WithdrawView/Conditon/Watch", 1)          \
  TERM(, Combo, "Script/Combo", 1)

// The scope carries its own trailing "::", so the Tips0 row defines
// TextTerms::GuideMoreView::Tips0(). The Combo row leaves the scope empty and defines
// TextTerms::Combo().
#define MATCHVAULT_TERM_ACCESSOR(scope, name, key, placeholders) \
  const std::string& TextTerms::scope name() {                   \
    return Localization::GetTranslation(key);                    \
  }
MATCHVAULT_TEXT_TERMS(MATCHVAULT_TERM_ACCESSOR)
#undef MATCHVAULT_TERM_ACCESSOR

namespace {
// Each row ends in a comma, so the expansions join into one initializer list; the comma after the
// last row is allowed there.
#define MATCHVAULT_TERM_ENTRY(scope, name, key, placeholders) \
  TextTerms::Entry{key, placeholders, &TextTerms::scope name},
// The element type and the length are deduced from the rows, so no count has to be kept in step
// with the list. Since a row holds a function pointer and not a text, the table can be built at
// compile time and still follows the language in use when the accessor is called.
constexpr std::array kTerms = {MATCHVAULT_TEXT_TERMS(MATCHVAULT_TERM_ENTRY)};
#undef MATCHVAULT_TERM_ENTRY
}  // namespace

#undef MATCHVAULT_TEXT_TERMS

std::span<const TextTerms::Entry> TextTerms::All() {
  // The span refers to a constant with static storage, so callers may keep it for as long as the
  // program runs.
  return kTerms;
}

}  // namespace game
