// The committed pictures and sounds: every property the game relies on.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "art.h"  // the game's: the scales it draws at

namespace {

const QString kAssets = QStringLiteral(PORUNE_SOURCE_DIR "/assets/");

QImage Load(const char* name) {
  QImage img(kAssets + name);
  EXPECT_FALSE(img.isNull()) << name;
  return img.convertToFormat(QImage::Format_ARGB32);
}

// Every scale of the committed art: the 1x pictures, and those for screens of 2, 3, 4 and 6 times
// the density.
struct Art {
  int scale;
  const char* tiles;
  const char* horizontal;  // the frame strip above and below the board
  const char* vertical;    // the frame strip beside it
};
const Art kArt[] = {
    {1, "haipic.png", "frame_h.png", "frame_v.png"},
    {2, "haipic@2x.png", "frame_h@2x.png", "frame_v@2x.png"},
    {3, "haipic@3x.png", "frame_h@3x.png", "frame_v@3x.png"},
    {4, "haipic@4x.png", "frame_h@4x.png", "frame_v@4x.png"},
    {6, "haipic@6x.png", "frame_h@6x.png", "frame_v@6x.png"},
};

TEST(Art, OneOfEachForEveryScaleTheGameDraws) {
  ASSERT_EQ(std::size(kArt), porune::kDrawnScales.size());
  for (std::size_t i = 0; i < std::size(kArt); ++i) {
    const Art& art = kArt[i];
    EXPECT_EQ(art.scale, porune::kDrawnScales[i]);
    EXPECT_EQ(art.tiles, porune::ArtFileName("haipic", art.scale));
    EXPECT_EQ(art.horizontal, porune::ArtFileName("frame_h", art.scale));
    EXPECT_EQ(art.vertical, porune::ArtFileName("frame_v", art.scale));
  }
}

// ---- the tile strip ---------------------------------------------------------------------------

TEST(TileStrip, SizeAndOneBitMask) {
  for (const Art& art : kArt) {
    const QImage strip = Load(art.tiles);
    ASSERT_EQ(strip.size(), QSize(46 * 36, 54) * art.scale) << art.tiles;
    for (int y = 0; y < strip.height(); ++y) {
      for (int x = 0; x < strip.width(); ++x) {
        const int a = qAlpha(strip.pixel(x, y));
        ASSERT_TRUE(a == 0 || a == 255) << art.tiles << " alpha " << a << " at " << x << "," << y;
      }
    }
  }
}

TEST(TileStrip, TransparentPixelsOfEachPicture) {
  for (const Art& art : kArt) {
    const QImage strip = Load(art.tiles);
    const int s = art.scale, w = 36 * s, h = 54 * s, area = s * s;
    for (int n = 0; n < 46; ++n) {
      int transparent = 0, transparentOutsideRow53 = 0;
      int opaqueTop = 0, opaqueMiddle = 0, opaqueBottom = 0, opaqueLeft = 0, opaqueRight = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (qAlpha(strip.pixel(n * w + x, y)) == 0) {
            ++transparent;
            transparentOutsideRow53 += y / s != 53;
          } else {
            (y < h / 3 ? opaqueTop : y < 2 * h / 3 ? opaqueMiddle : opaqueBottom)++;
            (x < w / 2 ? opaqueLeft : opaqueRight)++;
          }
        }
      }
      SCOPED_TRACE(::testing::Message() << art.tiles << " picture " << n);
      if (n <= 41) {
        EXPECT_EQ(transparent, 36 * area);
        EXPECT_EQ(transparentOutsideRow53, 0);
      } else if (n <= 43) {
        EXPECT_EQ(transparent, 0);
      } else if (n == 44) {
        EXPECT_EQ(transparent, 1104 * area);
        // The fragments are scattered over the whole picture, not heaped in one place.
        for (int part : {opaqueTop, opaqueMiddle, opaqueBottom})
          EXPECT_GT(part, 120 * area);
        for (int part : {opaqueLeft, opaqueRight})
          EXPECT_GT(part, 250 * area);
      } else {
        EXPECT_EQ(transparent, w * h);
      }
    }
  }
}

