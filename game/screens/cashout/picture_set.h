#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"

namespace engine {
class AssetLoader;
}

namespace game {

// Pictures by name, read at once from one content address: an object tree whose children each
// carry an image, named as the picture. The cash-out's payment-type pictures (the address
// "withdraw") and the verification code backgrounds ("VerificationCodeBg", pictures "0" to "9")
// come this way. Nothing (logged) when the address does not load, when a child has no picture,
// or when two pictures share a name.
using PictureSet = std::map<std::string, engine::Sprite, std::less<>>;
std::optional<PictureSet> LoadPictureSet(engine::AssetLoader& loader, std::string_view address);

}  // namespace game
