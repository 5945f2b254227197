#include "engine/assets/content_locator.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

const std::filesystem::path kData = std::filesystem::path(MATCHVAULT_TEST_DATA) / "assets";

ContentRoots FixtureRoots() {
  return {kData / "generated", kData / "content"};
}

TEST(ContentLocator, ReadsAFileNamedByTheCatalog) {
  const ContentLocator locator(FixtureRoots());
  ASSERT_EQ(locator.catalogError(), "");
  const TextFile file = locator.ReadText("Hello");
  ASSERT_TRUE(file.ok()) << file.error;
  EXPECT_EQ(file.text, "hello from content\n");
  EXPECT_EQ(file.path, kData / "content" / "docs" / "hello.txt");
}

TEST(ContentLocator, GeneratedRootWinsOverContentRoot) {
  EXPECT_EQ(ContentLocator(FixtureRoots()).ReadText("Overridden").text, "generated copy\n");
  // Without a generated root the shipped copy is used.
  const ContentLocator shippedOnly(ContentRoots{{}, kData / "content"});
  EXPECT_EQ(shippedOnly.ReadText("Overridden").text, "shipped copy\n");
}

TEST(ContentLocator, FailuresNameTheAddressAndTheFile) {
  const ContentLocator locator(FixtureRoots());
  struct Case {
    const char* address;
    const char* expected;
  } cases[] = {
      {"Nowhere", "asset \"Nowhere\": not in the catalog"},
      {"Missing", "asset \"Missing\": file \"prefabs/missing.json\" not found in"},
      {"Parent", "asset \"Parent\": file \"../outside.txt\" is outside the content folders"},
      {"Absolute", "asset \"Absolute\": file \"/etc/hostname\" is outside the content folders"},
      {"Sneaky", "asset \"Sneaky\": file \"docs/../../outside.txt\" is outside"},
  };
  for (const Case& c : cases) {
    const TextFile file = locator.ReadText(c.address);
    EXPECT_FALSE(file.ok()) << c.address;
    EXPECT_TRUE(file.text.empty()) << c.address;
    EXPECT_NE(file.error.find(c.expected), std::string::npos) << file.error;
  }
}

class BrokenCatalog : public ::testing::Test {
 protected:
  ContentLocator WithCatalog(const std::string& text) {
    root_ = std::filesystem::path(::testing::TempDir()) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(root_);
    std::ofstream(root_ / "catalog.json") << text;
    return ContentLocator(ContentRoots{{}, root_});
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(BrokenCatalog, EveryResolveReportsWhyTheCatalogIsUnusable) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{\"A\": \"a.txt\",\n}", "malformed JSON at line 2, column 1"},
      {"[\"a.txt\"]", "must be a JSON object"},
      {"{\"A\": 3}", "the path of \"A\" must be a string"},
  };
  for (const Case& c : cases) {
    const ContentLocator locator = WithCatalog(c.text);
    EXPECT_NE(locator.catalogError().find(c.expected), std::string::npos) << locator.catalogError();
    const ResolvedFile file = locator.Resolve("A");
    EXPECT_FALSE(file.ok());
    EXPECT_NE(file.error.find("asset \"A\": catalog"), std::string::npos) << file.error;
    EXPECT_NE(file.error.find("catalog.json"), std::string::npos) << file.error;
  }
}

TEST(ContentLocator, MissingCatalogIsReported) {
  const ContentLocator locator(ContentRoots{{}, kData / "no-such-folder"});
  EXPECT_NE(locator.catalogError().find("cannot be read"), std::string::npos);
  EXPECT_FALSE(locator.Resolve("Hello").ok());
}

TEST(ContentLocator, ShippedCatalogIsValid) {
  EXPECT_EQ(ContentLocator().catalogError(), "");
}

}  // namespace
}  // namespace engine
