/*
 * Opens the play screens from their shipped layouts and checks what the layouts must supply: the
 * named children, translated labels and a log without binding complaints. The first test walks a
 * table of screens with the same checks for each, after applying the net configuration that the
 * fixture's destructor resets. The second looks inside the in-game bar, at its prop buttons, combo
 * and currency parts. Both start capturing the log before a view opens, because the binder reports
 * problems there while the layout loads and its parts start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/screens/combo_show.h"
#include "game/screens/currency_toast.h"
#include "game/screens/cut_scenes_view.h"
#include "game/screens/game_view.h"
#include "game/screens/loading_view.h"
#include "game/screens/main_view.h"
#include "game/screens/prop_button.h"
#include "game/screens/toast_view.h"
#include "play_screens_fixture.h"
#include "tests/sdk/net/net_config_fixture.h"

namespace game::testing {
namespace {

using engine::LogLevel;

class PlayScreensLayoutTest : public PlayScreensTest {
 protected:
  // Every text of a tree: none may still show a label's term key.
  static std::vector<std::string> TermKeysShown(const engine::GameObject& root) {
    std::vector<engine::ui::Text*> texts;
    root.GetComponentsInChildren(texts, true);
    std::vector<std::string> keys;
    // A text counts as untranslated by its prefix alone: "Screen/Title" would be returned, "Level
    // 2" would not. An empty result therefore means that no label still shows such a key.
    for (const engine::ui::Text* text : texts)
      if (text->text().starts_with("Screen/") || text->text().starts_with("Script/"))
        keys.push_back(text->text());
    return keys;
  }
};

// Each screen opens from its shipped layout on the layer it lives on, binds every child its code
// names (the binder logs each one missing or of the wrong kind), and shows its labels translated.
TEST_F(PlayScreensLayoutTest, EveryScreenOpensFromItsLayoutWithEveryChildBound) {
  // The in-game bar's web-ad entrance reads its configuration as it starts.
  ASSERT_TRUE(VOQ::NetConfigMgr::ApplyNetConfig(VOQ::testing::Packed(
      R"({"moduleConfigs": [{"name": "h5Control", "extraJson": {"entrance": {"reward": [{"total": -1, "reward": 0.1}]}}}]})")));
  // The views have different types, so each row wraps its own Open<T> call in a function that
  // returns the common GGView pointer. An empty children list means that the row has no names to
  // look up.
  struct Case {
    const char* view;
    std::function<GGView*()> open;
    std::vector<std::string> children;
  };
  const std::vector<Case> cases = {
      {"VOQLoadingView",
       [this] { return Open<VOQLoadingView>(layers->game); },
       {"Image_Fill", "TMP_LoadingTips"}},
      {"VOQMainView", [this] { return Open<VOQMainView>(layers->game); }, {"Button_Play"}},
      {"VOQGameView",
       [this] { return Open<VOQGameView>(layers->game); },
       {"Button_Setting", "CurrencyToast_Currency", "ComboShow_Combo", "RecTrans_Image_Props",
        "TMP_Level"}},
      {"VOQCutScenesView", [this] { return Open<VOQCutScenesView>(layers->toasts); }, {}},
      {"VOQToastView", [this] { return Open<VOQToastView>(layers->toasts); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    // A new capture for each row keeps one screen's messages out of the next screen's counts.
    engine::ScopedLogCapture log;
    GGView* view = c.open();
    ASSERT_NE(view, nullptr);
    Frame();  // parts bind when they start
    EXPECT_EQ(view->AddressName(), c.view);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << Joined(log);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << Joined(log);
    EXPECT_TRUE(TermKeysShown(view->Context()).empty());
    const auto* binder = view->Context().GetComponent<PrefabBinder>();
    // Rows without children leave before the binder is required, so a view whose layout has no
    // binder still passes.
    if (c.children.empty()) continue;
    ASSERT_NE(binder, nullptr);
    for (const std::string& name : c.children) EXPECT_TRUE(IsBound(*binder, name)) << name;
  }
}

TEST_F(PlayScreensLayoutTest, TheInGameBarHoldsItsPartsAndThreePropButtonsInOrder) {
  engine::ScopedLogCapture log;
  VOQGameView* bar = Open<VOQGameView>(layers->game);
  ASSERT_NE(bar, nullptr);
  Frame();
  EXPECT_NE(bar->currency(), nullptr);
  EXPECT_NE(bar->combo(), nullptr);
  // This has to be fatal, since the lines below index the buttons 0 to 2.
  ASSERT_EQ(bar->propButtons().size(), 3u);
  // The order matters as well as the set: each position must carry its own prop type.
  EXPECT_EQ(bar->propButtons()[0]->propType, PropType::Back);
  EXPECT_EQ(bar->propButtons()[1]->propType, PropType::Remove);
  EXPECT_EQ(bar->propButtons()[2]->propType, PropType::Shuffle);
  for (PropButton* button : bar->propButtons())
    for (const char* name : {"Btn", "TMP_Count", "GameObj_Image_Count", "GameObj_Image_Ad"})
      EXPECT_TRUE(IsBound(*button->gameObject().GetComponent<PrefabBinder>(), name)) << name;
  for (const char* name : {"TMP_Combo", "TMP_ComboProgress", "Image_ComboProgress"})
    EXPECT_NE(Child<engine::Component>(*bar->combo(), name), nullptr) << name;
  EXPECT_NE(bar->combo()->obj, nullptr);
  EXPECT_EQ(bar->combo()->colors.size(), 5u);
  for (const char* name : {"TMP_CurrencyAmount", "Button_CashOut"})
    EXPECT_NE(Child<engine::Component>(*bar->currency(), name), nullptr) << name;
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << Joined(log);
  // The currency icon comes before the amount.
  EXPECT_EQ(Child<engine::ui::Text>(*bar->currency(), "TMP_CurrencyAmount")->text(), "<sprite=0>0");
}

}  // namespace
}  // namespace game::testing