// The shared tile body: every pixel outside the 30 x 41 symbol area is fixed.
QRgb BodyColour(int x, int y) {
  const int e = std::min(x, 35 - x);
  if (e == 0) return y <= 47 ? qRgb(0, 0, 0) : qRgb(32, 47, 128);
  if (y == 0) return qRgb(0, 0, 0);
  if (y <= 43 && (e == 1 || y == 1)) return qRgb(128, 111, 95);
  if (y <= 43 && (e == 2 || y == 2)) return qRgb(224, 208, 192);
  if (y <= 43) return qRgb(255, 239, 223);
  static const QRgb kLower[] = {qRgb(176, 159, 144), qRgb(79, 63, 47),    qRgb(176, 159, 144),
                                qRgb(255, 239, 223), qRgb(255, 239, 223), qRgb(160, 159, 224),
                                qRgb(128, 127, 239), qRgb(0, 0, 255),     qRgb(31, 31, 159)};
  return kLower[y - 44];
}

TEST(TileStrip, EveryTileHasTheExactBody) {
  // Spot checks that tie the rule above to the table of rows and columns.
  EXPECT_EQ(BodyColour(0, 47), qRgb(0, 0, 0));
  EXPECT_EQ(BodyColour(35, 48), qRgb(32, 47, 128));
  EXPECT_EQ(BodyColour(1, 2), qRgb(128, 111, 95));
  EXPECT_EQ(BodyColour(33, 43), qRgb(224, 208, 192));
  EXPECT_EQ(BodyColour(1, 45), qRgb(79, 63, 47));
  EXPECT_EQ(BodyColour(20, 51), qRgb(0, 0, 255));
  // At 2x every line of the body is two pixels across, in the same colour, and so on.
  for (const Art& art : kArt) {
    const QImage strip = Load(art.tiles);
    const int s = art.scale;
    for (int n = 0; n <= 41; ++n) {
      int wrong = 0;
      for (int y = 0; y < 53 * s; ++y) {
        for (int x = 0; x < 36 * s; ++x) {
          const int px = x / s, py = y / s;
          const bool symbolArea = px >= 3 && px <= 32 && py >= 3 && py <= 43;
          if (symbolArea) continue;
          const QRgb got = strip.pixel(n * 36 * s + x, y);
          if (got != (BodyColour(px, py) | 0xFF000000u) && wrong++ < 3) {
            ADD_FAILURE() << art.tiles << " tile " << n << " pixel " << x << "," << y << " is "
                          << std::hex << got;
          }
        }
      }
      EXPECT_EQ(wrong, 0) << art.tiles << " tile " << n;
    }
  }
}

TEST(TileStrip, FacesCarryTheirSymbols) {
  for (const Art& art : kArt) {
    const QImage strip = Load(art.tiles);
    const int s = art.scale;
    auto inkOnFace = [&](int n) {
      int ink = 0;
      for (int y = 3 * s; y < 44 * s; ++y) {
        for (int x = 3 * s; x < 33 * s; ++x)
          ink += strip.pixel(n * 36 * s + x, y) != qRgb(255, 239, 223);
      }
      return ink;
    };
    for (int n = 0; n <= 41; ++n) {
      if (n == 31) {
        EXPECT_EQ(inkOnFace(n), 0) << art.tiles << ": the white dragon is a plain face";
      } else {
        EXPECT_GT(inkOnFace(n), 60 * s * s) << art.tiles << " tile " << n << " shows no symbol";
      }
    }
    // No two tiles look alike.
    for (int a = 0; a <= 41; ++a) {
      for (int b = a + 1; b <= 41; ++b) {
        EXPECT_NE(strip.copy(a * 36 * s, 0, 36 * s, 54 * s),
                  strip.copy(b * 36 * s, 0, 36 * s, 54 * s))
            << art.tiles << ": " << a << " and " << b;
      }
    }
  }
}

// The share of the s x s blocks (on the grid of s) inside `area` whose pixels are not all the
// same: 0 for a picture blown up from one s times smaller.
double DetailShare(const QImage& img, QRect area, int s) {
  int blocks = 0, detailed = 0;
  for (int y = area.top(); y + s - 1 <= area.bottom(); y += s) {
    for (int x = area.left(); x + s - 1 <= area.right(); x += s) {
      const QRgb c = img.pixel(x, y);
      bool same = true;
      for (int k = 1; k < s * s && same; ++k)
        same = img.pixel(x + k % s, y + k / s) == c;
      ++blocks;
      detailed += !same;
    }
  }
  return blocks == 0 ? 0 : static_cast<double>(detailed) / blocks;
}

