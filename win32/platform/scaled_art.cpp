#include "scaled_art.h"

#include <stdexcept>

#include "layout.h"
#include "smooth_scale.h"

namespace porune {

ArtNames ArtNamesForDpi(int dpi) {
  if (dpi == kBaseDpi) return {L"HAIPIC", L"FRAME_H", L"FRAME_V"};
  return {L"HAIPIC2X", L"FRAME_H2X", L"FRAME_V2X"};
}

Pixels ArtForDpi(Pixels decoded, int count, int logicalWidth, int logicalHeight, int dpi) {
  const int width = ScaleForDpi(logicalWidth, dpi), height = ScaleForDpi(logicalHeight, dpi);
  const int fromWidth = count > 0 ? decoded.width / count : 0;
  if (fromWidth <= 0 || decoded.height <= 0 || width <= 0 || height <= 0)
    throw std::invalid_argument("ArtForDpi: no picture to scale");
  if (fromWidth == width && decoded.height == height) return decoded;
  Pixels scaled;
  scaled.width = width * count;
  scaled.height = height;
  scaled.argb.resize(static_cast<std::size_t>(scaled.width) * height);
  for (int n = 0; n < count; ++n) {
    const std::vector<std::uint32_t> one =
        ScaleSmooth(decoded.argb.data() + static_cast<std::ptrdiff_t>(n) * fromWidth, fromWidth,
                    decoded.height, decoded.width, width, height);
    for (int y = 0; y < height; ++y) {
      std::copy_n(one.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                  scaled.argb.begin() + static_cast<std::ptrdiff_t>(y) * scaled.width +
                      static_cast<std::ptrdiff_t>(n) * width);
    }
  }
  return scaled;
}

}  // namespace porune
