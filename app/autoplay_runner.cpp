#include "app/autoplay_runner.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/engine_host.h"
#include "app/network_pacing.h"
#include "app/on_demand_renderer.h"
#include "app/quit_signals.h"
#include "app/run_ending.h"
#include "app/screenshot_recorder.h"
#include "engine/prefs/prefs.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/software_renderer.h"
#include "engine/time/frame_loop.h"
#include "game/play/auto_cash_out.h"
#include "game/play/auto_player.h"
#include "game/play/currency_manager.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/screens/h5_entrance.h"
#include "sdk/core/events.h"

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / EngineHost::kFrameRate;
constexpr double kDefaultBoundSeconds = 3600.0;
// Every autoplay run deals the same tiles, so runs repeat exactly.
constexpr uint64_t kRandomSeed = 20240501;
// After the last level end, how long the run waits for the next level to be laid out.
constexpr double kNextLevelWaitSeconds = 10.0;

// A cash amount in its currency's digits ("1.50", not "1.5").
std::string CashText(double amount) {
  constexpr int kCash = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", game::CurrencyManager::GetDigits(kCash), amount);
  return text;
}
std::string CashBalanceText() {
  return CashText(game::CurrencyManager::GetAmount(0));
}

// What a cash-out line says of a payout's step.
const char* StepText(game::WithdrawManager::PayoutStep step) {
  using Step = game::WithdrawManager::PayoutStep;
  switch (step) {
    case Step::Requested:
      return "requested";
    case Step::Paid:
      return "paid";
    case Step::Pending:
      return "pending";
    case Step::Refused:
      return "refused";
  }
  return "?";
}

// Reports each web-ad page's end while it lives.
class WebAdPageLines {
 public:
  explicit WebAdPageLines(std::string& lines) {
    game::H5Entrance::onPageEnded = [&lines](std::string_view scene, double paid) {
      lines += "web ad " + std::string(scene) + " closed reward " + CashText(paid) + "\n";
    };
  }
  ~WebAdPageLines() { game::H5Entrance::onPageEnded = {}; }
  WebAdPageLines(const WebAdPageLines&) = delete;
  WebAdPageLines& operator=(const WebAdPageLines&) = delete;
};

}  // namespace

int RunAutoplay(const Options& options, const StartView& startView, std::ostream& out,
                std::ostream& err) {
  const QuitSignals signals;
  RunLimit limit = options.limit;
  if (!limit.bounded()) limit.seconds = kDefaultBoundSeconds;

  std::optional<ScreenshotRecorder> recorder;
  if (!OpenRecorder(options, recorder, err)) return 1;

  engine::SharedRandom().Seed(kRandomSeed);
  engine::SoftwareRenderer target(engine::kScreenWidth, engine::kScreenHeight);
  // Only the frames kept as screenshots are drawn.
  OnDemandRenderer renderer(target);
  EngineHost host(renderer);
  startView(host);
  auto& player = host.world().CreateObject("AutoPlayer").AddComponent<game::AutoPlayer>();
  player.style = options.playBadly ? game::AutoPlayer::Style::Bad : game::AutoPlayer::Style::Good;
  // A level moment to keep: the next frame is drawn, then written.
  bool drawDue = false;
  bool captureDue = false;
  double lastEndAt = 0;
  std::vector<int> lost;
  const engine::FrameTime& time = host.world().time();
  // A level end is reported as the next level starts to load; its line is printed once that
  // frame has ended and what it changed is on disk: a printed line is a promise.
  std::string levelLines;
  player.onLevelEnd = [&](int level, bool won) {
    levelLines += "level " + std::to_string(level) + (won ? " won" : " lost") + " cash " +
                  CashBalanceText() + "\n";
    if (!won) lost.push_back(level);
    drawDue = true;
    lastEndAt = time.unscaledTime;
  };
  // So is each web-ad page's end: "web ad <scene> closed reward <amount paid>".
  const WebAdPageLines webAdLines(levelLines);
  auto printLevelLines = [&] {
    if (levelLines.empty()) return;
    engine::PlayerPrefs().Save();
    out << levelLines << std::flush;
    levelLines.clear();
  };
  player.onLevelEndPopupShown = [&] { drawDue = true; };
  player.onLevelLoaded = [&] { drawDue = true; };
  auto& cashOut = player.gameObject().AddComponent<game::AutoCashOut>();
  player.screenTaken = [&cashOut] { return cashOut.Busy(); };
  // "cash out 10.00 requested cash 5.37" once the deduction is saved, then the backend's answer.
  const std::shared_ptr<game::WithdrawManager> withdraw = game::WithdrawManager::Instance();
  const int payoutListener =
      withdraw->AddPayoutListener([&](int, double amount, game::WithdrawManager::PayoutStep step) {
        out << "cash out " << CashText(amount) << " " << StepText(step);
        if (step == game::WithdrawManager::PayoutStep::Requested)
          out << " cash " << CashBalanceText();
        out << "\n" << std::flush;
        drawDue = true;
      });
  // An ad coming on screen is a moment to keep too: its screenshot names the network showing it.
  const auto adShown = VOQ::Delegate<bool>::Keyed(&player, [&](bool shown) {
    if (shown) drawDue = true;
  });
  VOQ::Events::onAdShowEvent.Add(adShown);

  engine::SteppedFrames frames(host.world());
  NetworkPacing pacing(host.world());
  RunOutcome run;
  if (recorder) run.recorder = &*recorder;
  auto finished = [&] {
    if (player.levelEnds() < options.levels) return false;
    // A payout on its way is heard out (its request times out within seconds).
    if (withdraw->IsAnyPayoutInFlight() || cashOut.Busy()) return false;
    return !player.AwaitingNextLevel() || time.unscaledTime - lastEndAt >= kNextLevelWaitSeconds;
  };
  while (!finished() && host.fatalError().empty() && !signals.received()) {
    if (limit.Reached(time.frameCount, time.unscaledTime)) {
      host.ReportFatal("autoplay: " + std::to_string(player.levelEnds()) + " of " +
                       std::to_string(options.levels) + " levels ended within the run's bound");
      break;
    }
    if (recorder && drawDue) {
      renderer.DrawNextFrame();
      drawDue = false;
      captureDue = true;
    }
    pacing.BeforeFrame(kFrameSeconds);
    frames.Step(kFrameSeconds);
    printLevelLines();
    if (captureDue) {
      captureDue = false;
      if (!recorder->Capture(target.target(), time.frameCount, time.unscaledTime, run.error)) {
        run.failed = true;
        break;
      }
    }
  }
  run.signal = signals.received();
  VOQ::Events::onAdShowEvent.Remove(adShown);
  // The closing screenshot shows the board as the run leaves it.
  if (recorder && !run.failed) {
    renderer.DrawNextFrame();
    frames.Step(kFrameSeconds);
  }
  withdraw->RemovePayoutListener(payoutListener);
  std::string details = ", " + std::to_string(player.levelEnds()) + " level ends";
  // The levels lost, so a run that should win them all says at its end which did not.
  for (size_t i = 0; i < lost.size(); ++i)
    details += (i == 0 ? ", lost levels " : ", ") + std::to_string(lost[i]);
  return EndRun(host, renderer, std::move(run), "autoplay", details, out, err);
}

}  // namespace app
