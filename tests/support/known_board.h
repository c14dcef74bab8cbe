// The known board that the tests comparing drawn cells with the art set up in both editions:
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

}  // namespace porune::testing
