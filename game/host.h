// What the game rules need from the outside world, and nothing more: the presentation operations
// that the game flow calls (title, sounds, dialogs, closing, a blocking pause) and a source of
// random draws. The window implements GameHost; tests implement both with fakes.
#pragma once

#include <cstdint>
#include <string_view>

namespace porune {

enum class HintLabel { X1, Y1, X2, Y2 };

class GameHost {
 public:
  virtual ~GameHost() = default;
  // Shows the text in the main window's title bar at once (UTF-8).
  virtual void SetTitle(std::string_view text) = 0;
  // Start the removal / refusal sound and return at once; never reports a failure.
  virtual void PlayOk() = 0;
  virtual void PlayBad() = 0;
  // Shows the no-moves dialog modally: mrOk (1) to play again, mrCancel (2) to quit.
  virtual int ShowOverDialog() = 0;
  // Puts a text into one of the hint dialog's number labels.
  virtual void SetHintLabel(HintLabel label, std::string_view text) = 0;
  // Shows the hint dialog modally; its result is not used.
  virtual void ShowHintDialog() = 0;
  // Closes the main window, which ends the program.
  virtual void CloseMainWindow() = 0;
  // Blocks the calling (user-interface) thread; nothing is handled meanwhile.
  virtual void Pause(int milliseconds) = 0;
};

// Yields integers 0..999, each equally likely.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::int32_t Draw() = 0;
};

}  // namespace porune
