#include <gtest/gtest.h>

#include "server/tls_certificate.h"
#include "tests/server/backend/backend_fixture.h"

namespace backend::testing {
namespace {

using WireTest = BackendFixture;

const nlohmann::json kStrategyCall = {{"method", "strategy"}, {"bizCode", "startup"}};

TEST_F(WireTest, GoodCallSucceedsOverVerifiedTlsByAddressAndByName) {
  EXPECT_EQ(client_->Post(kStrategyCall).code(), 0);
  WireClient byName(*server_, "localhost");
  EXPECT_EQ(byName.Post(kStrategyCall).code(), 0);
}

TEST_F(WireTest, ClientTrustingAnotherCertificateCannotConnect) {
  const std::filesystem::path otherDir = dataDir_ / "other";
  std::filesystem::create_directories(otherDir);
  const std::optional<CertificateFiles> other = EnsureCertificate(otherDir, nullptr);
  ASSERT_TRUE(other);
  httplib::SSLClient stranger("127.0.0.1", server_->port());
  stranger.set_ca_cert_path(other->certificate.c_str());
  stranger.enable_server_certificate_verification(true);
  const httplib::Result result = stranger.Post("/", "x", "text/plain");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), httplib::Error::SSLServerVerification);
}

TEST_F(WireTest, SecondServiceCannotTakeABusyPort) {
  const std::filesystem::path otherDir = dataDir_ / "other";
  BackendOptions options;
  options.dataDir = otherDir;
  options.contentDir = std::filesystem::path(MATCHVAULT_TEST_DATA) / "server" / "content";
  options.port = server_->port();
  options.credentials = {kAppKey, kAppSecret};
  BackendServer second(std::move(options));
  std::string error;
  EXPECT_FALSE(second.Start(&error));
  EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;
  EXPECT_EQ(client_->Post(kStrategyCall).code(), 0);
}

TEST_F(WireTest, RefusesCallsThatFailTheEnvelopeChecks) {
  const std::string plain = kStrategyCall.dump();
  const std::string cipher = client_->Encrypt(plain);
  std::string tampered = cipher;
  tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
  Outgoing wrongSecret;
  wrongSecret.appSecret = "not-the-secret";
  Outgoing badDigest;
  badDigest.digest = "0123456789abcdef0123456789abcdef";

  struct Case {
    const char* what;
    std::string body;
    Outgoing outgoing;
    int code;
  };
  const Case cases[] = {
      {"wrong app secret", cipher, wrongSecret, 1001},
      {"bad digest", cipher, badDigest, 1002},
      {"tampered body", tampered, {}, 1002},
      {"plain JSON body", plain, {}, 1003},
      {"empty body", "", {}, 1003},
  };
  for (const Case& c : cases) {
    const Reply reply = client_->PostRaw(c.body, plain, c.outgoing);
    EXPECT_EQ(reply.status, 200) << c.what;
    EXPECT_EQ(reply.code(), c.code) << c.what << ": " << reply.envelope.dump();
  }
}

TEST_F(WireTest, TamperedPaddingDoesNotDecrypt) {
  const std::string plain = kStrategyCall.dump();
  std::string cipher = client_->Encrypt(plain);
  // The last block holds the padding: change its first byte ("==" ends the text).
  cipher[cipher.size() - 6] = cipher[cipher.size() - 6] == 'A' ? 'B' : 'A';
  EXPECT_EQ(client_->PostRaw(cipher, plain, {}).code(), 1003);
}

TEST_F(WireTest, UnknownOperationsAreRefused) {
  EXPECT_EQ(client_->Post({{"method", "noSuchMethod"}}).code(), 1004);
  EXPECT_EQ(client_->Post({{"random", "1"}}).code(), 1004);
  const Reply unknownPath = client_->Get("/no/such/path", {{"a", "1"}});
  EXPECT_EQ(unknownPath.status, 404);
  EXPECT_EQ(unknownPath.code(), 1004);
}

TEST_F(WireTest, GetQueriesAreCheckedLikeBodies) {
  Outgoing wrongSecret;
  wrongSecret.appSecret = "nope";
  EXPECT_EQ(client_->Get("/withdraw/records", {{"zichanleixing", "8"}}, wrongSecret).code(), 1001);
  Outgoing badDigest;
  badDigest.digest = "ffffffffffffffffffffffffffffffff";
  EXPECT_EQ(client_->Get("/withdraw/records", {{"zichanleixing", "8"}}, badDigest).code(), 1002);
}

}  // namespace
}  // namespace backend::testing
