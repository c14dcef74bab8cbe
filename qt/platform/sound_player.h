// A short WAV sound, decoded in full when it is opened and played without blocking the caller.
// Opening reports a bad file at once with the sound library's own message. Playing never fails:
// without an audio output device every play is silent. A play while the sound is still playing
// lets it run on; a play after it has ended starts it again from the beginning.
//
// The sound answers a play at once: each player keeps one output stream open from Open to Close
// and a sound thread, apart from the user-interface thread, tops it up in small steps: little
// sound waits in the stream (under 30 ms), and a busy user-interface thread cannot starve it.
// Between sounds the stream is paused, so a silent game holds no audio device busy.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <stdexcept>

namespace porune {

class SoundError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SoundStream;

class SoundPlayer : public QObject {
  Q_OBJECT

 public:
  // Longest sound accepted: the game's sounds are well under a second; anything this long is not
  // one.
  static constexpr int kMaxSeconds = 10;
  // The latency asked of the output stream, the device's share included. The sound server keeps
  // about three quarters of it in the stream's own buffer: 28.5 ms, within the 30 ms that a
  // sound may wait there before it is heard late.
  static constexpr int kOutputLatencyMs = 38;

  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;

  // Opens and decodes `fileName` exactly as given (a bare name is resolved against the working
  // directory). Throws SoundError when the file cannot be read as a sound. Replaces any open sound.
  void Open(const QString& fileName);
  // Starts the sound and returns at once; see the header comment for the rules.
  void Play();
  // Stops a playing sound and releases it.
  void Close();

  bool IsOpen() const { return stream_ != nullptr; }
  bool IsPlaying() const;
  // Microseconds of the current playback that the output has played so far; 0 when nothing has
  // played.
  qint64 PlayedUs() const;

 private:
  SoundStream* stream_ = nullptr;  // lives on the sound thread; none until a sound is open
};

}  // namespace porune
