#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the level end, settings and knowledge popups component types of layout files:
// VOQWinView, VOQNormalWinView, VOQLoseView, VOQSettingView and VOQKnowledgeView.
void RegisterPopupViews(engine::ComponentRegistry& registry);

}  // namespace game