// The larger art is the 1x design drawn at a higher resolution: reduced by averaging each s x s
// block it comes close to the 1x picture, yet it is no enlarged copy of it.
TEST(TileStrip, LargerPicturesShowTheSameDesignAtTheirOwnResolution) {
  const QImage one = Load("haipic.png");
  for (const Art& art : kArt) {
    const int s = art.scale;
    if (s == 1) continue;
    const QImage large = Load(art.tiles);
    for (int n = 0; n <= 43; ++n) {
      if (n == 31) continue;  // the plain face has nothing to sharpen
      SCOPED_TRACE(::testing::Message() << art.tiles << " picture " << n);
      const QRect face(n * 36 * s + 3 * s, 3 * s, 30 * s, 41 * s);
      EXPECT_GT(DetailShare(large, face, s), 0.1);
      double difference = 0;
      int samples = 0;
      for (int y = 3; y <= 43; ++y) {
        for (int x = 3; x <= 32; ++x) {
          const QRgb a = one.pixel(n * 36 + x, y);
          int r = 0, g = 0, b = 0;
          for (int k = 0; k < s * s; ++k) {
            const QRgb c = large.pixel(n * 36 * s + s * x + k % s, s * y + k / s);
            r += qRed(c), g += qGreen(c), b += qBlue(c);
          }
          const int area = s * s;
          difference += std::abs(r / area - qRed(a)) + std::abs(g / area - qGreen(a)) +
                        std::abs(b / area - qBlue(a));
          samples += 3;
        }
      }
      EXPECT_LT(difference / samples, 10.0) << "mean difference from the 1x picture";
    }
  }
}

// ---- frame strips -----------------------------------------------------------------------------

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

// Above 1x the strokes are drawn smoothly, so a pixel may lie anywhere between the green and the
// white; "white" is then a pixel closer to white than to green.
bool Light(QRgb c) {
  return qRed(c) >= 128;
}

Box WhiteBox(const QImage& img, QRect area) {
  Box b;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (Light(img.pixel(x, y))) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
    }
  }
  return b;
}

// Every pixel the board green, the white, or (at 2x only) a blend of the two.
void GreenAndWhite(const QImage& img, bool blends) {
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = img.pixel(x, y);
      if (c == qRgb(0, 80, 0) || c == qRgb(255, 255, 255)) continue;
      const int t = qRed(c);  // the share of white, 0..255
      const bool blend = qBlue(c) == t && std::abs(qGreen(c) - (80 + (175 * t + 127) / 255)) <= 1;
      ASSERT_TRUE(blends && blend) << std::hex << c << " at " << std::dec << x << "," << y;
    }
  }
}

// Checks the frame strip `Art::*name` of every scale: `size` times the scale, green and white as
// above, and then whatever `check(strip, scale)` asks of it.
template <class Check>
void EachFrameStrip(const char* Art::*name, QSize size, Check check) {
  for (const Art& art : kArt) {
    SCOPED_TRACE(art.*name);
    const QImage strip = Load(art.*name);
    ASSERT_EQ(strip.size(), size * art.scale);
    GreenAndWhite(strip, art.scale > 1);
    check(strip, art.scale);
  }
}

TEST(FrameStrips, HorizontalNumbersStandOverTheirColumns) {
  EachFrameStrip(&Art::horizontal, QSize(712, 32), [](const QImage& h, int s) {
    EXPECT_TRUE(WhiteBox(h, QRect(0, 0, 32 * s, 32 * s)).empty());
    EXPECT_TRUE(WhiteBox(h, QRect(680 * s, 0, 32 * s, 32 * s)).empty());
    for (int n = 1; n <= 18; ++n) {
      const int cx = (50 + 36 * (n - 1)) * s;
      const Box b = WhiteBox(h, QRect(cx - 17 * s, 0, 35 * s, 32 * s));
      ASSERT_FALSE(b.empty()) << n;
      EXPECT_EQ(b.top, 9 * s) << n;
      EXPECT_EQ(b.bottom, 24 * s - 1) << n;
      EXPECT_LE(std::abs(b.left + b.right - 2 * cx), 2 * s) << n;
      EXPECT_EQ(b.right - b.left + 1 > 12 * s, n >= 10) << n << ": one digit or two";
    }
  });
}

