// matchvault-sprites: draws the placeholder art the game ships into content/sprites/: the 29
// banknote tile faces, the cash and chest tiles, the tile back and shadow, the tray, buttons,
// panels, icons and progress bar parts, and the cash-out's payment cards and code backgrounds.
// Output is the same on every run.
//
//   matchvault-sprites [output folder]   (default: the build's content/sprites)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "cashout_art.h"
#include "paint.h"

namespace sprites {
namespace {

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kPaper{250, 245, 228, 255};
constexpr Rgba8 kGold{246, 196, 64, 255};

constexpr int kTileW = 128, kTileH = 160;

// The tile body every face sits on: a cream card with a soft edge, the face drawn inside.
void TileCard(Image& image) {
  Paint(image, RoundedRect(2, 2, kTileW - 4, kTileH - 4, 18), Rgba8{214, 200, 170, 255});
  Paint(image, RoundedRect(4, 3, kTileW - 8, kTileH - 10, 16), kPaper);
}

// The colour of banknote `number`. Hues spread by the golden angle so neighbouring numbers
// never look alike; three brightness steps tell apart the notes whose hues come close.
Rgba8 NoteColour(int number) {
  const float hue = std::fmod(number * 137.508f, 360.0f);
  const float value = number % 3 == 0 ? 0.62f : (number % 3 == 1 ? 0.86f : 0.74f);
  return FromHsv(hue, 0.72f, value);
}

// A banknote face: a coloured note with a ribbon pattern, a medallion with the big number and
// the value in two corners.
Image Banknote(int number) {
  Image image(kTileW, kTileH);
  TileCard(image);
  const Rgba8 note = NoteColour(number);
  const Rgba8 dark = Shade(note, 0.55f), light = Shade(note, 1.45f);
  Paint(image, RoundedRect(12, 14, kTileW - 24, kTileH - 34, 10),
        VerticalGradient(14, kTileH - 20, light, note));
  Paint(image,
        Minus(RoundedRect(16, 18, kTileW - 32, kTileH - 42, 7),
              RoundedRect(19, 21, kTileW - 38, kTileH - 48, 5)),
        dark);
  for (int i = 0; i < 4; ++i) {  // engraving-like bands
    const float y = 30.0f + i * 28;
    Paint(image, Segment(22, y, kTileW - 22, y + 10, 1.2f), Shade(note, 0.8f));
  }
  const float cx = kTileW / 2.0f, cy = kTileH / 2.0f - 6;
  Paint(image, Circle(cx, cy, 34), kPaper);
  Paint(image, Ring(cx, cy, 34, 30), dark);
  const std::string text = std::to_string(number);
  Text(image, text, cx, cy, number < 10 ? 44 : 36, dark);
  Text(image, text, 28, 32, 15, kWhite);
  Text(image, text, kTileW - 28, kTileH - 44, 15, kWhite);
  return image;
}

Image CashTile() {
  Image image(kTileW, kTileH);
  TileCard(image);
  const Rgba8 green{56, 160, 82, 255};
  for (int i = 2; i >= 0; --i) {  // a small stack of notes
    const float o = i * 6.0f;
    Paint(image, RoundedRect(16 + o, 30 + o, 84, 56, 6), Shade(green, 0.7f + i * 0.12f));
    Paint(image, Ring(58 + o, 58 + o, 16, 13), Shade(green, 1.5f));
  }
  Paint(image, Circle(64, 110, 26), kGold);
  Paint(image, Ring(64, 110, 26, 22), Shade(kGold, 0.7f));
  Text(image, "$", 64, 110, 34, Shade(kGold, 0.45f));
  return image;
}

Image ChestTile() {
  Image image(kTileW, kTileH);
  TileCard(image);
  const Rgba8 wood{150, 88, 44, 255};
  Paint(image, RoundedRect(16, 40, 96, 36, 14), Shade(wood, 1.2f));  // lid
  Paint(image, RoundedRect(16, 74, 96, 56, 6), wood);                // body
  for (float x : {30.0f, 90.0f}) Paint(image, RoundedRect(x, 40, 8, 90, 2), kGold);
  Paint(image, RoundedRect(16, 72, 96, 8, 2), Shade(kGold, 0.8f));
  Paint(image, RoundedRect(54, 66, 20, 24, 4), kGold);
  Paint(image, Circle(64, 76, 4), Shade(wood, 0.5f));
  return image;
}

Image TileBack() {
  Image image(kTileW, kTileH);
  Paint(image, RoundedRect(2, 2, kTileW - 4, kTileH - 4, 18), Rgba8{214, 200, 170, 255});
  Paint(image, RoundedRect(4, 3, kTileW - 8, kTileH - 10, 16), Rgba8{236, 226, 200, 255});
  return image;
}

Image TileShadow() {
  Image image(kTileW, kTileH);
  Paint(image, RoundedRect(0, 6, kTileW, kTileH - 6, 20), Rgba8{0, 0, 0, 90});
  return image;
}

// A rounded button with a lighter top half and a darker bottom lip.
Image Button(Rgba8 colour) {
  constexpr int w = 256, h = 96;
  Image image(w, h);
  Paint(image, RoundedRect(0, 6, w, h - 6, 30), Shade(colour, 0.6f));
  Paint(image, RoundedRect(0, 0, w, h - 8, 30),
        VerticalGradient(0, h - 8, Shade(colour, 1.3f), colour));
  Paint(image, RoundedRect(14, 6, w - 28, 22, 11), Rgba8{255, 255, 255, 60});
  return image;
}

Image Panel() {
  constexpr int w = 192, h = 192;
  Image image(w, h);
  Paint(image, RoundedRect(0, 0, w, h, 28), Rgba8{84, 64, 150, 255});
  Paint(image, RoundedRect(8, 8, w - 16, h - 16, 22), Rgba8{246, 240, 255, 255});
  return image;
}

// The collection tray under the board: a panel spanning the eight tray positions (0.85 world
// units apart at 100 pixels per unit) with a well for each of the seven slots a tile can rest in;
// the eighth position, where the tile that loses the level lands, has none.
Image Tray() {
  constexpr int kSlot = 85, kSlots = 8, kWells = 7;
  constexpr int w = kSlot * kSlots + 30, h = 112;
  Image image(w, h);
  Paint(image, RoundedRect(0, 4, w, h - 4, 26), Rgba8{30, 22, 66, 255});
  Paint(image, RoundedRect(0, 0, w, h - 6, 26), Rgba8{70, 52, 130, 255});
  for (int i = 0; i < kWells; ++i)
    Paint(image, RoundedRect(15 + i * kSlot + 6, 14, kSlot - 12, h - 34, 12),
          Rgba8{46, 34, 96, 255});
  return image;
}

Image PopupFrame() {
  constexpr int w = 600, h = 720;
  Image image(w, h);
  Paint(image, RoundedRect(0, 10, w, h - 10, 40), Rgba8{40, 26, 90, 255});
  Paint(image, RoundedRect(0, 0, w, h - 12, 40),
        VerticalGradient(0, h, Rgba8{124, 92, 220, 255}, Rgba8{84, 60, 170, 255}));
  Paint(image, RoundedRect(24, 110, w - 48, h - 150, 26), Rgba8{248, 244, 255, 255});
  Paint(image, RoundedRect(120, 24, w - 240, 64, 32), kGold);
  return image;
}

constexpr int kIcon = 96;

Image IconCash() {
  Image image(kIcon, kIcon);
  const Rgba8 green{46, 170, 84, 255};
  Paint(image, RoundedRect(6, 22, 84, 52, 8), Shade(green, 0.7f));
  Paint(image, RoundedRect(6, 18, 84, 52, 8), green);
  Paint(image, Ring(48, 44, 18, 15), Shade(green, 1.6f));
  Text(image, "$", 48, 44, 26, kWhite);
  return image;
}

Image IconSettings() {
  Image image(kIcon, kIcon);
  Paint(image, Gear(48, 48, 42, 33, 14, 8), Rgba8{120, 128, 150, 255});
  Paint(image, Ring(48, 48, 24, 14), Rgba8{200, 206, 222, 255});
  return image;
}

Image IconClose() {
  Image image(kIcon, kIcon);
  Paint(image, Circle(48, 48, 44), Rgba8{150, 30, 40, 255});
  Paint(image, Circle(48, 46, 42), Rgba8{226, 64, 70, 255});
  Paint(image, Union(Segment(30, 28, 66, 64, 7), Segment(66, 28, 30, 64, 7)), kWhite);
  return image;
}

// Back (take back the last tile): a curved arrow turning left.
Image IconBack() {
  Image image(kIcon, kIcon);
  const Rgba8 blue{60, 130, 230, 255};
  Paint(image, Arc(52, 56, 26, 7, -90, 150), blue);
  Paint(image, Triangle(8, 40, 36, 18, 38, 56), blue);
  return image;
}

// Remove (take three tiles out of the tray): a bin.
Image IconRemove() {
  Image image(kIcon, kIcon);
  const Rgba8 red{220, 80, 70, 255};
  Paint(image, RoundedRect(22, 30, 52, 58, 8), red);
  Paint(image, RoundedRect(14, 18, 68, 10, 4), Shade(red, 0.75f));
  Paint(image, RoundedRect(38, 10, 20, 10, 4), Shade(red, 0.75f));
  for (float x : {36.0f, 48.0f, 60.0f}) Paint(image, Segment(x, 42, x, 76, 2.5f), Shade(red, 1.5f));
  return image;
}

// Shuffle: two crossing arrows.
Image IconShuffle() {
  Image image(kIcon, kIcon);
  const Rgba8 orange{240, 150, 40, 255};
  Paint(image, Segment(12, 70, 70, 26, 6), orange);
  Paint(image, Segment(12, 26, 70, 70, 6), orange);
  Paint(image, Triangle(90, 22, 64, 12, 74, 42), orange);
  Paint(image, Triangle(90, 74, 74, 54, 64, 84), orange);
  return image;
}

Image BarBack() {
  Image image(400, 36);
  Paint(image, RoundedRect(0, 0, 400, 36, 18), Rgba8{50, 36, 90, 255});
  Paint(image, RoundedRect(3, 3, 394, 30, 15), Rgba8{30, 20, 60, 255});
  return image;
}

Image BarFill() {
  Image image(400, 30);
  Paint(image, RoundedRect(0, 0, 400, 30, 15),
        VerticalGradient(0, 30, Rgba8{150, 240, 110, 255}, Rgba8{50, 170, 60, 255}));
  Paint(image, RoundedRect(10, 4, 380, 8, 4), Rgba8{255, 255, 255, 80});
  return image;
}

// The chest popup's pointer and the wheel's marker: a gold arrowhead pointing down.
Image Pointer() {
  Image image(44, 40);
  Paint(image, Triangle(2, 2, 42, 2, 22, 38), Shade(kGold, 0.6f));
  Paint(image, Triangle(7, 5, 37, 5, 22, 32), kGold);
  return image;
}

// A coin of the cash fly: a gold disc with a darker rim and the dollar sign.
Image Coin() {
  Image image(64, 64);
  Paint(image, Circle(32, 32, 30), Shade(kGold, 0.65f));
  Paint(image, Circle(32, 31, 27), kGold);
  Paint(image, Ring(32, 31, 21, 18), Shade(kGold, 0.8f));
  Text(image, "$", 32, 31, 26, Shade(kGold, 0.45f));
  return image;
}

// The lucky wheel's disc: seven sectors, one per slot. The wheel turned by slot i's angle (in
// degrees, counter-clockwise) brings that slot's sector under the marker at the top; sectors
// reach halfway to their neighbours.
Image Wheel() {
  constexpr int size = 520;
  constexpr float c = size / 2.0f, radius = 250;
  constexpr float kSlotAngles[] = {0, 42.5f, 97.5f, 152.5f, 207.5f, 262.5f, 317.5f};
  constexpr int kSlots = 7;
  Image image(size, size);
  Paint(image, Circle(c, c, radius + 8), Shade(kGold, 0.6f));
  // The slot nearest (round the circle) to the wheel angle that brings a point to the top.
  auto slotAt = [&](float x, float y) {
    const float a =
        std::fmod(90.0f - std::atan2(c - y, x - c) * 180.0f / 3.14159265f + 720.0f, 360.0f);
    int nearest = 0;
    float best = 360;
    for (int i = 0; i < kSlots; ++i) {
      const float d = std::fabs(a - kSlotAngles[i]);
      const float around = std::min(d, 360 - d);
      if (around < best) best = around, nearest = i;
    }
    return nearest;
  };
  for (int i = 0; i < kSlots; ++i) {
    const Rgba8 colour =
        FromHsv(std::fmod(i * 51.43f + 200.0f, 360.0f), 0.45f, i % 2 ? 0.98f : 0.88f);
    Paint(
        image,
        [&, i](float x, float y) {
          const float dx = x - c, dy = y - c;
          return dx * dx + dy * dy <= radius * radius && slotAt(x, y) == i;
        },
        colour);
  }
  Paint(image, Circle(c, c, 46), Shade(kGold, 0.7f));
  Paint(image, Circle(c, c, 38), kGold);
  return image;
}

// The guide's pointing hand: a round fingertip over a palm, in a light skin tone with an outline.
Image Finger() {
  Image image(96, 120);
  const Rgba8 skin{255, 214, 170, 255}, edge{150, 96, 60, 255};
  // The raised index finger, the fist of curled fingers beside it and the thumb across it.
  Paint(image, Union(Segment(34, 14, 34, 64, 13), RoundedRect(20, 50, 64, 62, 20)), edge);
  Paint(image, Union(Segment(34, 16, 34, 64, 10), RoundedRect(23, 53, 58, 56, 17)), skin);
  for (float x : {52.0f, 66.0f}) Paint(image, Segment(x, 56, x, 74, 1.5f), edge);
  Paint(image, Segment(26, 86, 58, 80, 2), edge);
  return image;
}

// The corners of a round guide hole: opaque white (tinted dark by the mask) with a clear disc
// touching its edges, stretched over the hole's bounding box.
Image GuideHole() {
  constexpr int size = 256;
  Image image(size, size);
  Paint(image,
        Minus(RoundedRect(0, 0, size, size, 0), Circle(size / 2.0f, size / 2.0f, size / 2.0f)),
        kWhite);
  return image;
}

// A board background: a dark vertical gradient with a soft pattern of rings, drawn at half the
// screen's size (the board scales it up). Kept dark so the tiles stand out.
Image Background(Rgba8 top, Rgba8 bottom, int seed) {
  constexpr int w = 360, h = 640;
  Image image(w, h);
  Paint(image, RoundedRect(0, 0, w, h, 0), VerticalGradient(0, h, top, bottom));
  const Rgba8 pattern = Shade(Mix(top, bottom, 0.5f), 1.25f);
  for (int i = 0; i < 18; ++i) {
    const float x = std::fmod(i * 97.0f + seed * 41.0f, w);
    const float y = std::fmod(i * 151.0f + seed * 67.0f, h);
    const float r = 18.0f + static_cast<float>((i * 7 + seed) % 5) * 9.0f;
    Paint(image, Ring(x, y, r, r - 4), Rgba8{pattern.r, pattern.g, pattern.b, 70});
  }
  return image;
}

// The knob of a settings switch: a white disc with a soft grey rim.
Image Knob() {
  Image image(64, 64);
  Paint(image, Circle(32, 33, 30), Rgba8{120, 120, 132, 255});
  Paint(image, Circle(32, 31, 27), kWhite);
  return image;
}

// What banknote tile `number` stands for: its value, its currency and the country it is from.
struct NoteFacts {
  const char* value;
  const char* currency;
  const char* country;
};
NoteFacts FactsOf(int number) {
  static constexpr const char* kValues[] = {
      "2",     "5",     "10",    "20",     "50", "100", "200", "1000", "2000", "5000",
      "20000", "10000", "50000", "100000", "50", "100", "200", "500",  "1000", "2000",
      "10",    "5000",  "1",     "2",      "5",  "10",  "20",  "50",   "100"};
  const char* value = kValues[number - 1];
  if (number <= 7) return {value, "REAIS", "BRASIL"};
  if (number <= 14) return {value, "RUPIAH", "INDONESIA"};
  if (number <= 22) return {value, "RUBLES", "RUSSIA"};
  return {value, number == 23 ? "DOLLAR" : "DOLLARS", "UNITED STATES"};
}

// The picture of banknote `number` for the knowledge pages: a landscape note in the tile's
// colour and engraving, its value on a medallion, its currency and country written out.
Image NotePicture(int number) {
  constexpr int w = 480, h = 240;
  Image image(w, h);
  const NoteFacts facts = FactsOf(number);
  const Rgba8 note = NoteColour(number);
  const Rgba8 dark = Shade(note, 0.5f), light = Shade(note, 1.45f);
  Paint(image, RoundedRect(0, 4, w, h - 4, 18), Shade(note, 0.4f));
  Paint(image, RoundedRect(0, 0, w, h - 6, 18), VerticalGradient(0, h, light, note));
  Paint(image,
        Minus(RoundedRect(10, 10, w - 20, h - 26, 12), RoundedRect(15, 15, w - 30, h - 36, 9)),
        dark);
  for (int i = 0; i < 5; ++i) {  // engraving-like bands, as on the tile
    const float y = 40.0f + i * 36;
    Paint(image, Segment(30, y, w - 30, y + 14, 1.5f), Shade(note, 0.8f));
  }
  const float cx = 150, cy = h / 2.0f - 4;
  Paint(image, Circle(cx, cy, 78), kPaper);
  Paint(image, Ring(cx, cy, 78, 72), dark);
  const std::string value = facts.value;
  Text(image, value, cx, cy, value.size() <= 2 ? 64 : (value.size() <= 4 ? 44 : 32), dark);
  Paint(image, RoundedRect(262, 62, 190, 108, 12), Rgba8{255, 255, 255, 200});
  Text(image, facts.currency, 357, 96, 30, dark);
  Text(image, facts.country, 357, 138, std::string_view(facts.country).size() > 9 ? 20 : 26, dark);
  Text(image, value, 76, 34, 18, kWhite);
  Text(image, value, w - 76, h - 40, 18, kWhite);
  return image;
}

// The lost level's picture: a tray crammed with seven odd tiles and a red warning badge.
Image IconTrayFull() {
  constexpr int w = 220, h = 170;
  Image image(w, h);
  Paint(image, RoundedRect(4, 70, w - 8, 70, 18), Rgba8{30, 22, 66, 255});
  Paint(image, RoundedRect(4, 64, w - 8, 68, 18), Rgba8{70, 52, 130, 255});
  for (int i = 0; i < 7; ++i) {
    const float x = 14.0f + i * 28.5f;
    Paint(image, RoundedRect(x, 54, 26, 70, 6), Rgba8{214, 200, 170, 255});
    Paint(image, RoundedRect(x + 2, 56, 22, 60, 5), NoteColour(i * 4 + 1));
  }
  Paint(image, Circle(w - 42, 42, 34), Rgba8{150, 30, 40, 255});
  Paint(image, Circle(w - 42, 40, 31), Rgba8{226, 64, 70, 255});
  Text(image, "!", w - 42, 40, 40, kWhite);
  return image;
}

}  // namespace
}  // namespace sprites

