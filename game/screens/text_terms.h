#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

// The localized texts that code (rather than a view layout) shows, one accessor per term key,
// grouped by the screen that shows them. Each returns the current language's text (see
// Localization::GetTranslation): a missing term shows its key. Texts marked as formats hold
// "{0}" for FormatText.
struct TextTerms {
  // One term code shows: its key, how many "{N}" placeholders its text holds, and its accessor.
  struct Entry {
    std::string_view key;
    int placeholders;
    const std::string& (*text)();
  };
  // Every term of the accessors below, in the order they are declared.
  static std::span<const Entry> All();

  // Tips of the conditions-not-done popup, by condition kind; formats of the missing amount.
  struct GuideMoreView {
    static const std::string& Tips0();  // kind Level
    static const std::string& Tips1();  // kind Collect
    static const std::string& Tips2();  // kind Watch
    static const std::string& Tips3();  // kind Login
  };

  // The loading screen's tips, shown one per cycle in this order.
  struct LoadingUI {
    static const std::string& LoadingTip1();
    static const std::string& LoadingTip2();
    static const std::string& LoadingTip3();
    static const std::string& LoadingTip4();
    static const std::string& LoadingTip5();
    static const std::string& LoadingTip6();
    static const std::string& LoadingTip7();
    static const std::string& LoadingTip8();
    static const std::string& LoadingTip9();
    static const std::string& LoadingTip10();
  };

  struct Toast {
    static const std::string& IncorrectAccountFormat();
    static const std::string& LoadAdFail();
    static const std::string& VerificationCodeError();
    static const std::string& WithdrawalTaskNotCompleted();

    // Why a prop did nothing.
    struct Prop {
      static const std::string& Back();     // the tray is empty
      static const std::string& Remove();   // no set can be completed from the board
      static const std::string& Remove1();  // the tray is empty
    };
  };

  // Descriptions of the cash-out condition rows by kind; formats of the target.
  struct WithdrawView {
    struct Conditon {
      static const std::string& Collect();
      static const std::string& Level();
      static const std::string& Login();
      static const std::string& Watch();
    };
  };

  // The combo display's text; a format of the combo count.
  static const std::string& Combo();
};

}  // namespace game
