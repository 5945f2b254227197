#pragma once

#include <optional>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

// Draws the world's UI: in each frame the render system builds, every active graphic below an
// active canvas adds its quads under its canvas's order, in hierarchy order. Also holds the
// screen settings the layout reads (screen size, safe area). Registered as the world's UiSystem
// service while it lives; draws through the world's RenderSystem when one exists when it is
// made, or once attached to one.
class UiSystem : public DrawSource {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void AttachTo(RenderSystem& render);

  // The screen size: the one set here, else the render system's, else 720x1280.
  Vec2 screenSize() const;
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  // The safe area in canvas pixels; the whole screen unless set.
  UiRect safeArea() const;
  void SetSafeArea(UiRect area) { safeArea_ = area; }

  // Adds every graphic's quads to `list`.
  void Draw(DrawList& list);
  void SubmitDraws(DrawList& list, const RenderSystem& system) override;

 private:
  World& world_;
  RenderSystem* render_ = nullptr;
  std::optional<Vec2> screenSize_;
  std::optional<UiRect> safeArea_;
  std::vector<Canvas*> canvases_;
};

}  // namespace engine::ui
