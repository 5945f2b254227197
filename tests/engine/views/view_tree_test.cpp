/*
 * Builds object trees from JSON written in the tests and checks that references between components
 * resolve and that bad input is refused with an exact message. Build() first reads the JSON into a
 * prefab against the component registry, then instantiates it; a failure in either step gives a
 * null root and fills `error`. The message tests are tables of cases, where the expected text is
 * put together from the asset, the object's path, the component type and the problem.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/instantiate.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "view_fixture.h"

namespace engine::testing {
namespace {

// Builds a tree written in place, as if loaded from "views/test.json" at address "TestView".
class ViewTreeTest : public ViewTest {
 protected:
  // Tests call this repeatedly on the one `prefab` member, so the root is reset first and no nodes
  // of an earlier case are left in it. The JSON itself must be well formed: parse() throws on a
  // syntax error instead of filling `error`.
  GameObject* Build(const std::string& json, std::string& error) {
    prefab.address = "TestView";
    prefab.path = "views/test.json";
    prefab.root = {};
    if (!ReadPrefabNode(nlohmann::json::parse(json), registry, prefab.root, error)) return nullptr;
    return InstantiatePrefab(world, registry, prefab, nullptr, error);
  }

  PrefabAsset prefab;
};

// A canvas with a toggle group and a toggle whose properties are `toggle`.
std::string ToggleTree(const std::string& toggle) {
  // `toggle` is pasted in as it stands, so it must be a complete JSON object, braces included.
  // Group and Label are there as targets: one has a ToggleGroup but no Graphic, the other has no
  // ToggleGroup.
  return R"({"name": "Root", "components": [{"type": "Canvas"}], "children": [
      {"name": "Group", "components": [{"type": "ToggleGroup"}]},
      {"name": "Label", "components": [{"type": "Text", "properties": {"text": "hi"}}]},
      {"name": "Toggle_A", "components": [{"type": "Image"},
        {"type": "Toggle", "properties": )" +
         toggle + "}]}]}";
}

// A "ref" is a path below the root that leaves out the root's own name: "Toggle_A/Check" means the
// object Root/Toggle_A/Check.
TEST_F(ViewTreeTest, ReferencesResolveOnceTheWholeTreeIsBuilt) {
  std::string error;
  // The toggle names the group, built before it, and its check graphic, built after it.
  GameObject* root = Build(R"({"name": "Root", "children": [
      {"name": "Group", "components": [{"type": "ToggleGroup"}]},
      {"name": "Toggle_A", "components": [{"type": "Image"}, {"type": "Toggle", "properties":
        {"isOn": true, "group": {"ref": "Group"}, "graphic": {"ref": "Toggle_A/Check"}}}],
       "children": [{"name": "Check", "components": [{"type": "Image"}]}]}]})",
                           error);
  ASSERT_NE(root, nullptr) << error;
  auto* toggle = root->Find("Toggle_A")->GetComponent<ui::Toggle>();
  EXPECT_EQ(toggle->group(), root->Find("Group")->GetComponent<ui::ToggleGroup>());
  EXPECT_TRUE(root->Find("Toggle_A/Check")->GetComponent<ui::Image>()->enabled());
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(ViewTreeTest, BadReferencesNameTheFileTheObjectAndTheProperty) {
  const std::string prefix =
      "asset \"TestView\" (views/test.json): object \"Root/Toggle_A\": component \"Toggle\": ";
  struct Case {
    const char* properties;
    std::string error;
  };
  // Three kinds of mistake: a path that leads to no object, an object without the component the
  // property needs, and a value that is not a reference at all. The last kind covers a bare
  // string, an extra key beside "ref", and a "ref" that is not a string; all three give the same
  // message.
  const Case cases[] = {
      {R"({"group": {"ref": "Missing/Group"}})",
       R"(property "group" refers to "Missing/Group": no object "Root/Missing/Group" in the tree)"},
      {R"({"group": {"ref": "Label"}})",
       R"(property "group" refers to object "Root/Label", which has no ToggleGroup)"},
      {R"({"graphic": {"ref": "Group"}})",
       R"(property "graphic" refers to object "Root/Group", which has no Graphic)"},
      {R"({"group": "Group"})",
       R"(property "group" must be a reference {"ref": "Path/To/Object"})"},
      {R"({"group": {"ref": "Group", "extra": 1}})",
       R"(property "group" must be a reference {"ref": "Path/To/Object"})"},
      {R"({"group": {"ref": 3}})",
       R"(property "group" must be a reference {"ref": "Path/To/Object"})"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Build(ToggleTree(c.properties), error), nullptr) << c.properties;
    EXPECT_EQ(error, prefix + c.error) << c.properties;
  }
  // The partly built trees are gone.
  EXPECT_EQ(world.FindObjectOfType<ui::Toggle>(true), nullptr);
}

TEST_F(ViewTreeTest, BadPropertiesNameTheComponentAndTheProblem) {
  struct Case {
    const char* type;
    const char* properties;
    const char* error;
  };
  // The limits differ at zero: fontSize and orthographicSize refuse 0 itself, while characterLimit
  // and the collider's size refuse only negative values. In the "sprites" row the first entry is a
  // real sprite path, so that the number 4 is the entry reported; that picture has to stay in the
  // shipped content.
  const Case cases[] = {
      {"Image", R"({"type": "Round"})",
       R"(property "type" must be one of "Simple", "Sliced", "Filled")"},
      {"Image", R"({"sprite": "sprites/NoSuch.png"})",
       R"(property "sprite" names "sprites/NoSuch.png", which cannot be loaded)"},
      {"Image", R"({"sprite": "../catalog.json"})",
       R"(property "sprite" names "../catalog.json", which cannot be loaded)"},
      {"Image", R"({"fillAmount": 1.5})", R"(property "fillAmount" must lie between 0 and 1)"},
      {"Image", R"({"border": [1, 2, 3]})",
       R"(property "border" must be [left, bottom, right, top] in whole texels, none negative)"},
      {"Image", R"({"colour": [1, 1, 1]})", R"(unknown property "colour")"},
      {"Text", R"({"fontSize": 0})", R"(property "fontSize" must be above 0 and at most 512)"},
      {"Text", R"({"alignment": "Justified"})",
       R"(property "alignment" must be one of "Left", "Center", "Right")"},
      {"Text", R"({"sprites": ["sprites/Icon_Cash.png", 4]})",
       R"(property "sprites" holds 4, which is not a sprite path that can be loaded)"},
      {"Text", R"({"text": 12})", R"(property "text" must be a string)"},
      {"InputField", R"({"characterLimit": -1})",
       R"(property "characterLimit" must not be negative)"},
      {"CanvasGroup", R"({"alpha": 2})", R"(property "alpha" must lie between 0 and 1)"},
      {"HoleFilter", R"({"holeRect": [0, 0, -5, 5]})",
       R"(property "holeRect" must be [x, y, width, height] in canvas pixels)"},
      {"Camera", R"({"orthographicSize": 0})", R"(property "orthographicSize" must be above 0)"},
      {"BoxCollider2D", R"({"size": [-1, 1]})", R"(property "size" must not be negative)"},
      {"SpriteRenderer", R"({"sortingOrder": 1.5})",
       R"(property "sortingOrder" must be a whole number)"},
  };
  ScopedLogCapture log;  // failed sprite loads are logged as well
  for (const Case& c : cases) {
    std::string error;
    // For the type Text and the properties {"text": 12} this gives {"name": "Root", "components":
    // [{"type": "Text", "properties": {"text": 12}}]}.
    const std::string json = std::string(R"({"name": "Root", "components": [{"type": ")") + c.type +
                             R"(", "properties": )" + c.properties + "}]}";
    EXPECT_EQ(Build(json, error), nullptr) << json;
    // The same case expects: asset "TestView" (views/test.json): object "Root": component "Text":
    // property "text" must be a string.
    EXPECT_EQ(error, "asset \"TestView\" (views/test.json): object \"Root\": component \"" +
                         std::string(c.type) + "\": " + c.error)
        << json;
  }
}

}  // namespace
}  // namespace engine::testing
