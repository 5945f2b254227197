/*
 * Holds game time back to real time while web requests are in flight, by measuring both clocks
 * from the first frame that finds a request pending.
 */
#include "app/network_pacing.h"

#include <chrono>
#include <utility>

#include "engine/net/web_client.h"

namespace app {
namespace {

class WebClientClock final : public PacingClock {
 public:
  explicit WebClientClock(engine::World& world) : world_(world) {}

  size_t requestsInFlight() const override {
    // Looked up on each call; a world without a web client counts as having nothing in flight.
    const engine::WebClient* client = world_.Service<engine::WebClient>();
    return client ? client->inFlight() : 0;
  }
  double RealSeconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void WaitForAnswer(double seconds) override {
    if (const engine::WebClient* client = world_.Service<engine::WebClient>())
      client->WaitForFinished(seconds);
  }

 private:
  engine::World& world_;
};

}  // namespace

std::unique_ptr<PacingClock> WebClientPacingClock(engine::World& world) {
  return std::make_unique<WebClientClock>(world);
}

NetworkPacing::NetworkPacing(engine::World& world, std::unique_ptr<PacingClock> clock)
    : world_(world), clock_(std::move(clock)) {}

void NetworkPacing::BeforeFrame(double frameSeconds) {
  if (clock_->requestsInFlight() == 0) {
    // Forgetting the start makes the next request measure afresh, so game time gained at full
    // speed is not waited for.
    realStart_.reset();
    return;
  }
  const double gameNow = world_.time().unscaledTime;
  if (!realStart_) {
    realStart_ = clock_->RealSeconds();
    gameStart_ = gameNow;
  }
  const double gameAfterFrame = gameNow + frameSeconds - gameStart_;
  // With 0.1 s of game time reached after this frame and 0.04 s of real time gone, it waits up to
  // 0.06 s.
  const double ahead = gameAfterFrame - (clock_->RealSeconds() - *realStart_);
  if (ahead > 0) clock_->WaitForAnswer(ahead);
}

}  // namespace app
