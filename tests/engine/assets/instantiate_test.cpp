#include "engine/assets/instantiate.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"
#include "engine/time/frame_loop.h"
#include "tests/engine/assets/probe_component.h"

namespace engine {
namespace {

using testing::Probe;

const std::filesystem::path kData = std::filesystem::path(MATCHVAULT_TEST_DATA) / "assets";

class InstantiateTest : public ::testing::Test {
 protected:
  InstantiateTest() { Probe::Register(registry_); }

  const PrefabAsset& Load(const char* address) {
    loader_.LoadPrefab(address, [this](const AssetLoadResult<PrefabAsset>& result) {
      ASSERT_TRUE(result.ok()) << result.error;
      loaded_ = result.asset;
    });
    SteppedFrames(world_).Step(1.0 / 60);
    return *loaded_;
  }

  // A prefab made from JSON text, for property errors.
  PrefabAsset FromJson(const char* text) {
    PrefabAsset prefab;
    prefab.address = "Inline";
    prefab.path = "inline.json";
    std::string error;
    EXPECT_TRUE(ReadPrefabNode(nlohmann::json::parse(text), registry_, prefab.root, error))
        << error;
    return prefab;
  }

  size_t RootCount() { return world_.activeScene().roots().size(); }

  ComponentRegistry registry_;
  World world_;
  AssetLoader loader_{world_, registry_, ContentRoots{{}, kData / "content"}};
  const PrefabAsset* loaded_ = nullptr;
};

TEST_F(InstantiateTest, BuildsTheTreeWithTransformsFlagsAndComponents) {
  GameObject* board = loader_.Instantiate(Load("Tree"));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->parent(), nullptr);
  EXPECT_EQ(board->name(), "Board");
  EXPECT_EQ(board->tag(), "Board");
  EXPECT_EQ(board->layer(), 5);
  EXPECT_EQ(board->localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(board->localEulerAngles(), (Vec3{0, 0, 90}));
  EXPECT_EQ(board->localScale(), (Vec3{2, 2, 1}));  // z keeps its default of 1

  auto* probe = board->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->label, "root");
  EXPECT_EQ(probe->target, (Vec3{4, 5, 0}));
  // The tree is enabled only once complete: OnEnable already sees the properties.
  EXPECT_EQ(probe->labelAtEnable, "root");
  EXPECT_EQ(probe->speedAtEnable, 2.5f);

  GameObject* slot = board->Find("Slot");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->tag(), "Untagged");
  EXPECT_EQ(slot->localScale(), Vec3::One());
  // Local x of 1 under a parent turned 90 degrees and scaled 2 lands 2 above it.
  EXPECT_NEAR(slot->position().x, 1, 1e-5);
  EXPECT_NEAR(slot->position().y, 4, 1e-5);
  ASSERT_NE(board->Find("Slot/Marker"), nullptr);
  EXPECT_EQ(board->Find("Slot/Marker")->tag(), "Marker");

  GameObject* hidden = board->Find("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(hidden->GetComponent<Probe>()->IsActiveAndEnabled());
  EXPECT_TRUE(slot->GetComponent<Probe>()->IsActiveAndEnabled());
}

TEST_F(InstantiateTest, EachInstanceIsIndependentAndGoesUnderTheParent) {
  const PrefabAsset& tile = Load("Tile");
  GameObject& parent = world_.CreateObject("Parent");
  GameObject* a = loader_.Instantiate(tile, &parent);
  GameObject* b = loader_.Instantiate(tile, &parent);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->parent(), &parent);
  EXPECT_EQ(parent.childCount(), 2u);
  a->GetComponent<Probe>()->label = "changed";
  EXPECT_EQ(b->GetComponent<Probe>()->label, "tile");
  // The built objects do not need the asset any more.
  loader_.Release(&tile);
  EXPECT_EQ(b->Find("Face")->GetComponent<Probe>()->labelAtEnable, "");
}

TEST_F(InstantiateTest, BadPropertyFailsAndLeavesNoObjects) {
  const size_t before = RootCount();
  ScopedLogCapture log;
  EXPECT_EQ(loader_.Instantiate(Load("BadProperty")), nullptr);
  EXPECT_EQ(RootCount(), before);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "asset \"BadProperty\" (" +
                               (kData / "content" / "prefabs" / "bad_property.json").string() +
                               "): object \"Root/Child\": component \"Probe\": property "
                               "\"speed\" must be a number"));
}

