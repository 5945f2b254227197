#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the tutorial's parts component types of layout files: GuideStep, GuideController,
// GuideMaterial, RectGuide, CircleGuide, EventPermeate and the board's GuideMask.
void RegisterGuideComponents(engine::ComponentRegistry& registry);

}  // namespace game
