#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the level end, settings, knowledge and reward popups component types of layout files:
// VOQWinView, VOQNormalWinView, VOQLoseView, VOQSettingView, VOQKnowledgeView,
// VOQCollectChestView, VOQCollectCashChessView, VOQCollectCashView and VOQWheelView with its
// WheelItem slots.
void RegisterPopupViews(engine::ComponentRegistry& registry);

}  // namespace game
