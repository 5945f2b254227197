/*
 * Runs WebClient against a real loopback server and checks what reaches the wire, how outcomes are
 * classified and when they are delivered. A request finishes in the background, but its operation
 * turns done and its callback runs only inside World::Tick, so the tests alternate WaitForFinished
 * with Tick. Server handlers run on other threads and share the last /echo request with the test
 * through a mutex. The /stall handler stays blocked until the fixture is torn down, which gives
 * the timeout, cancel and shutdown tests a request that is still in flight.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/web_client.h"
#include "engine/routine/routine_runner.h"
#include "engine/routine/waits.h"
#include "engine/scene/world.h"
#include "tests/engine/net/loopback_https.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Handlers are registered before Start(), so the server never runs with only some of its paths.
class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    https_.server().Get("/echo", [this](const httplib::Request& request, httplib::Response& out) {
      std::lock_guard lock(seenMutex_);
      seen_ = request;
      out.set_content("hello " + request.get_param_value("who"), "text/plain");
    });
    https_.server().Post("/echo", [this](const httplib::Request& request, httplib::Response& out) {
      std::lock_guard lock(seenMutex_);
      seen_ = request;
      out.set_content(request.body, "text/plain");
    });
    https_.server().Get("/fail", [](const httplib::Request&, httplib::Response& out) {
      out.status = 500;
      out.set_content("broken", "text/plain");
    });
    https_.server().Get("/moved", [](const httplib::Request&, httplib::Response& out) {
      out.set_redirect("/echo?who=moved");
    });
    // Answers with the client's own TCP port, which identifies the connection a request came in
    // on.
    https_.server().Get("/port", [](const httplib::Request& request, httplib::Response& out) {
      out.set_content(std::to_string(request.remote_port), "text/plain");
    });
    https_.server().Get("/stall", [this](const httplib::Request&, httplib::Response& out) {
      // Blocks until TearDown() or for 10 seconds at most, so a test that goes wrong cannot hold
      // the server thread forever.
      release_.wait_for(std::chrono::seconds(10));
      out.set_content("late", "text/plain");
    });
    https_.Start();
  }
  // Frees a handler still waiting in /stall before the members are destroyed; otherwise stopping
  // the server would have to wait for that handler to run out its 10 seconds.
  void TearDown() override { releaser_.set_value(); }

  WebRequest Request(const std::string& path, const std::string& method = "GET") {
    WebRequest request;
    request.method = method;
    request.url = https_.url() + path;
    request.timeoutSeconds = 10;
    return request;
  }

  // Steps frames until the operation is delivered (bounded, so a fault fails instead of hanging).
  void PumpUntilDone(WebClient& client, const WebOperation& operation) {
    // Each round waits up to 5 seconds for a finished request, then ticks once, because only a
    // tick delivers it.
    for (int i = 0; i < 200 && !operation.isDone(); ++i) {
      client.WaitForFinished(5.0);
      world_.Tick(kFrame);
    }
    ASSERT_TRUE(operation.isDone());
  }

  // Returns a copy made under the lock, since a server thread may write seen_ at any time.
  httplib::Request Seen() {
    std::lock_guard lock(seenMutex_);
    return seen_;
  }

  // Member order matters here. The promise, mutex and seen_ come before https_, so they outlive
  // the server threads that use them. client_ comes last because it is built from world_ and the
  // certificate path, and it is destroyed before either.
  std::promise<void> releaser_;
  std::shared_future<void> release_ = releaser_.get_future().share();
  std::mutex seenMutex_;
  httplib::Request seen_;
  nettest::LoopbackHttps https_;
  World world_;
  WebClient client_{world_, WebClientSettings{https_.caFile().string()}};
};

TEST_F(WebClientTest, GetRoundTripDeliversInAFrameOnTheMainThread) {
  int calls = 0;
  std::thread::id calledOn;
  auto operation = client_.Send(Request("/echo?who=you"), [&](const WebResponse& response) {
    ++calls;
    calledOn = std::this_thread::get_id();
    EXPECT_EQ(response.body, "hello you");
  });
  // The request has finished, yet the operation is not done until the tick below.
  ASSERT_TRUE(client_.WaitForFinished(10.0));
  EXPECT_FALSE(operation->isDone()) << "delivered only inside a frame";
  world_.Tick(kFrame);
  ASSERT_TRUE(operation->isDone());
  EXPECT_EQ(operation->response().result, WebResult::Success);
  EXPECT_EQ(operation->response().status, 200);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  // A second tick shows that the callback is not repeated.
  world_.Tick(kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client_.inFlight(), 0u);
}

TEST_F(WebClientTest, ARedirectIsReportedWithItsResolvedAddressAndNotFollowed) {
  // set_redirect answers 302 with the relative address "/echo?who=moved"; the client is expected
  // to report it as an absolute one, with the server's scheme, host and port in front.
  auto moved = client_.Send(Request("/moved"));
  auto plain = client_.Send(Request("/echo?who=you"));
  PumpUntilDone(client_, *moved);
  PumpUntilDone(client_, *plain);
  EXPECT_EQ(moved->response().result, WebResult::Success);
  EXPECT_EQ(moved->response().status, 302);
  EXPECT_EQ(moved->response().redirectUrl, https_.url() + "/echo?who=moved");
  EXPECT_EQ(plain->response().redirectUrl, "");
  EXPECT_EQ(Seen().get_param_value("who"), "you") << "the redirect was not followed";
}

TEST_F(WebClientTest, HeadersAreSetOnceByNameAndEmptyValuesAreSentEmpty) {
  // Plain HTTP to a raw socket, to see the header lines exactly as they go out.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so the system picks a free one and getsockname reads it back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  // Listening starts before the request is sent, so the connection is queued even if the peer
  // thread has not reached accept yet.
  ASSERT_EQ(::listen(listener, 1), 0);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  // Written by the peer thread and read here only after peer.join(), so it needs no lock.
  std::string wire;
  std::thread peer([&] {
    const int connection = ::accept(listener, nullptr, nullptr);
    char buffer[4096];
    // The headers may arrive in several pieces; the blank line marks their end, and a closed or
    // failed connection ends the loop too.
    while (wire.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
      if (got <= 0) break;
      wire.append(buffer, static_cast<size_t>(got));
    }
    // The zero length tells the client that the response is complete without a body.
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
    ::send(connection, answer.data(), answer.size(), 0);
    ::close(connection);
  });

  WebRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  request.timeoutSeconds = 10;
  request.headers.Set("X-Token", "first");
  // Names match without regard to case: the second Set replaces the value but keeps the first
  // spelling, so the wire shows "X-Token: second".
  request.headers.Set("x-token", "second");
  request.headers.Set("X-Empty", "");
  auto operation = client_.Send(std::move(request));
  PumpUntilDone(client_, *operation);
  peer.join();
  ::close(listener);
  EXPECT_EQ(operation->response().result, WebResult::Success);
  EXPECT_NE(wire.find("\r\nX-Token: second\r\n"), std::string::npos) << wire;
  EXPECT_EQ(wire.find("first"), std::string::npos) << wire;
  // The line must end right after the colon: the header is sent with no value rather than dropped.
  EXPECT_NE(wire.find("\r\nX-Empty:\r\n"), std::string::npos) << wire;
}

TEST_F(WebClientTest, PostSendsTheBodyUnchanged) {
  WebRequest request = Request("/echo", "POST");
  // The tail holds characters that form encoding would change, so all 5005 bytes must come back as
  // they were sent.
  request.body = std::string(5000, 'x') + "+/=&?";  // larger than one "Expect" threshold
  // Sent as a copy, because request.body is compared with the echo below.
  auto operation = client_.Send(request);
  PumpUntilDone(client_, *operation);
  EXPECT_EQ(operation->response().result, WebResult::Success);
  EXPECT_EQ(operation->response().body, request.body);
  EXPECT_EQ(Seen().method, "POST");
}

// An answer with status 500 is a ProtocolError that keeps its status and body. With no connection
// there is no status, so the result is a ConnectionError with status 0 and an error text.
TEST_F(WebClientTest, FailuresAreClassified) {
  auto serverError = client_.Send(Request("/fail"));
  PumpUntilDone(client_, *serverError);
  EXPECT_EQ(serverError->response().result, WebResult::ProtocolError);
  EXPECT_EQ(serverError->response().status, 500);
  EXPECT_EQ(serverError->response().body, "broken");

  // A port that nothing listens on: bind one, then close it.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  WebRequest refused;
  refused.timeoutSeconds = 10;
  refused.url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  auto unreachable = client_.Send(refused);
  PumpUntilDone(client_, *unreachable);
  EXPECT_EQ(unreachable->response().result, WebResult::ConnectionError);
  EXPECT_EQ(unreachable->response().status, 0);
  EXPECT_FALSE(unreachable->response().error.empty());
}

TEST_F(WebClientTest, CertificatesAreAlwaysVerified) {
  // Without the test's authority the self-signed certificate is refused.
  WebClient untrusting(world_);
  auto untrusted = untrusting.Send(Request("/echo"));
  PumpUntilDone(untrusting, *untrusted);
  EXPECT_EQ(untrusted->response().result, WebResult::ConnectionError);

  // Trusted, but not issued for this host name.
  WebRequest otherHost = Request("/echo");
  // Same server and port, reached by name; the certificate lists only the IP address.
  otherHost.url = "https://localhost:" + std::to_string(https_.port()) + "/echo";
  auto mismatch = client_.Send(otherHost);
  PumpUntilDone(client_, *mismatch);
  EXPECT_EQ(mismatch->response().result, WebResult::ConnectionError);
}

TEST_F(WebClientTest, TimeOutEndsTheRequest) {
  WebRequest request = Request("/stall");
  // Far shorter than the 10 seconds /stall may block, so the client gives up first.
  request.timeoutSeconds = 0.3;
  int calls = 0;
  auto operation = client_.Send(request, [&](const WebResponse&) { ++calls; });
  PumpUntilDone(client_, *operation);
  EXPECT_EQ(operation->response().result, WebResult::Timeout);
  EXPECT_EQ(calls, 1);
}

TEST_F(WebClientTest, CancelDeliversCancelledOnce) {
  int calls = 0;
  auto operation = client_.Send(Request("/stall"), [&](const WebResponse& response) {
    ++calls;
    EXPECT_EQ(response.result, WebResult::Cancelled);
  });
  // Nothing can be delivered in this frame, as /stall has not answered; the cancel then meets a
  // request in flight.
  world_.Tick(kFrame);
  operation->Cancel();
  PumpUntilDone(client_, *operation);
  // Cancelling an operation that is already done must not call back again.
  operation->Cancel();
  world_.Tick(kFrame);
  EXPECT_EQ(calls, 1);
}

TEST_F(WebClientTest, ConnectionIsKeptAliveBetweenRequests) {
  auto first = client_.Send(Request("/port"));
  PumpUntilDone(client_, *first);
  auto second = client_.Send(Request("/port"));
  PumpUntilDone(client_, *second);
  // Equal ports mean that both requests used one TCP connection.
  EXPECT_EQ(first->response().body, second->response().body);
}

// An empty component, there because StartRoutine takes an owner.
class RoutineOwner : public Component {};

// The request is taken by value so that it lives in the coroutine frame; client and got are
// references and must outlive the routine.
Routine AwaitRequest(WebClient& client, WebRequest request, std::string& got) {
  auto operation = client.Send(std::move(request));
  co_await WaitForWebRequest(operation);
  got = operation->response().body;
}

TEST_F(WebClientTest, RoutineResumesInTheDeliveringFrame) {
  RoutineRunner runner(world_);
  GameObject& object = world_.CreateObject("owner");
  auto& owner = object.AddComponent<RoutineOwner>();
  std::string got;
  runner.StartRoutine(owner, AwaitRequest(client_, Request("/echo?who=routine"), got));
  // The operation is hidden inside the routine, so the loop watches got instead of calling
  // PumpUntilDone.
  for (int i = 0; i < 200 && got.empty(); ++i) {
    client_.WaitForFinished(5.0);
    world_.Tick(kFrame);
  }
  EXPECT_EQ(got, "hello routine");
}

TEST_F(WebClientTest, ShuttingDownWithRequestsInFlightDeliversNothing) {
  int calls = 0;
  std::shared_ptr<WebOperation> operation;
  {
    // Destroyed at the end of this block while /stall still holds its request; the shared
    // operation lives on outside.
    WebClient shortLived(world_, WebClientSettings{https_.caFile().string()});
    operation = shortLived.Send(Request("/stall"), [&](const WebResponse&) { ++calls; });
  }
  world_.Tick(kFrame);
  operation->Cancel();  // safe after the client is gone
  // No result was delivered, so the operation stays not done even after the cancel.
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
