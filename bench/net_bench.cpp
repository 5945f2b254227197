// Login round trips per second over one kept-alive HTTPS connection to the in-process stand-in
// backend: each iteration is one full encrypted login (build, encrypt, send, decrypt, parse).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/web_client.h"
#include "engine/prefs/prefs.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/world.h"
#include "sdk/core/voq_config.h"
#include "sdk/net/http_ynd.h"
#include "server/backend_server.h"
#include "tests/support/temp_folder.h"

namespace {

// The preferences and the configuration are process-wide, so both are set before the client
// objects exist and reset at the end.
void BM_LoginRoundTrip(benchmark::State& state) {
  const test_support::TempFolder dir("mv-net-bench");
  engine::SetPlayerPrefs(engine::Prefs::Open(dir / "prefs.db"));
  backend::BackendOptions options;
  options.dataDir = dir / "backend";
  options.credentials = {"bench-app-key", "bench-app-secret"};
  backend::BackendServer server(options);
  std::string error;
  if (!server.Start(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto config = std::make_shared<VOQ::VOQConfig>();
  config->serverUrl = server.url();
  // The client takes the same key and secret that the server was given, so both sides agree on
  // them.
  config->appKey = options.credentials.appKey;
  config->appSecret = options.credentials.appSecret;
  VOQ::VOQConfig::SetInstance(config);
  {
    // The inner scope destroys these objects before the shared configuration and preferences are
    // cleared and the server stops.
    engine::World world;
    engine::RoutineRunner runner(world);
    engine::WebClient client(world, {server.certificatePath().string()});
    engine::GameObject& object = world.CreateObject("VOQSDK");
    VOQ::HttpYnd& ynd = object.AddComponent<VOQ::HttpYnd>();
    ynd.Init();
    for (auto _ : state) {
      bool done = false;
      bool ok = false;
      // The callback writes to this iteration's locals by reference, so the iteration must not end
      // before it has run.
      ynd.Login([&](bool success, const std::string&, const VOQ::YndLoginResponse*) {
        done = true;
        ok = success;
      });
      // Each pass waits for the client with a bound, then ticks the world once, until the callback
      // reports success or failure.
      while (!done) {
        client.WaitForFinished(10.0);
        world.Tick(1.0 / 60.0);
      }
      if (!ok) {
        state.SkipWithError("login failed");
        break;
      }
    }
    state.SetItemsProcessed(state.iterations());
  }
  VOQ::VOQConfig::SetInstance(nullptr);
  engine::SetPlayerPrefs(nullptr);
  server.Stop();
}
// Wall time is measured because a login spends part of its time waiting, which CPU time would
// leave out.
BENCHMARK(BM_LoginRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
