/*
 * Opens views from test layouts and checks how their binder finds children by name, by kind and by
 * type, and what it logs when it can't. Opening a view already binds its items, so calling Init
 * again in a test only repeats the first answer. Log captures start before the view opens where
 * binding errors matter, and after it where only the lookups are under test. The last test goes
 * round the views and instantiates prefabs built from JSON text.
 */
#include "game/ui/prefab_binder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ui/view_root.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

class TestRoot : public GGRoot<TestRoot> {};

class PrefabBinderTest : public UiFrameworkTest {
 protected:
  PrefabBinderTest() { root = &world.CreateObject("Layer").AddComponent<TestRoot>(); }

  template <class T>
  T* Open() {
    // The callback writes to this local, so the view has to open before Open returns; the single
    // frame gives the layout time to load. If nothing opens, the result stays null and the
    // expectation fails.
    T* opened = nullptr;
    root->AddView<T>([&opened](T& view) { opened = &view; });
    Frame();
    EXPECT_NE(opened, nullptr);
    return opened;
  }

  TestRoot* root = nullptr;
};

TEST_F(PrefabBinderTest, BoundChildrenAnswerByNameAsTheirKind) {
  // Capturing from before the view opens makes the zero at the end cover binding as well as the
  // lookups.
  engine::ScopedLogCapture log;
  PrefabBinder* binder = Open<TestBoundView>()->Binder();
  ASSERT_NE(binder, nullptr);
  EXPECT_TRUE(binder->Init("TestBoundView")) << "a second Init answers as the first";

  EXPECT_NE(binder->GetObj<engine::ui::Button>("Button_Close"), nullptr);
  EXPECT_NE(binder->GetObj<engine::ui::Toggle>("Toggle_Sound"), nullptr);
  EXPECT_NE(binder->GetObj<engine::ui::Image>("Panel"), nullptr);
  // The name "Self" is bound to the object that carries the binder, so an item need not point at a
  // child.
  EXPECT_EQ(binder->GetObj<engine::GameObject>("Self"), &binder->gameObject());
  engine::GameObject* hint = binder->GetObj<engine::GameObject>("GameObj_Hint");
  ASSERT_NE(hint, nullptr);
  // The child is inactive in the layout, and binding finds it all the same.
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(binder->SetText("TMP_Title", "Level 3")->text(), "Level 3");
  EXPECT_EQ(binder->GetObj<engine::ui::Text>(""), nullptr);
  EXPECT_EQ(binder->GetObj<engine::ui::Text>("Unknown"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "absent names are silent";
}

TEST_F(PrefabBinderTest, EveryButtonListenerAddedByNameRuns) {
  PrefabBinder* binder = Open<TestBoundView>()->Binder();
  int clicks = 0;
  binder->SetButton("Button_Close", [&] { ++clicks; });
  engine::ui::Button* button = binder->SetButton("Button_Close", [&] { clicks += 10; });
  ASSERT_NE(button, nullptr);
  button->InvokeClick();
  // Both listeners run, 1 + 10 = 11; had the second call replaced the first, the count would be
  // 10.
  EXPECT_EQ(clicks, 11);

  bool sound = false;
  binder->SetToggle("Toggle_Sound", [&](bool on) { sound = on; })->SetIsOn(true);
  EXPECT_TRUE(sound);
}

TEST_F(PrefabBinderTest, AChildOfAnotherKindIsNotHandedOut) {
  PrefabBinder* binder = Open<TestBoundView>()->Binder();
  // The capture starts after opening, so the list below holds only what these five calls log.
  engine::ScopedLogCapture log;
  EXPECT_EQ(binder->GetObj<engine::ui::Toggle>("Button_Close"), nullptr);
  EXPECT_EQ(binder->SetToggle("Button_Close", [](bool) {}), nullptr);
  EXPECT_EQ(binder->GetObj<engine::GameObject>("Button_Close"), nullptr);
  EXPECT_EQ(binder->SetText("Toggle_Sound", "x"), nullptr);
  EXPECT_EQ(binder->SetButton("Missing", [] {}), nullptr);

  std::vector<std::string> errors;
  for (const auto& [level, text] : log.messages())
    if (level == engine::LogLevel::Error) errors.push_back(text);
  // A bound name asked for as the wrong kind logs once in GetObj. A setter goes through the same
  // lookup and then adds its own line, so it logs twice. An unbound name is silent in GetObj,
  // which leaves "Missing" with the setter's line alone: 1 + 2 + 1 + 2 + 1 = 7 lines.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "PrefabBinder GetObj name = Button_Close",
                        "PrefabBinder GetObj name = Button_Close",
                        "PrefabSlot SetToggle Error, obj is null: Button_Close",
                        "PrefabBinder GetObj name = Button_Close",
                        "PrefabBinder GetObj name = Toggle_Sound",
                        "PrefabSlot SetText Error, obj is null: Toggle_Sound",
                        "PrefabSlot SetButton Error, obj is null: Missing",
                    }));
}

