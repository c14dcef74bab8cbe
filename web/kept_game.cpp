/*
 * Reads the tab's saved text, parses it into the game, and only on success replaces the generator.
 */
#include "kept_game.h"

#include "saved_game.h"
#include "session.h"

namespace porune {

bool TakeUpKeptGame(Game& game, std::optional<SeededRandom>& random) {
  const int length = porune_session_length();
  if (length < 0) return false;
  // The read adds a terminating zero: 5 kept bytes need 6 here, cut back to 5 below.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  porune_session_read(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  RandomState state;
  std::string why;
  if (!ReadSavedGame(text, game, state, why)) {
    porune_session_drop(why.c_str());
    return false;
  }
  random.emplace(state);
  return true;
}

}  // namespace porune
