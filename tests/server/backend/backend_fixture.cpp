/*
 * Implements the client and the service lifecycle that the backend tests share. A request's plain
 * text is built once, its digest and credentials go into the headers, and its encrypted form
 * travels as the body of a POST or as one query parameter of a GET. The answer takes the way back
 * through Decode, which decrypts and parses it into a Reply. StartServer must succeed before a
 * client exists, because the client needs the running service's port, URL and certificate.
 */
#include "tests/server/backend/backend_fixture.h"

#include <sqlite3.h>

#include "sdk/core/base64.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/md5.h"
#include "server/wire_codec.h"
#include "server/wire_format.h"

namespace backend::testing {
namespace {

// Gives "a=1&b=2&" for two members, with the trailing ampersand. Values are joined as they are,
// without percent-encoding, so a value holding & or = would change the members.
std::string QueryOf(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string query;
  for (const auto& [name, value] : members) query += name + "=" + value + "&";
  return query;
}

}  // namespace

// The host only decides where to connect. Encryption uses the URL the service reports, so both
// sides work with the same one even if another host name is passed.
WireClient::WireClient(const BackendServer& server, std::string host)
    : url_(server.url()),
      http_(std::make_unique<httplib::SSLClient>(std::move(host), server.port())) {
  http_->set_ca_cert_path(server.certificatePath().c_str());
  http_->enable_server_certificate_verification(true);
  http_->set_connection_timeout(5);
  http_->set_read_timeout(10);
}

void WireClient::SetReadTimeout(std::chrono::milliseconds timeout) {
  http_->set_read_timeout(timeout);
}

std::string WireClient::Encrypt(const std::string& plain) const {
  return VOQ::EncryUtil::EncryData(plain, url_, VOQ::EntryType::AES).value_or("");
}

// The digest covers the plain text, not the cipher text. A digest set in Outgoing replaces it,
// which lets a test send a wrong one.
httplib::Headers WireClient::HeadersFor(const std::string& plain, const Outgoing& outgoing) const {
  const std::string credentials = std::string(kAppKey) + ":" + outgoing.appSecret;
  return {{std::string(wire::kAuthorizationHeader),
           std::string(wire::kAuthorizationPrefix) + VOQ::Base64Encode(credentials)},
          {std::string(wire::kDigestHeader), outgoing.digest.value_or(VOQ::Md5Hex(plain))},
          {std::string(wire::kNonceHeader), outgoing.nonce},
          {std::string(wire::kTokenHeader), outgoing.token}};
}

Reply WireClient::Decode(const httplib::Result& result) const {
  Reply reply;
  // No HTTP answer at all is recorded as a test failure, so requests meant to time out go through
  // PostResult instead.
  if (!result) {
    ADD_FAILURE() << "request failed: " << httplib::to_string(result.error());
    return reply;
  }
  reply.status = result->status;
  const std::optional<std::string> plain =
      VOQ::EncryUtil::DecrypData(result->body, url_, VOQ::EntryType::AES);
  // With exceptions turned off, text that is not JSON gives a discarded value instead of throwing.
  reply.envelope = nlohmann::json::parse(plain.value_or(""), nullptr, false);
  return reply;
}

Reply WireClient::PostRaw(const std::string& cipherBody, const std::string& plain,
                          const Outgoing& outgoing) {
  return Decode(http_->Post("/", HeadersFor(plain, outgoing), cipherBody, "text/plain"));
}

Reply WireClient::Post(const nlohmann::json& body, const Outgoing& outgoing) {
  return Decode(PostResult(body, outgoing));
}

httplib::Result WireClient::PostResult(const nlohmann::json& body, const Outgoing& outgoing) {
  // Dumped once, so that the digest and the cipher text cover the same bytes.
  const std::string plain = body.dump();
  return http_->Post("/", HeadersFor(plain, outgoing), Encrypt(plain), "text/plain");
}

Reply WireClient::Get(const std::string& path,
                      const std::vector<std::pair<std::string, std::string>>& members,
                      const Outgoing& outgoing) {
  const std::string plain = QueryOf(members);
  const std::string url =
      path + "?" + std::string(wire::kQueryParameter) + "=" + ToUrlSafeBase64(Encrypt(plain));
  return Decode(http_->Get(url, HeadersFor(plain, outgoing)));
}

void BackendFixture::SetUp() {
  StartServer();
}

void BackendFixture::TearDown() {
  StopServer();
}

void BackendFixture::StartServer() {
  BackendOptions options;
  options.dataDir = dataDir_;
  options.contentDir = std::filesystem::path(MATCHVAULT_TEST_DATA) / "server" / "content";
  options.credentials = {kAppKey, kAppSecret};
  // Reads now_ at every call, so a test can move the time while the service runs. Service threads
  // may read it meanwhile, hence the atomic.
  options.clock = [this] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(now_.load()));
  };
  // Runs after the defaults, so a test can override them, and before the options are moved away.
  configure_(options);
  server_ = std::make_unique<BackendServer>(std::move(options));
  std::string error;
  ASSERT_TRUE(server_->Start(&error)) << error;
  client_ = std::make_unique<WireClient>(*server_);
}

void BackendFixture::StopServer() {
  // The client goes before the service it talks to. A second call finds both pointers empty and
  // does nothing, so TearDown works after a test has stopped the service itself.
  client_.reset();
  if (server_) server_->Stop();
  server_.reset();
}

nlohmann::json BackendFixture::Login(WireClient& client, const std::string& deviceId) {
  const Reply reply = client.Post({{"method", "login"},
                                   {"new", "1"},
                                   {"random", "42"},
                                   {"batId", deviceId},
                                   {"country", "BR"},
                                   {"timezone", "GMT-03:00"}});
  EXPECT_EQ(reply.code(), 0) << reply.envelope.dump();
  return reply.envelope.value("data", nlohmann::json::object());
}

long long BackendFixture::CountRows(const std::string& sql) const {
  sqlite3* db = nullptr;
  // Stays -1 when opening, preparing or stepping fails, so a broken query cannot pass for an empty
  // table.
  long long count = -1;
  if (sqlite3_open_v2((dataDir_ / "backend.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
  }
  // SQLite usually hands out a handle even when opening fails, so it is closed on both paths;
  // closing null does nothing.
  sqlite3_close(db);
  return count;
}

}  // namespace backend::testing