TEST_F(PrefabBinderTest, BindingNamesTheViewAndEachMissingOrMistypedChild) {
  engine::ScopedLogCapture log;
  PrefabBinder* binder = Open<TestMisboundView>()->Binder();
  ASSERT_NE(binder, nullptr);
  // Init repeats the failed result without binding again: the capture is still running, and each
  // error is listed just once below.
  EXPECT_FALSE(binder->Init("TestMisboundView"));

  std::vector<std::string> errors;
  for (const auto& [level, text] : log.messages())
    if (level == engine::LogLevel::Error) errors.push_back(text);
  // A missing or mistyped child is reported and binding goes on with the next item, but a repeated
  // name ends it. That is why "GameObj_After" answers null further down, while the first
  // "Img_Plain" keeps its binding.
  EXPECT_EQ(
      errors,
      (std::vector<std::string>{
          R"(View "TestMisboundView": child "Button_Gone" (path "Panel/Button_Gone") is missing)",
          R"(View "TestMisboundView": child "Button_Plain" (path "Panel/Plain") is not a Button)",
          R"(View "TestMisboundView": child "Banner" (path "Panel/Plain") is not a Toggle)",
          R"(View "TestMisboundView": name "Img_Plain" is bound twice; the items after it stay unbound)",
      }));
  EXPECT_NE(binder->GetObj<engine::ui::Image>("Img_Plain"), nullptr) << "the first one binds";
  EXPECT_EQ(binder->GetObj<engine::GameObject>("GameObj_After"), nullptr);
}

TEST_F(PrefabBinderTest, AChildDestroyedSinceBindingReadsAsUnbound) {
  PrefabBinder* binder = Open<TestBoundView>()->Binder();
  engine::GameObject* button = binder->FindObject("Button_Close");
  ASSERT_NE(button, nullptr);
  // The object goes after it was bound, so the binder has to notice that its entry is dead. It
  // then answers as for an unbound name, with null and no error, and not as for a wrong kind,
  // which would log.
  world.DestroyImmediate(*button);
  engine::ScopedLogCapture log;
  EXPECT_EQ(binder->GetObj<engine::ui::Button>("Button_Close"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PrefabBinderTest, ChildrenAreFoundByTypeInHierarchyOrderAndByName) {
  PrefabBinder* binder = Open<TestBoundView>()->Binder();
  std::vector<engine::ui::Image*> images;
  binder->FindComponents(images);
  std::vector<std::string> names;
  for (engine::ui::Image* image : images) names.push_back(image->gameObject().name());
  // The order is that of the hierarchy, and "Hint" is listed although it is inactive.
  EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Button_Close", "Toggle_Sound", "Hint"}))
      << "inactive children included";
  EXPECT_EQ(&binder->FindComponent<engine::ui::Toggle>()->gameObject(),
            binder->FindObject("Toggle_Sound"));
  EXPECT_EQ(binder->FindObject("Hint")->name(), "Hint");
  EXPECT_EQ(binder->FindObject("Nowhere"), nullptr);
}

TEST_F(PrefabBinderTest, MalformedItemsFailTheLayout) {
  struct Case {
    const char* items;
    const char* problem;
  };
  // In turn: no path, an empty name, a number where "kind" needs text, and a boolean where
  // "select" needs text. All four give the same message.
  const Case cases[] = {
      {R"({"name": "A"})", "is not {\"name\": text, \"path\": text}"},
      {R"({"name": "", "path": ""})", "is not {\"name\": text, \"path\": text}"},
      {R"({"name": "A", "path": "", "kind": 3})", "is not {\"name\": text, \"path\": text}"},
      {R"({"name": "A", "path": "", "select": true})", "is not {\"name\": text, \"path\": text}"},
  };
  for (const Case& c : cases) {
    const nlohmann::json tree = nlohmann::json::parse(
        std::string(R"({"name": "V", "components": [{"type": "PrefabBinder", "properties": )") +
        R"({"items": [)" + c.items + "]}}]}");
    engine::PrefabAsset prefab;
    std::string error;
    // Reading the tree succeeds, because the items are checked only when the component is created.
    // The failure therefore has to come from InstantiatePrefab, which returns null and fills the
    // error text.
    ASSERT_TRUE(engine::ReadPrefabNode(tree, registry, prefab.root, error)) << error;
    engine::ScopedLogCapture log;
    EXPECT_EQ(engine::InstantiatePrefab(world, registry, prefab, nullptr, error), nullptr)
        << c.items;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace game::testing
