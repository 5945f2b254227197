#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A background that changes picture every `changeLevel` levels, on the sprite renderer or the
// interface image of its object. It needs at least two pictures and a `changeLevel` above 0;
// otherwise it keeps its first picture.
class BackgroundChange : public engine::Component {
 public:
  // Registers "BackgroundChange" for layout files: "images" (a reference to the object whose
  // children hold the pictures) and "changeLevel".
  static void Register(engine::ComponentRegistry& registry);

  std::vector<engine::Sprite> images;
  int changeLevel = 0;

  // At a level that is a multiple of `changeLevel`, once per level: another picture, chosen at
  // random among the others.
  void Change(int level);

  int currentIndex() const { return currentIndex_; }
  int lastChangeLevel() const { return lastChangeLevel_; }

 protected:
  void Start() override;

 private:
  void Show(int index);

  int currentIndex_ = 0;
  int lastChangeLevel_ = 0;
};

}  // namespace game
