// A game kept across a restart of its program: the rules' state with the random generator's, as
// a short text that an edition may keep wherever it likes. The text starts with a tag and a
// version; reading takes only a text this version wrote that holds a legal game, so a damaged,
// foreign or edited text can never put a broken board in front of the player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game.h"
#include "random.h"

namespace porune {

inline constexpr std::string_view kSavedGameTag = "porune-game";
inline constexpr int kSavedGameVersion = 1;
// A deal takes some 390 of the engine's outputs, so this is well over 100 000 deals, more than
// one tab ever plays; the generator is made again by stepping through them all, and a larger
// count would only make the restart slow.
inline constexpr std::uint64_t kMostDrawn = std::uint64_t{1} << 26;
// No tab wins more deals than its generator makes, and each deal takes many draws, so no streak
// reaches this; it also keeps the wins counted after a read far from the int's limit.
inline constexpr std::int32_t kLongestStreak = static_cast<std::int32_t>(kMostDrawn);

// The text for `game` and `random`. Vanishing tiles are written as gone, and a game end that is
// being resolved (inside its dialog or pause) as pending, so that it is resolved again.
std::string WriteSavedGame(const Game& game, RandomState random);

// Puts the game in `text` into `game`'s state fields and `random`, and returns true, when the
// text is one that this version writes and holds a legal game. Otherwise changes nothing and
// returns false with the reason, in English for a developer's console, in `why`.
bool ReadSavedGame(std::string_view text, Game& game, RandomState& random, std::string& why);

}  // namespace porune
