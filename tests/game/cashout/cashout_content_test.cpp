/*
 * Checks the shipped cash-out content against what the game code expects of it: the tiers and
 * payment types in the network configuration, and the picture sets loaded by name. The
 * configuration is parsed straight from its file, while pictures go through an asset loader set up
 * by the fixture. An edit to the content alone can therefore fail these tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/content/register_engine_components.h"
#include "engine/log/log.h"
#include "engine/render/software_renderer.h"
#include "engine/render/textures.h"
#include "engine/render/ttf_font.h"
#include "engine/scene/world.h"
#include "game/screens/cashout/picture_set.h"
#include "game/screens/cashout/withdraw_records.h"

namespace game {
namespace {

// The "withdraw" section of the shipped local network configuration.
WithdrawConfig ShippedConfig() {
  std::ifstream file(std::string(MATCHVAULT_CONTENT_DIR) + "/sdk/local_network_config.json");
  const nlohmann::json document = nlohmann::json::parse(file);
  for (const nlohmann::json& module : document.at("moduleConfigs"))
    if (module.at("name") == "withdraw") return module.at("extraJson").get<WithdrawConfig>();
  // The caller goes on with an empty configuration after this failure, so tests check that a list
  // has entries before they use its front().
  ADD_FAILURE() << "no withdraw module";
  return {};
}

class CashOutContentTest : public ::testing::Test {
 protected:
  CashOutContentTest() {
    engine::RegisterEngineComponents(registry, {textures, font, engine::ContentLocator()});
  }
  engine::World world;
  // Declared before the textures and the font because both are constructed from it.
  engine::SoftwareRenderer renderer{64, 64};
  engine::Textures textures{renderer};
  engine::TtfFont font{renderer};
  engine::ComponentRegistry registry;
  engine::AssetLoader loader{world, registry};
};

TEST_F(CashOutContentTest, TheFirstTierIsReachedEarlyAndTakesWhatItPays) {
  const WithdrawConfig config = ShippedConfig();
  ASSERT_GE(config.withdrawList.size(), 2u);
  const WithdrawTier& first = config.withdrawList.front();
  for (const std::vector<int>& condition : first.task) {
    ASSERT_EQ(condition.size(), 2u);
    if (condition[0] == static_cast<int>(ConditionKind::Level)) {
      EXPECT_LE(condition[1], 5);
    }
  }
  for (const WithdrawTier& tier : config.withdrawList) {
    // Sums the Collect conditions, so a tier that pays 20 must ask for 20 in total, even if split
    // over several conditions. The conditions are whole numbers, so the exact comparison holds
    // only for whole amounts.
    double collect = 0;
    for (const std::vector<int>& condition : tier.task)
      if (condition[0] == static_cast<int>(ConditionKind::Collect)) collect += condition[1];
    EXPECT_EQ(collect, tier.amount) << "tier " << tier.id;
  }
  ASSERT_FALSE(config.withdrawTypeOfCountry.empty());
  // Order counts here: the US entry has to come first, with its types listed in exactly this
  // order.
  EXPECT_EQ(config.withdrawTypeOfCountry.front().country, "US");
  EXPECT_EQ(config.withdrawTypeOfCountry.front().supportType,
            (std::vector<WithdrawType>{WithdrawType::PayPal, WithdrawType::Pix}));
}

TEST_F(CashOutContentTest, EveryOfferedTypeHasBothPictures) {
  const std::optional<PictureSet> pictures = LoadPictureSet(loader, "withdraw");
  ASSERT_TRUE(pictures);
  // The loop binds to a data member of the returned configuration, which keeps the whole temporary
  // alive until the loop ends.
  for (const CountryPayTypes& country : ShippedConfig().withdrawTypeOfCountry)
    for (const WithdrawType type : country.supportType) {
      const std::string name(WithdrawTypeName(type));
      EXPECT_TRUE(pictures->contains("Card_" + name)) << name;
      EXPECT_TRUE(pictures->contains("BigCard_" + name)) << name;
    }
}

TEST_F(CashOutContentTest, TheCodeBackgroundsAreNamedZeroToNine) {
  const std::optional<PictureSet> backgrounds = LoadPictureSet(loader, "VerificationCodeBg");
  ASSERT_TRUE(backgrounds);
  // Comparing whole sets catches a surplus picture as well as a missing one.
  std::set<std::string> names;
  for (const auto& [name, sprite] : *backgrounds) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST_F(CashOutContentTest, TwoPicturesOfOneNameFailTheLoad) {
  engine::ScopedLogCapture logs;
  // A second loader with its own roots reads the test data, where one set has two pictures of the
  // same name. The load must return nothing instead of picking one of them.
  engine::ContentRoots roots{{}, std::filesystem::path(MATCHVAULT_TEST_DATA) / "cashout"};
  engine::AssetLoader local{world, registry, roots};
  EXPECT_FALSE(LoadPictureSet(local, "TwinPictures"));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "two pictures are named \"Card_PayPal\""));
  EXPECT_FALSE(LoadPictureSet(local, "Missing"));
}

}  // namespace
}  // namespace game
