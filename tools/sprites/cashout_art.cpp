#include "cashout_art.h"

#include <cmath>
#include <cstdint>

namespace sprites {
namespace {

struct PaymentLook {
  const char* type;   // the payment type's name, as in the picture names
  const char* label;  // what the card shows
  Rgba8 colour;
};

// The payment types the shipped configuration offers, in their brand-like colours.
constexpr PaymentLook kLooks[] = {
    {"PayPal", "PayPal", {24, 78, 160, 255}},    {"Pix", "Pix", {40, 178, 160, 255}},
    {"PagBank", "PagBank", {232, 170, 30, 255}}, {"DANA", "DANA", {20, 130, 220, 255}},
    {"Sberbank", "Sber", {34, 150, 70, 255}},
};

constexpr Rgba8 kWhite{255, 255, 255, 255};

// A payment card: a rounded body in the type's colour with a light band, a chip and the name.
Image Card(const PaymentLook& look, int w, int h) {
  Image image(w, h);
  const float s = h / 120.0f;
  Paint(image, RoundedRect(2, 2, w - 4.0f, h - 4.0f, 16 * s), Shade(look.colour, 0.7f));
  Paint(image, RoundedRect(3, 3, w - 6.0f, h - 8.0f, 15 * s),
        VerticalGradient(3, h - 5.0f, Shade(look.colour, 1.35f), look.colour));
  const Shape body = RoundedRect(3, 3, w - 6.0f, h - 8.0f, 15 * s);
  const Shape outside = Minus(RoundedRect(0, 0, w, h, 0), body);
  Paint(image, Minus(Segment(0, h * 0.78f, w, h * 0.58f, 9 * s), outside),
        Shade(look.colour, 1.15f));
  Paint(image, RoundedRect(18 * s, 20 * s, 30 * s, 22 * s, 4 * s), Rgba8{236, 200, 96, 255});
  Paint(image, Segment(18 * s, 31 * s, 48 * s, 31 * s, 0.8f * s), Rgba8{180, 140, 50, 255});
  Text(image, look.label, w / 2.0f + 10 * s, h / 2.0f + 4 * s, 34 * s, kWhite);
  return image;
}

// A pale field of soft stripes and dots, drawn from `seed`, for the code's digits to sit on.
Image CodeBackground(int seed) {
  constexpr int kW = 300, kH = 110;
  Image image(kW, kH);
  const float hue = std::fmod(seed * 47.0f + 20.0f, 360.0f);
  Paint(image, RoundedRect(0, 0, kW, kH, 12),
        VerticalGradient(0, kH, FromHsv(hue, 0.18f, 0.98f), FromHsv(hue + 30, 0.28f, 0.9f)));
  uint32_t state = 2654435761u * static_cast<uint32_t>(seed + 1);
  const auto next = [&state](float range) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * range;
  };
  for (int i = 0; i < 7; ++i) {
    const float y0 = next(kH), y1 = next(kH);
    Paint(image, Segment(0, y0, kW, y1, 1.5f), FromHsv(hue + next(90), 0.35f, 0.8f));
  }
  for (int i = 0; i < 40; ++i)
    Paint(image, Circle(next(kW), next(kH), 1.5f + next(3)), FromHsv(hue + next(120), 0.3f, 0.85f));
  return image;
}

}  // namespace

void DrawCashOutArt(const std::function<void(const std::string& name, const Image& image)>& save) {
  for (const PaymentLook& look : kLooks) {
    save(std::string("Card_") + look.type, Card(look, 200, 120));
    save(std::string("BigCard_") + look.type, Card(look, 400, 240));
  }
  for (int i = 0; i < 10; ++i) save("VerificationCodeBg_" + std::to_string(i), CodeBackground(i));
}

}  // namespace sprites
