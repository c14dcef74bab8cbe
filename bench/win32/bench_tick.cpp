// One tick's drawing of a full board (one fill, 144 masked pictures, one inversion, and one copy
// of the board picture onto the screen), beside the memory-traffic floor of the same work
// measured in the same run: a memset of the board picture, a memcpy of the 144 pictures' bytes
// and a memcpy of the board picture. Both at 96 dpi (the 1x art, a 648 x 376 picture) and at
// 192 dpi (the 2x art, 1296 x 752), as the window draws on screens of those densities. Prints
// the time per iteration of each repetition, then for each density the medians and Tick / Floor.
// A tick that changes two cells (the selection moving from one to the other) does what the
// game's tick does: compares the board with the one drawn last, redraws only what changed in the
// two cells' rectangles and copies the rectangles drawn anew onto the screen through the board
// control (a child of a window shown on the screen): TwoCellTick, beside one copy of those two
// cells' rectangles from one picture into another, TwoCellCopy, the two timed in alternating
// batches.
// Usage: bench_tick [repetitions]   (default 5)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "board_renderer.h"
#include "image_control.h"
#include "picture.h"
#include "picture_strip.h"
#include "png_resource.h"
#include "scaled_art.h"
#include "tick_board.h"

namespace {

double NowNs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1e9 / static_cast<double>(frequency.QuadPart);
}

