#include <gtest/gtest.h>

#include "sdk/core/base64.h"
#include "sdk/core/gzip.h"
#include "tests/server/backend/backend_fixture.h"

namespace backend::testing {
namespace {

using ConfigTest = BackendFixture;

TEST_F(ConfigTest, GameConfigServesThePackedDocumentAndItsModules) {
  const Reply reply = client_->Post(
      {{"method", "gameConfig"}, {"bizCode", "netConfig, withdraw,unknown"}, {"channel", ""}});
  ASSERT_EQ(reply.code(), 0) << reply.envelope.dump();
  const nlohmann::json& list = reply.data()["list"];
  ASSERT_EQ(list.size(), 2u);

  EXPECT_EQ(list[0]["bCode"], "netConfig");
  const std::optional<std::string> packed =
      VOQ::Base64Decode(list[0]["configContent"].get<std::string>());
  ASSERT_TRUE(packed);
  const std::optional<std::string> document = VOQ::GzipDecompress(*packed);
  ASSERT_TRUE(document);
  EXPECT_EQ(nlohmann::json::parse(*document)["moduleConfigs"].size(), 3u);

  // Of two modules with one name, the first is served.
  EXPECT_EQ(list[1]["bCode"], "withdraw");
  EXPECT_EQ(list[1]["configContent"]["guideLevel"], 3);
}

TEST_F(ConfigTest, GameConfigWithNoKnownCodeAnswersAnEmptyList) {
  const Reply reply = client_->Post({{"method", "gameConfig"}, {"bizCode", "nothing"}});
  EXPECT_EQ(reply.code(), 0);
  EXPECT_TRUE(reply.data()["list"].empty());
}

TEST_F(ConfigTest, StrategyServesRecordsOfTheCodesWithTextValues) {
  const Reply reply = client_->Post({{"method", "strategy"}, {"bizCode", "adBidding,netConfig"}});
  ASSERT_EQ(reply.code(), 0);
  const nlohmann::json& records = reply.data();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["biz"], "netConfig");
  EXPECT_EQ(records[0]["fields"][0]["fkey"], "netConfig");
  EXPECT_EQ(records[1]["vid"], "bid-1");
  const nlohmann::json bidding =
      nlohmann::json::parse(records[1]["fields"][0]["fvalue"].get<std::string>());
  EXPECT_EQ(bidding["maxInsReplace"], 2);

  const Reply none = client_->Post({{"method", "strategy"}, {"bizCode", ""}});
  EXPECT_EQ(none.code(), 0);
  EXPECT_TRUE(none.data().is_array() && none.data().empty());
}

using StatTest = BackendFixture;

TEST_F(StatTest, BatchesAreStoredWithTheCallerWhenKnown) {
  const nlohmann::json batch = {{"method", "stat"},
                                {"cst", "c"},
                                {"tableName", "event"},
                                {"versioncode", 5},
                                {"logContent", "row1\nrow2"}};
  EXPECT_EQ(client_->Post(batch).code(), 0);
  Outgoing signedIn;
  signedIn.token = Login(*client_, "device-a")["assToken"];
  EXPECT_EQ(client_->Post(batch, signedIn).code(), 0);

  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM event_batches WHERE log_content = 'row1\nrow2'"), 2);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM event_batches WHERE user_id IS NOT NULL"), 1);
  EXPECT_EQ(client_->Post({{"method", "stat"}, {"tableName", "event"}, {"versioncode", 5}}).code(),
            1006);
}

}  // namespace
}  // namespace backend::testing