TEST_F(InstantiateTest, PropertyErrorsAreReportedClearly) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"name":"R","components":[{"type":"Probe","properties":{"sped":1}}]})",
       "object \"R\": component \"Probe\": unknown property \"sped\""},
      {R"({"name":"R","components":[{"type":"Probe","properties":{"speed":-1}}]})",
       "property \"speed\" must not be negative"},
      {R"({"name":"R","children":[{"name":"C","components":[{"type":"Probe","properties":{"target":[1]}}]}]})",
       "object \"R/C\": component \"Probe\": property \"target\" must be an array of 2 or 3 "
       "numbers"},
      {R"({"name":"R","components":[{"type":"Probe","properties":{"label":7}}]})",
       "property \"label\" must be a string"},
  };
  for (const Case& c : cases) {
    const PrefabAsset prefab = FromJson(c.json);
    std::string error;
    const size_t before = RootCount();
    EXPECT_EQ(InstantiatePrefab(world_, registry_, prefab, nullptr, error), nullptr) << c.json;
    EXPECT_EQ(RootCount(), before);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find("asset \"Inline\" (inline.json)"), std::string::npos) << error;
  }
}

TEST(PrefabFormat, StructuralErrorsNameTheObject) {
  ComponentRegistry registry;
  Probe::Register(registry);
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"([1])", "object \"(root)\": must be a JSON object"},
      {R"({"active":true})", "object \"(root)\": needs a non-empty \"name\""},
      {R"({"name":"R","children":[{"name":""}]})", "object \"R/?\": needs a non-empty"},
      {R"({"name":"R","positon":[1,2]})", "object \"R\": unknown key \"positon\""},
      {R"({"name":"R","position":[1]})", "\"position\" must be an array of 2 or 3 numbers"},
      {R"({"name":"R","scale":[1,"2",3]})", "\"scale\" must be an array of 2 or 3 numbers"},
      {R"({"name":"R","layer":32})", "\"layer\" must be a whole number from 0 to 31"},
      {R"({"name":"R","active":1})", "\"active\" must be true or false"},
      {R"({"name":"R","tag":false})", "\"tag\" must be a string"},
      {R"({"name":"R","children":{}})", "\"children\" must be an array"},
      {R"({"name":"R","components":{"type":"Probe"}})", "\"components\" must be an array"},
      {R"({"name":"R","components":[{"properties":{}}]})", "needs a \"type\" string"},
      {R"({"name":"R","components":[{"type":"Probe","speed":1}]})",
       "unknown component key \"speed\""},
      {R"({"name":"R","components":[{"type":"Probe","properties":[]}]})",
       "\"properties\" of \"Probe\" must be an object"},
  };
  for (const Case& c : cases) {
    PrefabNode node;
    std::string error;
    EXPECT_FALSE(ReadPrefabNode(nlohmann::json::parse(c.json), registry, node, error)) << c.json;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " -> " << error;
  }
}

TEST(PrefabFormat, RefusesTreesNestedTooDeep) {
  ComponentRegistry registry;
  auto nested = [](int levels) {
    nlohmann::json node = {{"name", "Leaf"}};
    for (int i = 0; i < levels; ++i) node = {{"name", "N"}, {"children", {node}}};
    return node;
  };
  PrefabNode node;
  std::string error;
  EXPECT_TRUE(ReadPrefabNode(nested(64), registry, node, error)) << error;
  EXPECT_FALSE(ReadPrefabNode(nested(65), registry, node, error));
  EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
}

TEST(ComponentRegistry, RefusesASecondFactoryForOneName) {
  ComponentRegistry registry;
  EXPECT_TRUE(registry.Register<Probe>("Probe", nullptr));
  EXPECT_FALSE(registry.Register<Probe>("Probe", nullptr));
  EXPECT_TRUE(registry.Contains("Probe"));
  World world;
  EXPECT_EQ(registry.Create("Nope", world.CreateObject("O"), nullptr),
            "unknown component type \"Nope\"");
}

TEST(ComponentProperties, WholeNumbersMustFitAnInt) {
  struct Case {
    const char* json;
    bool ok;
  } cases[] = {{R"({"n":2147483647})", true},  {R"({"n":-2147483648})", true},
               {R"({"n":2147483648})", false}, {R"({"n":-2147483649})", false},
               {R"({"n":1.5})", false},        {R"({"n":"3"})", false}};
  for (const Case& c : cases) {
    const nlohmann::json json = nlohmann::json::parse(c.json);
    ComponentProperties props("T", json);
    int n = 0;
    props.Read("n", n);
    EXPECT_EQ(props.Finish().empty(), c.ok) << c.json << " " << props.Finish();
  }
}

}  // namespace
}  // namespace engine
