#include "game/play/scene_hooks.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_screen.h"
#include "game/play/game_scene.h"
#include "game/screens/combo_show.h"
#include "game/screens/localization.h"
#include "game/screens/toast_view.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "game/ui/view_layers.h"
#include "sdk/analytics/analytics.h"

namespace game {
namespace {

constexpr std::string_view kCutScenesView = "VOQCutScenesView";

bool ContentHolds(const engine::World& world, std::string_view address) {
  const auto* loader = world.Service<engine::AssetLoader>();
  return loader && loader->locator().Contains(address);
}

void OpenCutScene(const engine::World& world, std::function<void(int status)> onStatus) {
  ToastBase* toasts = ToastBase::Instance();
  if (!toasts || !ContentHolds(world, kCutScenesView)) {
    engine::LogWarning("GameScene: no transition view; the level is laid out at once");
    onStatus(kViewStatusBusinessCompleted);
    return;
  }
  toasts->OpenView(
      std::string(kCutScenesView), std::nullopt, {},
      [onStatus = std::move(onStatus)](ViewStatus status) { onStatus(static_cast<int>(status)); });
}

}  // namespace

engine::Vec3 BoardPointOnCanvas(const engine::World& world, engine::Vec3 board) {
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return board;
  const engine::Vec3 screen = camera->WorldToScreenPoint(board);
  const engine::Vec2 size = engine::ui::ScreenSize(world);
  return {screen.x, size.y - screen.y, 0};
}

void ConnectSceneHooks(GameScene& scene) {
  const engine::World& world = scene.world();
  BoardHooks& hooks = scene.hooks;
  hooks.raiseEvent = [](int eventId) { EventCenter::TriggerEvent(eventId); };
  hooks.raiseCoinFly = [](engine::Vec3 canvasPoint, double amount) {
    EventCenter::TriggerEvent<CoinFlyLevel, engine::Vec3, double>(
        CoinFlyEvent, CoinFlyLevel::Level1, canvasPoint, amount);
  };
  hooks.openPopup = [](std::string_view view) {
    if (NiceBase* popups = NiceBase::Instance())
      popups->OpenView(std::string(view), std::nullopt, {}, {});
  };
  hooks.queuePopup = [](std::string_view view) {
    if (NiceBase* popups = NiceBase::Instance()) popups->QueueView(std::string(view), {}, {});
  };
  hooks.showToast = [](std::string_view term, float seconds) {
    VOQToastView::Show(Localization::GetTranslation(term), seconds);
  };
  hooks.trackLevel = [](std::string_view event, int level) {
    VOQ::Analytics::Track(event, {"level", level});
  };
  hooks.track = [](std::string_view event) { VOQ::Analytics::Track(event); };
  hooks.openCutScene = [&world](std::function<void(int status)> onStatus) {
    OpenCutScene(world, std::move(onStatus));
  };
  // Without a combo display no combo runs: every clear counts once.
  hooks.comboCount = [] { return std::max(1, ComboShow::curComboCount); };
  hooks.boardToCanvas = [&world](engine::Vec3 board) { return BoardPointOnCanvas(world, board); };
}

}  // namespace game
