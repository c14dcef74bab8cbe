// A WAV sound played through the multimedia control interface (MCI, device "waveaudio"). Opening
// waits until the device has the file and reports a file that cannot be opened at once, with
// MCI's own error text; it also readies the wave output, so that the first play is heard as soon
// as any later one. Playing returns at once and never reports a failure. A play while the
// sound is still playing lets it run on; a play after it has ended starts it again from the
// beginning.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string_view>

namespace porune {

// The message (UTF-8) names the file and carries MCI's error text.
class SoundError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SoundPlayer {
 public:
  SoundPlayer() = default;
  ~SoundPlayer() { Close(); }
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Opens `fileName` (UTF-8) exactly as given: a bare name is found the way MCI finds it, in the
  // working directory. Throws SoundError when it cannot be opened. Replaces any open sound.
  void Open(std::string_view fileName);
  void Play();
  // Stops a playing sound and releases the device.
  void Close();

  bool IsOpen() const { return device_ != 0; }
  bool IsPlaying() const;
  // Where playback stands and how long the sound is, in milliseconds.
  unsigned Position() const;
  unsigned Length() const;

 private:
  unsigned Status(DWORD item) const;

  UINT device_ = 0;  // the MCI device id; 0 while closed
};

}  // namespace porune
