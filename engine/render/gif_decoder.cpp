/*
 * Decodes a GIF held in memory with giflib and composites its frames on one canvas, keeping a full
 * copy of the canvas for each. DecodeGif lets giflib load the whole file through Read, checks the
 * canvas and frame count, then draws in file order, because each frame builds on what the previous
 * disposal left. A failure part way discards the frames already made.
 */
#include "engine/render/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Borrows the bytes. `offset` never passes their end, so the subtraction in Read cannot wrap.
struct Reader {
  std::span<const uint8_t> bytes;
  size_t offset = 0;
};

// The giflib input callback: copies what is left when fewer than `length` bytes remain, and
// answers 0 at the end.
int Read(GifFileType* file, GifByteType* out, int length) {
  auto* reader = static_cast<Reader*>(file->UserData);
  const size_t n =
      std::min(static_cast<size_t>(std::max(length, 0)), reader->bytes.size() - reader->offset);
  if (n > 0) std::memcpy(out, reader->bytes.data() + reader->offset, n);
  reader->offset += n;
  return static_cast<int>(n);
}

// Closing also frees the saved images and palettes, so the handle has to live until the last frame
// is drawn.
struct Closer {
  void operator()(GifFileType* file) const {
    int ignored = 0;
    DGifCloseFile(file, &ignored);
  }
};

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The loop count of a NETSCAPE2.0 (or ANIMEXTS1.0) block among `blocks`, or -1.
int LoopCount(const ExtensionBlock* blocks, int count) {
  // Stops one short of the end because the name block needs a data block after it.
  for (int i = 0; i + 1 < count; ++i) {
    const ExtensionBlock& app = blocks[i];
    if (app.Function != APPLICATION_EXT_FUNC_CODE || app.ByteCount != 11) continue;
    const std::string_view name(reinterpret_cast<const char*>(app.Bytes), 11);
    if (name != "NETSCAPE2.0" && name != "ANIMEXTS1.0") continue;
    const ExtensionBlock& data = blocks[i + 1];
    if (data.Function != CONTINUE_EXT_FUNC_CODE || data.ByteCount < 3 || data.Bytes[0] != 1)
      continue;
    // The count is little-endian: data bytes 1, 44, 1 give 44 + 256 = 300 loops.
    return data.Bytes[1] | (data.Bytes[2] << 8);
  }
  return -1;
}

// Draws one saved image over the canvas.
void Draw(const SavedImage& frame, const ColorMapObject* palette, int transparent, Image& canvas) {
  const GifImageDesc& desc = frame.ImageDesc;
  for (int y = 0; y < desc.Height; ++y) {
    const int cy = desc.Top + y;
    if (cy < 0 || cy >= canvas.height) continue;
    for (int x = 0; x < desc.Width; ++x) {
      const int cx = desc.Left + x;
      if (cx < 0 || cx >= canvas.width) continue;
      const int index = frame.RasterBits[static_cast<size_t>(y) * desc.Width + x];
      // Skipped pixels keep what earlier frames left there. Without a transparent colour
      // `transparent` is -1, which no index equals.
      if (index == transparent || index >= palette->ColorCount) continue;
      const GifColorType c = palette->Colors[index];
      canvas.Set(cx, cy, {c.Red, c.Green, c.Blue, 255});
    }
  }
}

// Clears to transparent black, not to the file's background colour, and only inside the canvas.
void ClearRect(const GifImageDesc& desc, Image& canvas) {
  for (int y = std::max(0, desc.Top); y < std::min(canvas.height, desc.Top + desc.Height); ++y)
    for (int x = std::max(0, desc.Left); x < std::min(canvas.width, desc.Left + desc.Width); ++x)
      canvas.Set(x, y, {});
}

}  // namespace

std::optional<DecodedGif> DecodeGif(std::span<const uint8_t> bytes, std::string* error) {
  Reader reader{bytes};
  int code = 0;
  std::unique_ptr<GifFileType, Closer> file(DGifOpen(&reader, &Read, &code));
  if (!file) {
    Fail(error, std::string("not a GIF: ") + GifErrorString(code));
    return std::nullopt;
  }
  if (DGifSlurp(file.get()) != GIF_OK) {
    Fail(error, std::string("unreadable GIF: ") + GifErrorString(file->Error));
    return std::nullopt;
  }
  const int width = file->SWidth, height = file->SHeight;
  const size_t framePixels = static_cast<size_t>(std::max(width, 0)) * std::max(height, 0);
  if (framePixels == 0 || file->ImageCount <= 0) {
    Fail(error, "a GIF without a canvas or frames");
    return std::nullopt;
  }
  // The limit is 67,108,864 pixels, so a 1000x1000 canvas may have 67 frames but not 68.
  if (framePixels * static_cast<size_t>(file->ImageCount) > kGifMaxDecodedPixels) {
    Fail(error, "a GIF of " + std::to_string(file->ImageCount) + " frames of " +
                    std::to_string(width) + "x" + std::to_string(height) + " is too large");
    return std::nullopt;
  }

  DecodedGif gif;
  gif.width = width;
  gif.height = height;
  // A looping extension placed before the first image is attached to that image by giflib; the
  // file's own list holds blocks that follow the last image.
  gif.loopCount =
      LoopCount(file->SavedImages[0].ExtensionBlocks, file->SavedImages[0].ExtensionBlockCount);
  if (gif.loopCount < 0)
    gif.loopCount = LoopCount(file->ExtensionBlocks, file->ExtensionBlockCount);

  Image canvas(width, height);
  for (int i = 0; i < file->ImageCount; ++i) {
    const SavedImage& frame = file->SavedImages[i];
    // These values describe a frame without a graphics control extension: no disposal, no delay,
    // no transparent index.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(file.get(), i, &control);
    // A frame's own palette takes precedence over the shared one.
    const ColorMapObject* palette =
        frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : file->SColorMap;
    if (!palette || !frame.RasterBits) {
      Fail(error, "GIF frame " + std::to_string(i) + " has no palette or no pixels");
      return std::nullopt;
    }
    // Has to be taken before Draw changes the canvas; other disposal modes skip the copy.
    const Image before = control.DisposalMode == DISPOSE_PREVIOUS ? canvas : Image();
    Draw(frame, palette, control.TransparentColor, canvas);
    // Stored before disposal, which only prepares the canvas for the next frame. Delays are in
    // hundredths of a second: 10 becomes 0.1.
    gif.frames.push_back({canvas, control.DelayTime / 100.0});
    if (control.DisposalMode == DISPOSE_BACKGROUND) ClearRect(frame.ImageDesc, canvas);
    if (control.DisposalMode == DISPOSE_PREVIOUS) canvas = before;
  }
  return gif;
}

}  // namespace engine
