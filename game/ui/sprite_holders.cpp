/*
 * Reads and sets the sprite of objects that show one through a UI Image or a SpriteRenderer,
 * looking at the Image first.
 */
#include "game/ui/sprite_holders.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace game {

std::optional<engine::Sprite> SpriteOf(const engine::GameObject& object) {
  // An Image without a sprite does not end the search; the renderer is tried next.
  if (const auto* image = object.GetComponent<engine::ui::Image>(); image && image->sprite())
    return *image->sprite();
  if (const auto* renderer = object.GetComponent<engine::SpriteRenderer>())
    return renderer->sprite();
  return std::nullopt;
}

std::vector<engine::Sprite> SpritesOfChildren(const engine::GameObject& holder) {
  std::vector<engine::Sprite> sprites;
  // Children without a sprite are left out, so positions can shift: if child 1 has none,
  // sprites[1] comes from a later child.
  for (size_t i = 0; i < holder.childCount(); ++i)
    if (std::optional<engine::Sprite> sprite = SpriteOf(*holder.child(i)))
      sprites.push_back(*sprite);
  return sprites;
}

void ShowSprite(engine::GameObject& object, const engine::Sprite& sprite) {
  if (auto* image = object.GetComponent<engine::ui::Image>()) {
    image->SetOverrideSprite(sprite);
    return;
  }
  if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
}

}  // namespace game