TEST(FrameStrips, VerticalNumbersStandBesideTheirRows) {
  EachFrameStrip(&Art::vertical, QSize(32, 376), [](const QImage& v, int s) {
    for (int n = 1; n <= 8; ++n) {
      const int cy = (23 + 46 * (n - 1)) * s;
      const Box b = WhiteBox(v, QRect(0, cy - 22 * s, 32 * s, 45 * s));
      ASSERT_FALSE(b.empty()) << n;
      EXPECT_LE(std::abs(b.top + b.bottom - 2 * cy), s) << n;
      EXPECT_GE(b.bottom - b.top + 1, 13 * s) << n;
      EXPECT_LE(b.bottom - b.top + 1, 15 * s) << n;
      EXPECT_LE(std::abs(b.left + b.right - 32 * s), 2 * s) << n;
    }
  });
}

TEST(FrameStrips, StrokesAreOnePicturePixelWide) {
  // No (scale + 1) x (scale + 1) block of white anywhere: every stroke is one picture pixel
  // across. The larger strokes are drawn, not enlarged: their slants have pixels between the
  // colours.
  for (const Art& art : kArt) {
    for (const char* name : {art.horizontal, art.vertical}) {
      const QImage img = Load(name);
      const int k = art.scale + 1;
      for (int y = 0; y + k <= img.height(); ++y) {
        for (int x = 0; x + k <= img.width(); ++x) {
          bool all = true;
          for (int j = 0; j < k * k && all; ++j)
            all = img.pixel(x + j % k, y + j / k) == qRgb(255, 255, 255);
          ASSERT_FALSE(all) << name << " at " << x << "," << y;
        }
      }
      if (art.scale > 1) {
        EXPECT_GT(DetailShare(img, img.rect(), art.scale), 0.005) << name;
      }
    }
  }
}

// ---- icon -------------------------------------------------------------------------------------

TEST(Icon, SixteenColoursWithAMask) {
  const QImage png = Load("icon.png");
  ASSERT_EQ(png.size(), QSize(32, 32));
  QSet<QRgb> colours;
  int transparent = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb c = png.pixel(x, y);
      ASSERT_TRUE(qAlpha(c) == 0 || qAlpha(c) == 255);
      if (qAlpha(c) == 0) {
        ++transparent;
      } else {
        colours.insert(c);
      }
    }
  }
  EXPECT_LE(colours.size(), 16);
  EXPECT_GE(colours.size(), 4);
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, 32 * 32 / 2);

  // The .ico: one 32 x 32 picture at 4 bits a pixel, showing the same pixels as the PNG.
  QFile f(kAssets + "icon.ico");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray ico = f.readAll();
  ASSERT_GE(ico.size(), 6 + 16 + 40 + 64 + 512 + 128);
  auto u16 = [&](int at) { return quint8(ico[at]) | quint8(ico[at + 1]) << 8; };
  EXPECT_EQ(u16(0), 0);
  EXPECT_EQ(u16(2), 1);  // an icon
  EXPECT_EQ(u16(4), 1);  // one picture
  EXPECT_EQ(quint8(ico[6]), 32);
  EXPECT_EQ(quint8(ico[7]), 32);
  EXPECT_EQ(quint8(ico[8]), 16);  // colours in the palette
  EXPECT_EQ(u16(6 + 6), 4);       // bits a pixel
  const QImage fromIco = QImage::fromData(ico, "ICO").convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(fromIco.isNull());
  EXPECT_EQ(fromIco, png);
}

TEST(Icon, LargerRenderingsForDesktopMenus) {
  const QImage small = Load("icon.png");
  for (int size : {48, 64, 128, 256, 512}) {
    const QImage big = Load(QStringLiteral("icon-%1.png").arg(size).toUtf8().constData());
    ASSERT_EQ(big.size(), QSize(size, size));
    // The same picture: scaled down to 32 x 32 it keeps the small icon's outline.
    const QImage down = big.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int outlineDiffers = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        outlineDiffers += (qAlpha(down.pixel(x, y)) >= 128) != (qAlpha(small.pixel(x, y)) == 255);
      }
    }
    EXPECT_LT(outlineDiffers, 32) << size;
  }
}

