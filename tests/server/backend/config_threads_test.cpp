/*
 * Checks what the service hands out as configuration and what it takes in as statistics.
 * Configuration is served from the test content folder through two methods, gameConfig and
 * strategy, which wrap the same kind of content differently, and through plain web pages whose
 * address comes from the configuration itself. The statistics tests build rows with the SDK's own
 * separators and column index, send them in batches and count what was stored. A batch can be sent
 * twice, so the request id in a row decides whether it is new.
 */
#include <gtest/gtest.h>

#include "sdk/analytics/big_data_manager.h"
#include "sdk/analytics/big_data_records.h"
#include "sdk/core/base64.h"
#include "sdk/core/gzip.h"
#include "tests/server/backend/backend_fixture.h"

namespace backend::testing {
namespace {

using ConfigTest = BackendFixture;

// Three codes are asked for and two come back: the space before "withdraw" does not matter, and
// the unknown code is left out without an error.
TEST_F(ConfigTest, GameConfigServesThePackedDocumentAndItsModules) {
  const Reply reply = client_->Post(
      {{"method", "gameConfig"}, {"bizCode", "netConfig, withdraw,unknown"}, {"channel", ""}});
  ASSERT_EQ(reply.code(), 0) << reply.envelope.dump();
  const nlohmann::json& list = reply.data()["list"];
  ASSERT_EQ(list.size(), 2u);

  EXPECT_EQ(list[0]["bCode"], "netConfig");
  // This content is text that has to be undone in order: Base64, then gzip, then JSON. The
  // withdraw module below comes as a plain JSON object instead.
  const std::optional<std::string> packed =
      VOQ::Base64Decode(list[0]["configContent"].get<std::string>());
  ASSERT_TRUE(packed);
  const std::optional<std::string> document = VOQ::GzipDecompress(*packed);
  ASSERT_TRUE(document);
  EXPECT_EQ(nlohmann::json::parse(*document)["moduleConfigs"].size(), 4u);

  // Of two modules with one name, the first is served.
  EXPECT_EQ(list[1]["bCode"], "withdraw");
  EXPECT_EQ(list[1]["configContent"]["guideLevel"], 3);
}

TEST_F(ConfigTest, WebAdPagesAreServedAtTheAddressTheConfigurationGives) {
  const Reply reply = client_->Post({{"method", "gameConfig"}, {"bizCode", "h5Waterfall"}});
  ASSERT_EQ(reply.code(), 0) << reply.envelope.dump();
  const std::string url = reply.data()["list"][0]["configContent"]["urls"][0]["url"];
  // The port differs between starts, so the expected address is built from the running service
  // rather than written out.
  const std::string base = "https://127.0.0.1:" + std::to_string(server_->port());
  ASSERT_EQ(url, base + "/webads/page.html");

  // A bare HTTPS client, because the pages are served without the app's headers or encryption, as
  // a web view would load them.
  httplib::SSLClient http("127.0.0.1", server_->port());
  http.set_ca_cert_path(server_->certificatePath().c_str());
  struct Case {
    const char* path;
    int status;
    const char* type;
    const char* location;
  };
  // An empty location stands for no redirect. A jump to an existing page answers 302, but a jump
  // to a missing one is a 404 at once, not a redirect that leads nowhere.
  const Case cases[] = {
      {"/webads/page.html", 200, "text/html; charset=utf-8", ""},
      {"/webads/tiny.gif", 200, "image/gif", ""},
      {"/webads/jump/page.html", 302, "", "/webads/page.html"},
      {"/webads/notes.txt", 404, "", ""},
      {"/webads/../sdk/local_network_config.json", 404, "", ""},
      {"/webads/jump/missing.html", 404, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The client does not follow redirects by default, so the 302 and its Location header can be
    // seen here.
    const httplib::Result result = http.Get(c.path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
    }
    EXPECT_EQ(result->get_header_value("Location"), c.location);
  }
  EXPECT_NE(http.Get("/webads/page.html")->body.find("<title>Sample</title>"), std::string::npos);
}

TEST_F(ConfigTest, GameConfigWithNoKnownCodeAnswersAnEmptyList) {
  const Reply reply = client_->Post({{"method", "gameConfig"}, {"bizCode", "nothing"}});
  EXPECT_EQ(reply.code(), 0);
  EXPECT_TRUE(reply.data()["list"].empty());
}

TEST_F(ConfigTest, StrategyServesRecordsOfTheCodesWithTextValues) {
  // The codes are asked for as adBidding, then netConfig, but the records come back the other way
  // round: the order of the request does not decide the order of the answer.
  const Reply reply = client_->Post({{"method", "strategy"}, {"bizCode", "adBidding,netConfig"}});
  ASSERT_EQ(reply.code(), 0);
  const nlohmann::json& records = reply.data();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["biz"], "netConfig");
  EXPECT_EQ(records[0]["fields"][0]["fkey"], "netConfig");
  EXPECT_EQ(records[1]["vid"], "bid-1");
  // A field's value is a string that holds JSON, so it takes a second parse.
  const nlohmann::json bidding =
      nlohmann::json::parse(records[1]["fields"][0]["fvalue"].get<std::string>());
  EXPECT_EQ(bidding["maxInsReplace"], 2);

  const Reply none = client_->Post({{"method", "strategy"}, {"bizCode", ""}});
  EXPECT_EQ(none.code(), 0);
  // No codes still gives an array, so a caller can loop over the data without a special case.
  EXPECT_TRUE(none.data().is_array() && none.data().empty());
}

using StatTest = BackendFixture;

// An event row whose request id column holds `requestId`.
std::string EventRowWithId(const std::string& requestId, const std::string& name) {
  // Filled with "c" because the loop below writes a separator only once the row has text. An empty
  // first column would lose its separator and shift the columns after it.
  std::vector<std::string> columns(29, "c");
  columns[VOQ::BigDataEventInfo::kRequestIdColumn] = requestId;
  columns[14] = name;
  std::string row;
  for (const std::string& column : columns) {
    if (!row.empty()) row += VOQ::BigDataRow::kColumnSeparator;
    row += column;
  }
  return row;
}

// Joins the rows into the single logContent text of a stat request. Rows must not be empty at the
// front, for the same reason as the columns above.
nlohmann::json StatBatch(const std::string& table, const std::vector<std::string>& rows) {
  std::string content;
  for (const std::string& row : rows) {
    if (!content.empty()) content += VOQ::BigDataRow::kRowSeparator;
    content += row;
  }
  return {{"method", "stat"},
          {"cst", "c"},
          {"tableName", table},
          {"versioncode", 13},
          {"logContent", content}};
}

// The first batch is sent without a token and stores two rows; the second repeats them and adds
// id-3, which gives 3 rows and not 5. Only id-3 gets a user, since the repeated rows stay as first
// stored, without one.
TEST_F(StatTest, RowsAreStoredOncePerRequestIdWithTheCallerWhenKnown) {
  const std::string table(VOQ::BigDataManager::kEventTable);
  EXPECT_EQ(
      client_->Post(StatBatch(table, {EventRowWithId("id-1", "a"), EventRowWithId("id-2", "b")}))
          .code(),
      0);
  Outgoing signedIn;
  signedIn.token = Login(*client_, "device-a")["assToken"];
  // The same batch again (its answer was lost), now with a new row: success, one new row.
  EXPECT_EQ(client_
                ->Post(StatBatch(table, {EventRowWithId("id-1", "a"), EventRowWithId("id-2", "b"),
                                         EventRowWithId("id-3", "c")}),
                       signedIn)
                .code(),
            0);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM event_rows"), 3);
  EXPECT_EQ(CountRows("SELECT COUNT(DISTINCT request_id) FROM event_rows"), 3);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM event_rows WHERE user_id IS NOT NULL"), 1);

  // Rows of a table of another layout have no id: each is kept as it came.
  EXPECT_EQ(client_->Post(StatBatch("other", {"row1", "row1"})).code(), 0);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM event_rows WHERE table_name = 'other'"), 2);
  // A batch without cst and logContent is refused as missing values.
  EXPECT_EQ(client_->Post({{"method", "stat"}, {"tableName", "event"}, {"versioncode", 5}}).code(),
            1006);
}

}  // namespace
}  // namespace backend::testing
