// A short WAV sound, decoded in full when it is opened and played without blocking the caller.
// Opening reports a bad file at once with the sound library's own message. Playing never fails:
// without an audio output device every play is silent. A play while the sound is still playing
// lets it run on; a play after it has ended starts it again from the beginning.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>
#include <stdexcept>

class QAudioSink;
class QBuffer;

namespace porune {

class SoundError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SoundPlayer : public QObject {
  Q_OBJECT

 public:
  // Longest sound accepted: the game's sounds are well under a second; anything this long is not
  // one.
  static constexpr int kMaxSeconds = 10;

  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;

  // Opens and decodes `fileName` exactly as given (a bare name is resolved against the working
  // directory). Throws SoundError when the file cannot be read as a sound. Replaces any open sound.
  void Open(const QString& fileName);
  // Starts the sound and returns at once; see the header comment for the rules.
  void Play();
  // Stops a playing sound and releases it.
  void Close();

  bool IsOpen() const { return open_; }
  bool IsPlaying() const;
  // Microseconds of the current playback handed to the output so far; 0 when nothing has played.
  qint64 PlayedUs() const;

 private:
  bool open_ = false;
  QByteArray pcm_;  // signed 16-bit interleaved samples, or the output device's own format
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QAudioSink> sink_;  // none when there is no audio output device
  qint64 durationUs_ = 0;
  QElapsedTimer sinceStart_;  // since the current playback started
  static constexpr qint64 kStallMs = 5000;
};

}  // namespace porune
