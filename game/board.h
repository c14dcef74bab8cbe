// The board and the game's fixed vocabulary: coordinates, cells, tile states, game states,
// tile kinds and vanishing frames. Plain data; no behaviour and no toolkit.
#pragma once

#include <cstdint>

namespace porune {

inline constexpr std::int32_t kColumns = 18;  // x: 0 (left) .. 17 (right)
inline constexpr std::int32_t kRows = 8;      // y: 0 (top) .. 7 (bottom)
inline constexpr std::int32_t kCells = kColumns * kRows;

// Tile kinds 0..41 are tiles (also their picture index); 42..45 are the vanishing frames.
inline constexpr std::int32_t kTileKinds = 42;
inline constexpr std::int32_t kFirstBonusKind = 34;  // 34..37 flowers, 38..41 seasons
inline constexpr std::int32_t kFirstVanishFrame = 42;
inline constexpr std::int32_t kLastVanishFrame = 45;
inline constexpr std::int32_t kPictureCount = 46;

// Tile states, held in one byte.
enum TTileState : std::uint8_t {
  tsEmpty = 0,
  tsSelected = 1,
  tsPresent = 2,
  tsVanishing = 3,
};

// Where the current game stands, held in one byte.
enum TGameState : std::uint8_t {
  gsOver = 0,
  gsPlaying = 1,
  gsCleared = 2,
};

// Modal results as the dialogs return them.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
};

struct TCell {
  std::int32_t Kind;   // 0..41 while in play, 42..45 while vanishing, meaningless when empty
  std::uint8_t State;  // a TTileState
};

}  // namespace porune
