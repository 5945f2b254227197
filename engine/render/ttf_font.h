#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace engine {

// A TrueType font through SDL2_ttf, DejaVu Sans by default. Each pixel size has its own glyph
// atlas texture, filled as glyphs are first asked for and sent to the renderer on Commit; sizes
// are rounded to whole pixels in 1..512. A font file that cannot be opened logs once and lays
// text out with estimated advances and no pictures.
class TtfFont final : public GlyphSource {
 public:
  static constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit TtfFont(Renderer& renderer, std::filesystem::path path = kDejaVuSans);
  ~TtfFont() override;
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  FontMetrics Metrics(float size) override;
  GlyphInfo Glyph(char32_t codepoint, float size) override;
  void Commit() override;

  bool ok() const { return !failed_; }
  // Atlases made so far (one per pixel size used).
  size_t atlasCount() const { return atlases_.size(); }

 private:
  struct Atlas;
  Atlas* AtlasFor(float size);
  void Pack(Atlas& atlas, char32_t codepoint, GlyphInfo& glyph);

  Renderer& renderer_;
  std::filesystem::path path_;
  bool ttfStarted_ = false;
  bool failed_ = false;
  std::map<int, std::unique_ptr<Atlas>> atlases_;
};

}  // namespace engine
