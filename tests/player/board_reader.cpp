// Reads the game's main window off a screenshot, for the player-level test of either edition.
// It checks that the four frame strips and the board show exactly what the game draws (every
// pixel, in the committed pictures' colours, at the client area's given place), recognises every
// cell (a tile of a kind, selected or not, or empty), and names the pairs the test should click:
// the rules' own first removable pair (what the hint dialog must show) and a tile that the first
// of those can never pair with (a refused pair).
//
// Usage: porune_board_reader <screenshot.png> <client left> <client top>
// Prints, with columns and rows counted from 1 as the frame strips number them:
//   tiles N | selected X Y or "selected none" | hint X1 Y1 X2 Y2 or "hint none" |
//   refuse X Y or "refuse none" | eight lines "board <18 characters>" ('.' empty, '*' selected)
// Exits 1 with the reason on stderr when the window does not show a board the game could draw.
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "game.h"
#include "layout.h"

namespace {

using porune::kBoardGreen;
using porune::kCellPitch;
using porune::kCellWidth;
using porune::kColumns;
using porune::kFrame;
using porune::kRows;
using porune::kTileHeight;

// The game is only queried here: nothing is shown, played or drawn at random.
class SilentHost final : public porune::GameHost {
 public:
  void SetTitle(std::string_view) override {}
  void PlayOk() override {}
  void PlayBad() override {}
  int ShowOverDialog() override { return porune::mrCancel; }
  void SetHintLabel(porune::HintLabel, std::string_view) override {}
  void ShowHintDialog() override {}
  void CloseMainWindow() override {}
  void Pause(int) override {}
};
class NoRandom final : public porune::RandomSource {
 public:
  std::int32_t Draw() override { return 0; }
};

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "board reader: %s\n", why.c_str());
  std::exit(1);
}

QImage Load(const QString& path) {
  QImage image(path);
  if (image.isNull()) Fail("cannot read " + path.toStdString());
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Where two pictures of one size differ: the count of pixels and the first one.
struct Difference {
  int count = 0;
  int x = 0, y = 0;
};
Difference Compare(const QImage& seen, const QImage& expected) {
  Difference d;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if ((seen.pixel(x, y) & 0xFFFFFFu) != (expected.pixel(x, y) & 0xFFFFFFu)) {
        if (d.count++ == 0) d.x = x, d.y = y;
      }
    }
  }
  return d;
}

void CheckStrip(const QImage& client, const QImage& strip, int left, int top, const char* name) {
  const Difference d = Compare(client.copy(left, top, strip.width(), strip.height()), strip);
  if (d.count != 0) {
    Fail(std::string(name) + " differs in " + std::to_string(d.count) + " pixels, first at (" +
         std::to_string(left + d.x) + ", " + std::to_string(top + d.y) + ") of the client area");
  }
}

// Draws one tile picture through its mask (alpha at least half is opaque), as the game does.
void DrawMasked(QImage& target, const QImage& tiles, int kind, int left, int top) {
  for (int y = 0; y < kTileHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const QRgb p = tiles.pixel(kind * kCellWidth + x, y);
      if (qAlpha(p) >= 128) target.setPixel(left + x, top + y, p | 0xFF000000u);
    }
  }
}
void Invert(QImage& target, int left, int top) {
  for (int y = top; y < std::min(top + kTileHeight, target.height()); ++y) {
    for (int x = left; x < left + kCellWidth; ++x) {
      target.setPixel(x, y, 0xFF000000u | (~target.pixel(x, y) & 0xFFFFFFu));
    }
  }
}

// The pixel that cell (left, top) shows at (x, y) of its band with the candidate picture drawn
// over what lies beneath, inverted when the tile is selected.
QRgb Expected(const QImage& beneath, const QImage& tiles, int kind, bool inverted, int left,
              int top, int x, int y) {
  const QRgb p = tiles.pixel(kind * kCellWidth + x, y);
  const QRgb drawn = qAlpha(p) >= 128 ? p : beneath.pixel(left + x, top + y);
  return (inverted ? ~drawn : drawn) & 0xFFFFFFu;
}

// A cell's own band (the rows that no later drawing covers) shows exactly the candidate.
bool BandMatches(const QImage& seen, const QImage& beneath, const QImage& tiles, int kind,
                 bool inverted, int left, int top) {
  for (int y = 0; y < kCellPitch; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      if ((seen.pixel(left + x, top + y) & 0xFFFFFFu) !=
          Expected(beneath, tiles, kind, inverted, left, top, x, y)) {
        return false;
      }
    }
  }
  return true;
}
bool BandEmpty(const QImage& seen, const QImage& beneath, int left, int top) {
  for (int y = top; y < top + kCellPitch; ++y) {
    for (int x = left; x < left + kCellWidth; ++x) {
      if ((seen.pixel(x, y) & 0xFFFFFFu) != (beneath.pixel(x, y) & 0xFFFFFFu)) return false;
    }
  }
  return true;
}