// A launcher that crops icons keeps the circle of 40% of the size around the middle: there the
// maskable icon shows the whole design (its outline, scaled down, the small icon's), and outside it
// only the green that fills the square.
TEST(Icon, MaskableKeepsTheDesignInsideTheSafeCircle) {
  const QImage small = Load("icon.png");
  const QImage icon = Load("icon-maskable-512.png");
  ASSERT_EQ(icon.size(), QSize(512, 512));
  const QRgb green = qRgb(0, 80, 0);
  int outsideDiffers = 0;
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      const QRgb c = icon.pixel(x, y);
      ASSERT_EQ(qAlpha(c), 255) << x << "," << y;
      if (std::hypot(x + 0.5 - 256, y + 0.5 - 256) > 0.4 * 512) outsideDiffers += c != green;
    }
  }
  EXPECT_EQ(outsideDiffers, 0);
  // The design's square: 56% of the size, in the middle.
  const int side = qRound(0.56 * 512), left = (512 - side) / 2;
  const QImage down = icon.copy(left, left, side, side)
                          .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  int outlineDiffers = 0, shown = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb c = down.pixel(x, y);
      const bool design =
          std::abs(qRed(c) - 0) + std::abs(qGreen(c) - 80) + std::abs(qBlue(c)) > 60;
      outlineDiffers += design != (qAlpha(small.pixel(x, y)) == 255);
      shown += design;
    }
  }
  EXPECT_GT(shown, 32 * 32 / 2);
  EXPECT_LT(outlineDiffers, 48);
}

// ---- sounds -----------------------------------------------------------------------------------

struct Sound {
  SF_INFO info{};
  std::vector<short> samples;
};

Sound Read(const char* name) {
  Sound s;
  SNDFILE* f = sf_open(QFile::encodeName(kAssets + name).constData(), SFM_READ, &s.info);
  EXPECT_NE(f, nullptr) << name << ": " << sf_strerror(nullptr);
  if (f == nullptr) return s;
  s.samples.resize(static_cast<std::size_t>(s.info.frames) * s.info.channels);
  sf_readf_short(f, s.samples.data(), s.info.frames);
  sf_close(f);
  return s;
}

TEST(Sounds, ShortCleanWavs) {
  for (const char* name : {"ok.wav", "bad.wav"}) {
    SCOPED_TRACE(name);
    const Sound s = Read(name);
    EXPECT_EQ(s.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    EXPECT_EQ(s.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
    ASSERT_GT(s.info.samplerate, 0);
    const double seconds = static_cast<double>(s.info.frames) / s.info.samplerate;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 0.6);
    int peak = 0;
    for (short v : s.samples)
      peak = std::max(peak, std::abs(int{v}));
    EXPECT_GT(peak, 32768 / 4) << "too quiet";
    EXPECT_LT(peak, 32768 * 3 / 4) << "too loud or clipped";
    // No click: the first and last two milliseconds rise from and fall to silence.
    const std::size_t ms2 = static_cast<std::size_t>(s.info.samplerate / 500) * s.info.channels;
    ASSERT_GT(s.samples.size(), 2 * ms2);
    EXPECT_EQ(s.samples.front(), 0);
    EXPECT_LE(std::abs(int{s.samples.back()}), 2);
    for (std::size_t i = 0; i < ms2; ++i) {
      EXPECT_LT(std::abs(int{s.samples[i]}), peak / 3) << "start " << i;
      EXPECT_LT(std::abs(int{s.samples[s.samples.size() - 1 - i]}), peak / 10) << "end " << i;
    }
  }
}

TEST(Sounds, ChimeIsBrightAndBuzzIsLow) {
  // Zero crossings a second tell the pitch region apart without a spectrum.
  auto crossingsPerSecond = [](const Sound& s) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.samples.size(); ++i) {
      crossings += (s.samples[i - 1] < 0) != (s.samples[i] < 0);
    }
    return crossings * static_cast<double>(s.info.samplerate) / s.samples.size();
  };
  EXPECT_GT(crossingsPerSecond(Read("ok.wav")), 1500);
  EXPECT_LT(crossingsPerSecond(Read("bad.wav")), 900);
}

}  // namespace
