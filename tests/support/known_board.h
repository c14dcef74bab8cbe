// Boards that the tests of both editions set up. The known board, which the tests comparing drawn
// cells with the art use:
// every cell holds a tile, except (9, 4) under the selected (9, 3), so that the selection's whole
// rectangle shows inverted; neighbours differ so that a misplaced picture would show.
#pragma once

#include <string>
#include <vector>

namespace porune::testing {

inline const std::vector<std::string> kKnownBoard = {
    "0123456789abcdefgh", "ijklmnopqrstuvwxyz", "ABCDEF0123456789ab", "cdefghijklmnopqrst",
    "uvwxyzABC.EF012345", "6789abcdefghijklmn", "opqrstuvwxyzABCDEF", "0123456789abcdefgh",
};
inline constexpr int kKnownSelX = 9, kKnownSelY = 3;

// The board that the tests of the resting tick set up in both editions: two 'a' tiles side by
// side in the top row, a removable pair, and no other tile twice in a row where a press might
// pair it.
inline const std::vector<std::string> kPairBoard = {
    "aa0123456789bcdefg", "hijklmnopqrstuvwxy", "z0123456789bcdefgh", "ijklmnopqrstuvwxyz",
    "0123456789bcdefghi", "jklmnopqrstuvwxyz0", "123456789bcdefghij", "klmnopqrstuvwxyz01",
};

}  // namespace porune::testing
