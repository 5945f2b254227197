/*
 * Loads a fixed list of sprites by name through Textures, checks that the piece faces are all
 * different pictures, and puts a ceiling on the size of the sprite directory. The names are
 * written out here, so a sprite added to the content has to be added to the list to be checked by
 * name, while the size total takes in whatever the directory holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/software_renderer.h"
#include "engine/render/textures.h"

namespace engine {
namespace {

// The placeholder art in content/sprites/ that the game's assets name.
TEST(ShippedSpritesTest, EveryNamedSpriteLoadsAndTileFacesDiffer) {
  std::vector<std::string> names = {"Piece_Cash",        "Piece_Chest",
                                    "Tile_Back",         "Tile_Shadow",
                                    "Button_Green",      "Button_Yellow",
                                    "Button_Blue",       "Button_Red",
                                    "Button_Grey",       "Panel",
                                    "Popup_Frame",       "Icon_Cash",
                                    "Icon_Settings",     "Icon_Close",
                                    "Icon_Prop_Back",    "Icon_Prop_Remove",
                                    "Icon_Prop_Shuffle", "ProgressBar_Back",
                                    "ProgressBar_Fill"};
  for (int n = 1; n <= 29; ++n) names.push_back("Piece_" + std::to_string(n));

  SoftwareRenderer renderer(4, 4);
  Textures textures(renderer);
  // Faces are told apart by a hash of their pixels (comparing the pixel vectors themselves
  // trips a false bounds warning of GCC 12 at -O3).
  std::set<size_t> faces;
  for (const std::string& name : names) {
    const std::string path = "sprites/" + name + ".png";
    const Sprite* sprite = textures.Load(path);
    ASSERT_NE(sprite, nullptr) << path;
    EXPECT_GE(sprite->region.w, 16) << path;
    if (name.starts_with("Piece_")) {
      const std::vector<uint8_t> pixels =
          LoadImageFile(std::filesystem::path(MATCHVAULT_CONTENT_DIR) / path).pixels;
      // Equal pixels give equal hashes, so two identical faces fall into one set entry and the
      // count below comes up short.
      faces.insert(std::hash<std::string_view>{}(
          std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size())));
    }
  }
  // The 29 numbered pieces plus Piece_Cash and Piece_Chest.
  EXPECT_EQ(faces.size(), 31u);

  uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(MATCHVAULT_CONTENT_DIR) / "sprites"))
    bytes += entry.file_size();
  // The sum covers every entry in the directory, named above or not, and must stay under 2097152
  // bytes.
  EXPECT_LT(bytes, 2u * 1024 * 1024);
}

}  // namespace
}  // namespace engine
