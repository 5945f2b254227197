#pragma once

#include "engine/ui/hole_filter.h"
#include "game/screens/guide/guide_request.h"

namespace engine {
class Canvas;
class ComponentRegistry;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class CircleGuide;
class GuideBase;
class GuideMaterial;
class RectGuide;

// The dark mask of a guide, on the mask's image: it takes every touch except those inside its
// target's rectangle, which reach the control beneath. It draws through one of two looks set in
// the layout ("rectMat" and "circleMat", each an object with a GuideMaterial) and fits the hole
// with the RectGuide or CircleGuide beside it.
class GuideController : public engine::ui::HoleFilter {
 public:
  // Registers "GuideController" for layout files: "rectMat" and "circleMat" (references).
  static void Register(engine::ComponentRegistry& registry);

  GuideMaterial* rectMat = nullptr;
  GuideMaterial* circleMat = nullptr;

  // False, with the error logged, when the mask lacks its image or a look.
  bool IsReady() const { return ready_; }

  // Shows the hole of `shape` over `target` at once, or shrinking from `scale` times its size
  // onto it in `seconds`. Any other shape does nothing.
  void Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target, GuideShape shape);
  void Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target, GuideShape shape,
             float scale, float seconds);

 protected:
  void Start() override;

 private:
  // The look and the fitting of `shape`, with the other look hidden; false when there is none.
  bool Choose(GuideShape shape, GuideMaterial*& material, GuideBase*& fitting);

  engine::ui::Image* image_ = nullptr;
  RectGuide* rectGuide_ = nullptr;
  CircleGuide* circleGuide_ = nullptr;
  bool ready_ = false;
  bool checked_ = false;
};

}  // namespace game