// Nanoseconds per call of `body`, over enough calls to fill about half a second.
double TimePerCall(const std::function<void()>& body) {
  long long calls = 1;
  for (;;) {
    const double start = NowNs();
    for (long long i = 0; i < calls; ++i)
      body();
    const double elapsed = NowNs() - start;
    if (elapsed > 5e8) return elapsed / static_cast<double>(calls);
    calls = elapsed < 1e6 ? calls * 10 : static_cast<long long>(calls * 6e8 / elapsed) + 1;
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Nanoseconds per call of `a` and of `b`, timed side by side: batches of about a millisecond of
// each in turn for about half a second, and of each the median batch. Both meet the same load,
// however the load of a busy machine changes from one moment to the next.
std::pair<double, double> TimePerCallSideBySide(const std::function<void()>& a,
                                                const std::function<void()>& b) {
  long long calls = 1;
  for (;;) {
    const double start = NowNs();
    for (long long i = 0; i < calls; ++i)
      a();
    if (NowNs() - start > 1e6) break;
    calls *= 2;
  }
  std::vector<double> perCallA, perCallB;
  const double begin = NowNs();
  while (NowNs() - begin < 5e8) {
    for (auto [body, perCall] : {std::pair{&a, &perCallA}, std::pair{&b, &perCallB}}) {
      const double start = NowNs();
      for (long long i = 0; i < calls; ++i)
        (*body)();
      perCall->push_back((NowNs() - start) / static_cast<double>(calls));
    }
  }
  return {Median(perCallA), Median(perCallB)};
}

// Times `repetitions` ticks and floors at `dpi` and prints them.
void Measure(int dpi, int repetitions) {
  using namespace porune;
  std::vector<Pixels> art = LoadPngResources(ArtNamesForDpi(dpi));
  const CellPlaces places = CellPlaces::ForDpi(dpi);
  const PictureStrip strip(
      ArtForDpi(std::move(art[0]), kPictureCount, kCellWidth, kTileHeight, dpi), places.tileWidth,
      places.tileHeight);
  testing::TickBoard full;
  const int width = ScaleForDpi(kBoardWidth, dpi), height = ScaleForDpi(kBoardHeight, dpi);
  // The board control and the hidden buffer it shows, in a window on the screen.
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ImageControl view(window, 0, 0, width, height);
  ImageControl buffer(window, 0, 0, width, height, false);
  Picture& back = buffer.EnsurePicture();
  view.SetPicture(buffer.SharedPicture());
  HBRUSH green = CreateSolidBrush(ToColorRef(kBoardGreen));
  const RECT all{0, 0, width, height};
  const auto tick = [&] {
    DrawBoard(back.Canvas(), width, height, green, strip, full.board, places);
    view.PaintPart(all);
    GdiFlush();
  };

  const std::size_t boardBytes = static_cast<std::size_t>(width) * height * 4;
  const std::size_t pictureBytes =
      static_cast<std::size_t>(kCells) * places.tileWidth * places.tileHeight * 4;
  std::vector<unsigned char> floorBack(boardBytes), floorView(boardBytes),
      pictures(pictureBytes, 7), target(pictureBytes);
  volatile unsigned char sink = 0;
  const auto floor = [&] {
    std::memset(floorBack.data(), 0x50, boardBytes);
    std::memcpy(target.data(), pictures.data(), pictureBytes);
    std::memcpy(floorView.data(), floorBack.data(), boardBytes);
    sink = static_cast<unsigned char>(sink + floorView[boardBytes / 2] + target[pictureBytes / 3]);
  };

  // Two cells in the middle of the board, with neighbours on every side.
  const RECT first = ToRect(CellRect(places, 7, 3));
  const RECT second = ToRect(CellRect(places, 10, 5));
  DrawnBoard drawn;
  BoardChanges changes;
  drawn.Compare(full.board, changes);
  tick();
  const auto twoCellTick = [&] {
    std::swap(full.board[7][3].State, full.board[10][5].State);
    drawn.Compare(full.board, changes);
    DrawBoardChanges(back, green, strip, full.board, changes, places);
    for (int i = 0; i < changes.count; ++i) {
      if (!changes.shown[i].Empty()) view.PaintPart(ToRect(changes.shown[i]));
    }
    GdiFlush();
  };
  // The yardstick: the two cells' whole rectangles copied from one picture into another.
  Picture copy(width, height);
  const auto twoCellCopy = [&] {
    for (const RECT& r : {first, second}) {
      BitBlt(copy.Canvas(), r.left, r.top, r.right - r.left, r.bottom - r.top, back.Canvas(),
             r.left, r.top, SRCCOPY);
    }
    GdiFlush();
  };
  // Lets the window handle its messages between the measurements.
  const auto paint = [&] {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
    UpdateWindow(view.Handle());
  };

  std::vector<double> ticks, floors, twoTicks, twoCopies;
  for (int r = 0; r < repetitions; ++r) {
    ticks.push_back(TimePerCall(tick));
    paint();
    floors.push_back(TimePerCall(floor));
    const auto [twoTick, twoCopy] = TimePerCallSideBySide(twoCellTick, twoCellCopy);
    paint();
    twoTicks.push_back(twoTick);
    twoCopies.push_back(twoCopy);
    std::printf(
        "%d dpi, repetition %d: Tick %.0f ns  Floor %.0f ns  TwoCellTick %.0f ns  TwoCellCopy %.0f "
        "ns\n",
        dpi, r + 1, ticks.back(), floors.back(), twoTicks.back(), twoCopies.back());
  }
  const double t = Median(ticks);
  const double f = Median(floors);
  // As in the game, the part of the board off the screen is not copied onto it.
  const bool offScreen =
      GetSystemMetrics(SM_CXSCREEN) < width || GetSystemMetrics(SM_CYSCREEN) < height;
  std::printf(
      "%d dpi, median over %d: Tick %.0f ns  Floor %.0f ns  Tick / Floor %.1f%s\n", dpi,
      repetitions, t, f, t / f,
      offScreen ? "  (the board is larger than the screen: Tick copies only what shows)" : "");
  const double t2 = Median(twoTicks);
  const double c2 = Median(twoCopies);
  std::printf(
      "%d dpi, median over %d: TwoCellTick %.0f ns  TwoCellCopy %.0f ns  TwoCellTick / "
      "TwoCellCopy %.1f%s\n",
      dpi, repetitions, t2, c2, t2 / c2,
      changes.count != 2                                     ? "  (NOT two cells)"
      : changes.shown[0].Empty() || changes.shown[1].Empty() ? "  (a cell showed nothing)"
                                                             : "");
  DeleteObject(green);
  DestroyWindow(window);
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  for (const int dpi : {96, 192})
    Measure(dpi, repetitions);
  return 0;
}