char KindChar(int kind) {
  static const char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEF";
  return kAlphabet[kind];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Fail("usage: porune_board_reader <screenshot.png> <client left> <client top>");
  const QString assets = QStringLiteral(PORUNE_ASSET_DIR);
  const QImage shot = Load(QString::fromLocal8Bit(argv[1]));
  const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
  if (left < 0 || top < 0 || left + porune::kClientWidth > shot.width() ||
      top + porune::kClientHeight > shot.height()) {
    Fail("the client area lies outside the screenshot");
  }
  const QImage client = shot.copy(left, top, porune::kClientWidth, porune::kClientHeight);
  const QImage across = Load(assets + "/frame_h.png");
  const QImage down = Load(assets + "/frame_v.png");
  const QImage tiles = Load(assets + "/haipic.png");

  CheckStrip(client, across, 0, 0, "the top frame strip");
  CheckStrip(client, down, 0, kFrame, "the left frame strip");
  CheckStrip(client, across, 0, kFrame + porune::kBoardHeight, "the bottom frame strip");
  CheckStrip(client, down, kFrame + porune::kBoardWidth, kFrame, "the right frame strip");

  // Rebuild the board cell by cell in drawing order, taking for each cell the one picture that
  // gives exactly the pixels seen in its band; then the whole rebuilt board must equal the view.
  const QImage seen = client.copy(kFrame, kFrame, porune::kBoardWidth, porune::kBoardHeight);
  QImage board(seen.size(), QImage::Format_ARGB32);
  board.fill(qRgb(kBoardGreen.r, kBoardGreen.g, kBoardGreen.b));
  SilentHost host;
  NoRandom random;
  porune::Game game(host, random);
  std::optional<std::pair<int, int>> selected;
  int count = 0;
  std::string rows[kRows];
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const int px = x * kCellWidth, py = y * kCellPitch;
      std::optional<std::pair<int, bool>> found;  // kind, selected
      for (int kind = 0; kind < porune::kTileKinds && !found; ++kind) {
        for (const bool inverted : {false, true}) {
          if (BandMatches(seen, board, tiles, kind, inverted, px, py)) {
            found = {kind, inverted};
            DrawMasked(board, tiles, kind, px, py);
            if (inverted) Invert(board, px, py);
            break;
          }
        }
      }
      porune::TCell& cell = game.Board[x][y];
      if (!found) {
        if (!BandEmpty(seen, board, px, py)) {
          Fail("cell (" + std::to_string(x + 1) + ", " + std::to_string(y + 1) +
               ") shows neither a tile picture nor the empty board");
        }
        cell = {porune::kLastVanishFrame, porune::tsEmpty};
        rows[y] += '.';
        continue;
      }
      ++count;
      cell = {found->first, found->second ? porune::tsSelected : porune::tsPresent};
      if (found->second) {
        if (selected) Fail("more than one tile is shown selected");
        selected = {{x, y}};
      }
      rows[y] += found->second ? '*' : KindChar(found->first);
    }
  }
  const Difference d = Compare(seen, board);
  if (d.count != 0) {
    Fail("the board differs from what its tiles draw in " + std::to_string(d.count) +
         " pixels, first at board pixel (" + std::to_string(d.x) + ", " + std::to_string(d.y) +
         ")");
  }

  std::printf("tiles %d\n", count);
  if (selected) {
    std::printf("selected %d %d\n", selected->first + 1, selected->second + 1);
  } else {
    std::printf("selected none\n");
  }
  // The pair search looks at tiles in play that are not selected, as the hint does.
  if (!selected && game.FindPair()) {
    std::printf("hint %d %d %d %d\n", game.HintX1 + 1, game.HintY1 + 1, game.HintX2 + 1,
                game.HintY2 + 1);
    bool refused = false;
    for (int y = 0; y < kRows && !refused; ++y) {
      for (int x = 0; x < kColumns && !refused; ++x) {
        if (game.Board[x][y].State != porune::tsPresent) continue;
        if (x == game.HintX1 && y == game.HintY1) continue;
        if (!game.TilesMatch(game.HintX1, game.HintY1, x, y)) {
          std::printf("refuse %d %d\n", x + 1, y + 1);
          refused = true;
        }
      }
    }
    if (!refused) std::printf("refuse none\n");
  } else {
    std::printf("hint none\nrefuse none\n");
  }
  for (const std::string& row : rows)
    std::printf("board %s\n", row.c_str());
  return 0;
}
