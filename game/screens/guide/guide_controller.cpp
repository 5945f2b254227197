/*
 * Turns a guide request into a dark mask with a hole. Both Guide overloads go through Choose,
 * which picks the material and the fitting for the shape; then the target becomes the touch hole
 * and the fitting draws through the material. Start gathers the parts once, and Choose calls it
 * first, so a guide may come before the engine's own Start. If the setup failed or the shape has
 * no fitting, Guide leaves the mask as it was.
 */
#include "game/screens/guide/guide_controller.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/guide/guide_material.h"
#include "game/screens/guide/guide_shapes.h"

namespace game {

void GuideController::Register(engine::ComponentRegistry& registry) {
  registry.Register<GuideController>(
      "GuideController", [](GuideController& mask, engine::ComponentProperties& p) {
        p.ReadReference("rectMat", "GuideMaterial",
                        std::function<void(GuideMaterial&)>(
                            [&mask](GuideMaterial& material) { mask.rectMat = &material; }));
        p.ReadReference("circleMat", "GuideMaterial",
                        std::function<void(GuideMaterial&)>(
                            [&mask](GuideMaterial& material) { mask.circleMat = &material; }));
      });
}

void GuideController::Start() {
  if (checked_) return;
  // Set before the checks, so a failed setup is logged once and not tried again; parts added later
  // go unnoticed.
  checked_ = true;
  image_ = gameObject().GetComponent<engine::ui::Image>();
  if (!image_) {
    engine::LogError("mask初始化失败");
    return;
  }
  // Both are needed even if a single shape is used, since Choose switches both objects.
  if (!rectMat || !circleMat) {
    engine::LogError("材质未赋值");
    return;
  }
  // Either may be missing: the mask is still ready, and Choose turns down just the shape without
  // its fitting.
  rectGuide_ = gameObject().GetComponent<RectGuide>();
  circleGuide_ = gameObject().GetComponent<CircleGuide>();
  ready_ = true;
}

bool GuideController::Choose(GuideShape shape, GuideMaterial*& material, GuideBase*& fitting) {
  Start();  // a guide may start in the frame the mask was made
  if (!ready_) return false;
  switch (shape) {
    case GuideShape::Rect:
      material = rectMat;
      fitting = rectGuide_;
      break;
    case GuideShape::Circle:
      material = circleMat;
      fitting = circleGuide_;
      break;
    default:
      return false;
  }
  if (!fitting) return false;
  rectMat->gameObject().SetActive(material == rectMat);
  circleMat->gameObject().SetActive(material == circleMat);
  return true;
}

void GuideController::Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target,
                            GuideShape shape) {
  GuideMaterial* material = nullptr;
  GuideBase* fitting = nullptr;
  if (!Choose(shape, material, fitting)) return;
  SetHoleTarget(target);
  fitting->Guide(canvas, target, *material);
}

void GuideController::Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target,
                            GuideShape shape, float scale, float seconds) {
  GuideMaterial* material = nullptr;
  GuideBase* fitting = nullptr;
  if (!Choose(shape, material, fitting)) return;
  SetHoleTarget(target);
  fitting->Guide(canvas, target, *material, scale, seconds);
}

}  // namespace game
