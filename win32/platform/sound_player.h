// A WAV sound played through the multimedia control interface (MCI, device "waveaudio"). Opening
// checks the file (see sound_file.h), waits until the device has it and reports a file that
// cannot be opened at once, with MCI's own error text or the game's own; it also readies the wave
// output, so that the first play is heard as soon as any later one. Playing returns at once and
// never reports a failure. A play while the sound is still playing lets it run on; a play after
// it has ended starts it again from the beginning.
//
// Every call to MCI runs on the sound thread (sound_thread.h): the window only hands it plays.
// A sound system that stops answering holds that thread: plays made meanwhile come to one play
// when it answers again, and closing waits a short while at most.
#pragma once

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "window_parts.h"

namespace porune {

// The message (UTF-8) names the file and carries MCI's error text or the game's own.
class SoundError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SoundPlayer : public Sound {
 public:
  // The longest that closing waits for the sound thread; a stalled sound system keeps the device
  // and no more.
  static constexpr unsigned kCloseWaitMs = 200;

  SoundPlayer() = default;
  ~SoundPlayer() override { Close(); }
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Opens `fileName` (UTF-8) exactly as given: a bare name is found the way MCI finds it, in the
  // program's folder and then the working directory. Throws SoundError when it cannot be opened.
  // Replaces any open sound. Waits for the sound thread: for start-up, not for a running window.
  void Open(std::string_view fileName);
  void Play() override;
  // Stops a playing sound and releases the device.
  void Close();

  bool IsOpen() const { return state_ != nullptr; }
  // These three ask MCI and wait for the answer: for tests and measures, not for the window.
  bool IsPlaying() const;
  // Where playback stands and how long the sound is, in milliseconds.
  unsigned Position() const;
  unsigned Length() const;

  struct State;

 private:
  unsigned Status(DWORD item) const;

  std::shared_ptr<State> state_;  // shared with the work handed to the sound thread
};

}  // namespace porune
