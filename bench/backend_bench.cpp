// The stand-in backend under load, over real HTTPS on loopback: login round trips on one
// kept-alive connection, and 50 concurrent clients sending payout requests (each with its own
// request id) for 20 s, alone and with 100 idle connections held open the whole time (each one
// opened again when the service closes it), and the idle connections alone. Reports throughput,
// 99th-percentile latency, calls that failed, calls lost or stored twice (stored rows minus
// successful answers), the growth of the resident memory between the first and the last second, and
// the slowest login made on a new connection meanwhile (one every 250 ms: what a game starting up
// would meet).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "sdk/core/base64.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/md5.h"
#include "server/backend_server.h"
#include "server/store.h"
#include "tests/support/idle_connection.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kAppKey = "bench-key";
constexpr const char* kAppSecret = "bench-secret";

struct RunningBackend {
  RunningBackend() {
    backend::BackendOptions options;
    options.dataDir = dir;
    options.credentials = {kAppKey, kAppSecret};
    server = std::make_unique<backend::BackendServer>(std::move(options));
    std::string error;
    if (!server->Start(&error)) std::abort();
  }
  ~RunningBackend() { server->Stop(); }
  const test_support::TempFolder folder{"backend-bench"};
  const std::filesystem::path dir = folder.path();
  std::unique_ptr<backend::BackendServer> server;
};

class BenchClient {
 public:
  explicit BenchClient(const backend::BackendServer& server)
      : url_(server.url()), http_("127.0.0.1", server.port()) {
    http_.set_ca_cert_path(server.certificatePath().c_str());
    http_.enable_server_certificate_verification(true);
    http_.set_keep_alive(true);
    http_.set_tcp_nodelay(true);
  }

  // The answer's business code, or -1 when the exchange failed.
  int Post(const nlohmann::json& body, const std::string& token, const std::string& nonce,
           nlohmann::json* data = nullptr) {
    const std::string plain = body.dump();
    const httplib::Headers headers = {
        {"Authorization", "Basic " + VOQ::Base64Encode(std::string(kAppKey) + ":" + kAppSecret)},
        {"X-Sign", VOQ::Md5Hex(plain)},
        {"X-Nonce", nonce},
        {"X-Token", token}};
    const httplib::Result result = http_.Post(
        "/", headers, *VOQ::EncryUtil::EncryData(plain, url_, VOQ::EntryType::AES), "text/plain");
    if (!result || result->status != 200) return -1;
    const nlohmann::json answer = nlohmann::json::parse(
        VOQ::EncryUtil::DecrypData(result->body, url_, VOQ::EntryType::AES).value_or(""), nullptr,
        false);
    if (!answer.is_object()) return -1;
    if (data) *data = answer.value("data", nlohmann::json());
    return answer.value("code", -1);
  }

  std::string Login(const std::string& device) {
    nlohmann::json data;
    Post({{"method", "login"}, {"batId", device}}, "", "", &data);
    return data.is_object() ? data.value("assToken", "") : "";
  }

 private:
  std::string url_;
  httplib::SSLClient http_;
};

// Plain TCP connections that never send a byte, kept at `count` open until destroyed: a socket
// the service closed is replaced by a new one.
class IdleConnections {
 public:
  IdleConnections(int port, int count) : port_(port), sockets_(static_cast<size_t>(count), -1) {
    if (count > 0) keeper_ = std::thread([this] { Keep(); });
  }
  ~IdleConnections() {
    stop_ = true;
    if (keeper_.joinable()) keeper_.join();
    for (const int socket : sockets_)
      if (socket >= 0) ::close(socket);
  }
  long reopened() const { return reopened_; }

