#pragma once

#include <functional>
#include <string>

#include "paint.h"

namespace sprites {

// The cash-out's art: a small and a large card per payment type the game offers
// ("Card_<type>", "BigCard_<type>") and ten verification code backgrounds
// ("VerificationCodeBg_0" to "VerificationCodeBg_9"), each handed to `save` by name.
void DrawCashOutArt(const std::function<void(const std::string& name, const Image& image)>& save);

}  // namespace sprites
