#include "game/ui/background_change.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "game/ui/sprite_holders.h"

namespace game {

void BackgroundChange::Register(engine::ComponentRegistry& registry) {
  registry.Register<BackgroundChange>(
      "BackgroundChange", [](BackgroundChange& background, engine::ComponentProperties& p) {
        p.Read("changeLevel", background.changeLevel);
        p.ReadReference("images", [&background](engine::GameObject& holder) -> std::string {
          background.images = SpritesOfChildren(holder);
          return {};
        });
      });
}

void BackgroundChange::Start() {
  if (!images.empty()) Show(currentIndex_);
}

void BackgroundChange::Change(int level) {
  const int count = static_cast<int>(images.size());
  // With one picture there is no other to pick, and a period of 0 has no multiples.
  if (count < 2 || changeLevel <= 0) return;
  if (level % changeLevel != 0 || level == lastChangeLevel_) return;
  // A draw among the other pictures: the ones after the current one shift down by one.
  int index = engine::SharedRandom().Range(0, count - 1);
  if (index >= currentIndex_) ++index;
  Show(index);
  lastChangeLevel_ = level;
}

void BackgroundChange::Show(int index) {
  currentIndex_ = index;
  ShowSprite(gameObject(), images[static_cast<size_t>(index)]);
}

}  // namespace game
