// A WAV sound, opened at once and played without blocking the caller. Opening reports a bad file
// at once with the sound library's own message (or the game's own, for a file the library reads
// but the game cannot play). Playing never fails: without an audio output device every play is
// silent. A play while the sound is still playing lets it run on; a play after it has ended
// starts it again from the beginning. A sound may be of any length: a short one is decoded
// whole when it opens, a long one only its start, the rest as it plays.
//
// The sound answers a play at once: each player keeps one output stream open from Open to Close
// on the sound thread (sound_thread.h), which tops it up in small steps (sound_stream.h): little
// sound waits in the stream (under 30 ms), and a busy user-interface thread cannot starve it.
// Between sounds the stream is paused, so a silent game holds no audio device busy. After
// opening, nothing the player does waits for the sound system: a sound server that stops
// answering costs the sound, and closing hands the stream to the sound thread to end.
#pragma once

#include <QObject>
#include <QString>

#include "sound_error.h"
#include "window_parts.h"

namespace porune {

class SoundStream;

class SoundPlayer : public QObject, public Sound {
  Q_OBJECT

 public:
  // A sound up to this long is decoded whole when it opens; a longer one has this much of its
  // start decoded then, the rest read from its file as it plays.
  static constexpr int kWholeSeconds = 2;
  // The latency asked of the output stream, the device's share included. The sound server keeps
  // about three quarters of it in the stream's own buffer: 28.5 ms, within the 30 ms that a
  // sound may wait there before it is heard late.
  static constexpr int kOutputLatencyMs = 38;
  // How long opening waits for the sound thread to ready the output stream: a sound server that
  // does not answer at start-up leaves the first plays silent rather than the start hung.
  static constexpr int kConnectWaitMs = 2000;

  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;

  // Opens `fileName` exactly as given (a bare name is resolved against the working directory).
  // Throws SoundError when the file cannot be read as a sound. Replaces any open sound.
  void Open(const QString& fileName);
  // Starts the sound and returns at once; see the header comment for the rules.
  void Play() override;
  // Stops a playing sound and releases it; returns at once.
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