int main(int argc, char** argv) {
  using namespace sprites;
  const std::filesystem::path out = argc > 1
                                        ? std::filesystem::path(argv[1])
                                        : std::filesystem::path(MATCHVAULT_CONTENT_DIR) / "sprites";
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int failures = 0;
  auto save = [&](const std::string& name, const Image& image) {
    std::string error;
    if (!engine::SavePng(image, out / (name + ".png"), &error)) {
      std::fprintf(stderr, "matchvault-sprites: %s\n", error.c_str());
      ++failures;
    }
  };
  for (int n = 1; n <= 29; ++n) save("Piece_" + std::to_string(n), Banknote(n));
  for (int n = 1; n <= 29; ++n) save("Note_" + std::to_string(n), NotePicture(n));
  save("Piece_Cash", CashTile());
  save("Piece_Chest", ChestTile());
  save("Tile_Back", TileBack());
  save("Tile_Shadow", TileShadow());
  save("Button_Green", Button({70, 190, 90, 255}));
  save("Button_Yellow", Button({246, 186, 40, 255}));
  save("Button_Blue", Button({60, 140, 235, 255}));
  save("Button_Red", Button({226, 70, 70, 255}));
  save("Button_Grey", Button({150, 150, 160, 255}));
  save("Panel", Panel());
  save("Popup_Frame", PopupFrame());
  save("Tray", Tray());
  save("Icon_Cash", IconCash());
  save("Icon_Settings", IconSettings());
  save("Icon_Close", IconClose());
  save("Icon_Prop_Back", IconBack());
  save("Icon_Prop_Remove", IconRemove());
  save("Icon_Prop_Shuffle", IconShuffle());
  save("ProgressBar_Back", BarBack());
  save("ProgressBar_Fill", BarFill());
  save("Pointer", Pointer());
  save("Coin", Coin());
  save("Wheel", Wheel());
  save("Finger", Finger());
  save("GuideHole", GuideHole());
  save("Knob", Knob());
  save("Icon_TrayFull", IconTrayFull());
  save("Background_1", Background({44, 36, 82, 255}, {24, 28, 48, 255}, 1));
  save("Background_2", Background({26, 56, 74, 255}, {18, 30, 44, 255}, 2));
  save("Background_3", Background({70, 36, 60, 255}, {32, 22, 40, 255}, 3));
  DrawCashOutArt(save);
  if (failures == 0)
    std::printf("matchvault-sprites: wrote sprites into %s\n", out.string().c_str());
  return failures == 0 ? 0 : 1;
}