 private:
  void Keep() {
    for (bool first = true; !stop_; first = false) {
      for (int& socket : sockets_) {
        if (socket >= 0 && support::IsStillOpen(socket)) continue;
        if (socket >= 0) ::close(socket);
        socket = support::OpenIdleConnection(port_);
        if (!first) ++reopened_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  const int port_;
  std::vector<int> sockets_;
  std::atomic<bool> stop_{false};
  std::atomic<long> reopened_{0};
  std::thread keeper_;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_LoginKeptAlive(benchmark::State& state) {
  static const engine::LogSink quiet =
      engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  RunningBackend backend;
  BenchClient client(*backend.server);
  int failures = 0;
  for (auto _ : state) failures += client.Login("device-1").empty() ? 1 : 0;
  state.SetItemsProcessed(state.iterations());
  state.counters["failed"] = failures;
}
BENCHMARK(BM_LoginKeptAlive)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Arguments: concurrent clients, seconds, idle connections held open.
void BM_ConcurrentPayouts(benchmark::State& state) {
  static const engine::LogSink quiet =
      engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  const int clients = static_cast<int>(state.range(0));
  const auto duration = std::chrono::seconds(state.range(1));
  const int idleCount = static_cast<int>(state.range(2));
  for (auto _ : state) {
    RunningBackend backend;
    const IdleConnections idle(backend.server->port(), idleCount);
    std::atomic<long> succeeded{0}, failed{0};
    std::atomic<long> rssAfterWarmUp{0};
    std::mutex latenciesMutex;
    std::vector<double> latencies;
    const auto start = std::chrono::steady_clock::now();
    const auto running = [&] { return std::chrono::steady_clock::now() - start < duration; };
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        BenchClient client(*backend.server);
        const std::string token = client.Login("device-" + std::to_string(c));
        const nlohmann::json payout = {
            {"method", "withdraw"},     {"zichanleixing", 8},
            {"tixianleixing", 7},       {"total", 0.5},
            {"zhifufangshi", "Paypal"}, {"shoukuanzhanghao", "bench@example.com"}};
        std::vector<double> own;
        for (long n = 0; running(); ++n) {
          const auto sent = std::chrono::steady_clock::now();
          const int code = client.Post(payout, token, std::to_string(c) + "-" + std::to_string(n));
          own.push_back(MillisecondsSince(sent));
          (code == 0 ? succeeded : failed)++;
        }
        std::lock_guard lock(latenciesMutex);
        latencies.insert(latencies.end(), own.begin(), own.end());
      });
    }
    double slowestNewConnection = 0;
    long newConnectionFailures = 0;
    int newcomers = 0;
    threads.emplace_back([&] {
      for (; running(); ++newcomers) {
        const int n = newcomers;
        if (rssAfterWarmUp == 0 &&
            std::chrono::steady_clock::now() - start > std::chrono::seconds(1))
          rssAfterWarmUp = ResidentKilobytes();
        const auto sent = std::chrono::steady_clock::now();
        BenchClient newcomer(*backend.server);
        if (newcomer.Login("newcomer-" + std::to_string(n)).empty()) ++newConnectionFailures;
        slowestNewConnection = std::max(slowestNewConnection, MillisecondsSince(sent));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
      }
    });
    for (std::thread& thread : threads) thread.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long rssAtEnd = ResidentKilobytes();

    std::sort(latencies.begin(), latencies.end());
    const auto store = backend::Store::Open(backend.dir / "backend.sqlite");
    long stored = 0;
    // Every login made a user, numbered from 1; only the payout clients' users hold payouts.
    if (store) {
      for (int64_t user = 1; user <= clients + newcomers; ++user)
        stored += static_cast<long>(store.value()
                                        ->Payouts(user, 8, 7)
                                        .value_or(std::vector<backend::PayoutRecord>{})
                                        .size());
    }
    state.counters["requests_per_s"] = static_cast<double>(succeeded + failed) / seconds;
    state.counters["p99_ms"] = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];
    state.counters["failed"] = static_cast<double>(failed + newConnectionFailures);
    state.counters["lost_or_doubled"] = static_cast<double>(stored - succeeded);
    state.counters["rss_growth_kb"] = static_cast<double>(rssAtEnd - rssAfterWarmUp);
    state.counters["new_connection_max_ms"] = slowestNewConnection;
    state.counters["idle_reopened"] = static_cast<double>(idle.reopened());
  }
}
BENCHMARK(BM_ConcurrentPayouts)
    ->ArgNames({"clients", "seconds", "idle"})
    ->Args({0, 10, 100})
    ->Args({50, 20, 0})
    ->Args({50, 20, 100})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
