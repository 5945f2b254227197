#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/appsflyer/appsflyer_stand_in.h"
#include "platform/firebase/firebase_stand_in.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class VendorRecordingTest : public ::testing::Test {
 protected:
  test_support::TempFolder temp_{"recorders"};
  // Initialised from temp_, so it must stay declared below it.
  const std::filesystem::path folder_ = temp_.path();
};

TEST_F(VendorRecordingTest, FirebaseKeepsEventsAndPropertiesAndWritesOneLineEach) {
  // Nothing in the test creates the logs folder, so the expected lines appear only if the sink
  // does.
  const std::filesystem::path file = folder_ / "logs" / "analytics.log";
  auto sink = std::make_shared<AnalyticsFileSink>(file);
  FirebaseStandIn firebase({}, sink);
  firebase.LogEvent("ad_impression", {{"value", 0.25}, {"currency", std::string("USD")}});
  firebase.SetUserProperty("channel", "organic");
  firebase.SetUserProperty("channel", "line\nbreak");

  ASSERT_EQ(firebase.events().size(), 1u);
  EXPECT_EQ(std::get<double>(firebase.events()[0].parameters.at("value")), 0.25);
  // The second call replaces the value in memory, while the file keeps a line for both.
  EXPECT_EQ(firebase.userProperties().at("channel"), "line\nbreak");
  EXPECT_EQ(Lines(file), (std::vector<std::string>{
                             R"(firebase event ad_impression {"currency":"USD","value":0.25})",
                             R"(firebase property channel "organic")",
                             R"(firebase property channel "line\nbreak")"}))
      << "a value cannot break the one-line-per-record layout";
}

TEST_F(VendorRecordingTest, AppsFlyerKeepsEventsAndRevenueAndAppendsToTheFile) {
  const std::filesystem::path file = folder_ / "analytics.log";
  {
    AppsFlyerStandIn first({}, std::make_shared<AnalyticsFileSink>(file));
    first.LogEvent("af_level_3", {{"level", "3"}});
  }
  AppsFlyerStandIn appsFlyer({}, std::make_shared<AnalyticsFileSink>(file));
  appsFlyer.LogAdRevenue("applovin_max", "Mintegral", "USD", 0.0125, {{"placement", "pass_video"}});

  ASSERT_EQ(appsFlyer.revenues().size(), 1u);
  EXPECT_EQ(appsFlyer.revenues()[0].monetizationNetwork, "Mintegral");
  EXPECT_DOUBLE_EQ(appsFlyer.revenues()[0].revenue, 0.0125);
  EXPECT_TRUE(appsFlyer.events().empty());
  EXPECT_EQ(
      Lines(file),
      (std::vector<std::string>{
          R"(appsflyer event af_level_3 {"level":"3"})",
          R"(appsflyer revenue {"mediation":"applovin_max","network":"Mintegral","currency":"USD","revenue":0.0125,"details":{"placement":"pass_video"}})"}));
}

TEST_F(VendorRecordingTest, RecordsWithoutASinkAndSurvivesAnUnwritableFile) {
  // A folder with the name of the log file makes opening it for writing fail; the event must still
  // be kept in memory.
  std::filesystem::create_directories(folder_ / "taken");
  FirebaseStandIn unwritable({}, std::make_shared<AnalyticsFileSink>(folder_ / "taken"));
  unwritable.LogEvent("e", {});
  FirebaseStandIn bare;
  bare.LogEvent("e", {});
  EXPECT_EQ(unwritable.events().size(), 1u);
  EXPECT_EQ(bare.events().size(), 1u);
}

}  // namespace
}  // namespace platform
