#pragma once

#include <optional>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {
class GameObject;
}

namespace game {

// Layout files name a list of pictures as an object whose children hold them, in order, each on
// its sprite renderer or interface image (the children are kept inactive).
std::vector<engine::Sprite> SpritesOfChildren(const engine::GameObject& holder);

// The picture an object shows: its interface image's sprite, else its sprite renderer's.
std::optional<engine::Sprite> SpriteOf(const engine::GameObject& object);
// Shows `sprite` on the object's interface image (as its override, as frame animations do) or
// on its sprite renderer.
void ShowSprite(engine::GameObject& object, const engine::Sprite& sprite);

}  // namespace game
