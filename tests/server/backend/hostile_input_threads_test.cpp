// Requests from a client that holds the app key and secret (every game does) but means harm:
// deep or oversized bodies, members of the wrong shape, connections left open and idle.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sdk/core/encry_util.h"
#include "server/wire_codec.h"
#include "tests/server/backend/backend_fixture.h"
#include "tests/support/idle_connection.h"

namespace backend::testing {
namespace {

using HostileInputTest = BackendFixture;

std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner +
         std::string(static_cast<size_t>(depth), ']');
}

// A login body whose device id is `batId`, written as raw JSON text.
std::string LoginWithBatId(const std::string& batId) {
  return R"({"method":"login","new":"1","random":"5","batId":)" + batId + "}";
}

TEST_F(HostileInputTest, DeepBodiesAreRefusedAndTheServiceKeepsServing) {
  struct Case {
    const char* what;
    std::string plain;
    int code;
  };
  // The body object is one level, so a member nested n deep makes the body n + 1 deep.
  const Case cases[] = {
      {"100,000 deep", LoginWithBatId(Nested(100000)), 1003},
      {"one level past the limit", LoginWithBatId(Nested(kMaxNestingDepth)), 1003},
      {"at the limit, but not a text member", LoginWithBatId(Nested(kMaxNestingDepth - 1)), 1006},
      {"brackets inside a text do not count", LoginWithBatId('"' + Nested(5000) + '"'), 0},
  };
  for (const Case& c : cases) {
    const Reply reply = client_->PostRaw(client_->Encrypt(c.plain), c.plain, {});
    EXPECT_EQ(reply.status, 200) << c.what;
    EXPECT_EQ(reply.code(), c.code) << c.what << ": " << reply.envelope.dump();
  }
  EXPECT_EQ(Login(*client_, "device-after")["userID"].get<std::string>().size(), 16u);
}

TEST_F(HostileInputTest, MembersReadAsTextMustBeSingleValues) {
  const Reply arrayId = client_->Post({{"method", "login"}, {"batId", {"a", "b"}}});
  EXPECT_EQ(arrayId.code(), 1006);
  EXPECT_NE(arrayId.envelope.value("msg", "").find("batId"), std::string::npos);
  EXPECT_EQ(client_->Post({{"method", "login"}, {"batId", {{"id", "a"}}}}).code(), 1006);

  Outgoing signedIn;
  signedIn.token = Login(*client_, "device-a")["assToken"];
  const Reply arrayAccount = client_->Post({{"method", "withdraw"},
                                            {"zichanleixing", 8},
                                            {"tixianleixing", 7},
                                            {"total", 0.5},
                                            {"zhifufangshi", "Paypal"},
                                            {"shoukuanzhanghao", {"a@example.com"}}},
                                           signedIn);
  EXPECT_EQ(arrayAccount.code(), 1006);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM users"), 1);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM payouts"), 0);
}

TEST_F(HostileInputTest, BodyOverTheLimitGetsAnEncryptedBusinessCode) {
  const std::string padding(BackendServer::kMaxBodyBytes, 'A');
  WireClient fresh(*server_);
  const Reply tooLarge = client_->PostRaw(padding + "==", "x", {});
  EXPECT_EQ(tooLarge.status, 200);
  EXPECT_EQ(tooLarge.code(), 1007) << tooLarge.envelope.dump();
  // Sent in chunks, without a length up front, it meets the same limit.
  httplib::SSLClient chunked("127.0.0.1", server_->port());
  chunked.set_ca_cert_path(server_->certificatePath().c_str());
  chunked.enable_server_certificate_verification(true);
  const httplib::Result inChunks = chunked.Post(
      "/", {{"Authorization", "Basic x"}},
      [&padding](size_t offset, httplib::DataSink& sink) {
        if (offset < 2 * padding.size())
          sink.write(padding.data(), padding.size());
        else
          sink.done();
        return true;
      },
      "text/plain");
  ASSERT_TRUE(inChunks);
  EXPECT_EQ(inChunks->status, 200);
  EXPECT_EQ(nlohmann::json::parse(
                VOQ::EncryUtil::DecrypData(inChunks->body, server_->url(), VOQ::EntryType::AES)
                    .value_or(""),
                nullptr, false)
                .value("code", -1),
            1007);
  // A body just within the limit is read (and refused for what it says, not for its size).
  EXPECT_EQ(fresh.PostRaw(padding, "x", {}).code(), 1003);
}

// Plain TCP connections that never send a byte.
class IdleConnections {
 public:
  IdleConnections(int port, int count) {
    for (int i = 0; i < count; ++i) {
      const int socket = support::OpenIdleConnection(port);
      if (socket >= 0) sockets_.push_back(socket);
    }
  }
  ~IdleConnections() {
    for (const int socket : sockets_) ::close(socket);
  }
  size_t size() const { return sockets_.size(); }
  // Connections the service has not closed: nothing to read, no end of stream.
  size_t StillOpen() const {
    size_t open = 0;
    for (const int socket : sockets_) open += support::IsStillOpen(socket) ? 1 : 0;
    return open;
  }
  // Waits up to `seconds` on the first connection; true when the service closed it.
  bool FirstIsClosedWithin(int seconds) const {
    const timeval wait{seconds, 0};
    setsockopt(sockets_.front(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char byte;
    return ::recv(sockets_.front(), &byte, 1, 0) == 0;
  }

 private:
  std::vector<int> sockets_;
};

TEST_F(HostileInputTest, IdleConnectionsDoNotHoldUpOtherClients) {
  // Idle connections are kept far longer than the test runs, so an answer cannot come from a
  // worker freed by closing one of them.
  configure_ = [](BackendOptions& options) { options.connectionTimeout = std::chrono::minutes(5); };
  StopServer();
  StartServer();
  const IdleConnections idle(server_->port(), 100);
  ASSERT_EQ(idle.size(), 100u);

  WireClient fresh(*server_);
  fresh.SetReadTimeout(std::chrono::seconds(10));
  EXPECT_EQ(fresh.Post({{"method", "strategy"}, {"bizCode", "startup"}}).code(), 0);
  EXPECT_EQ(Login(fresh, "device-b")["userID"].get<std::string>().size(), 16u);
  EXPECT_EQ(idle.StillOpen(), 100u);
}

TEST_F(HostileInputTest, IdleConnectionIsClosedAfterTheConnectionTimeOut) {
  configure_ = [](BackendOptions& options) {
    options.connectionTimeout = std::chrono::milliseconds(200);
  };
  StopServer();
  StartServer();
  const IdleConnections idle(server_->port(), 1);
  ASSERT_EQ(idle.size(), 1u);
  EXPECT_TRUE(idle.FirstIsClosedWithin(30));
}

}  // namespace
}  // namespace backend::testing
