// One sound and its output stream: the pump that tops the stream up in small steps from the
// sound thread. The sound is held decoded in memory, all of it or, for a long one, its start,
// the rest read from its file a block at a time as it plays. Used only on the sound thread apart
// from the atomics, which the player reads from its own thread.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>

class QAudioSink;
class QIODevice;

namespace porune {

class SoundSource;

class SoundStream : public QObject {
 public:
  // How often the stream is topped up: the server asks for more in steps of about a quarter of
  // the buffer, and a busy machine can wake a thread late by as much again.
  static constexpr int kFeedMs = 2;
  // A stream whose output stops moving counts as ended after this long past the sound's end.
  static constexpr qint64 kStallMs = 5000;

  // `head` is the sound's start in the output's format; `rest`, when the sound goes on past it,
  // reads what follows from frame `headFrames` of the file, and `frames` is the whole sound's
  // length as its file declares it.
  SoundStream(QByteArray head, const QAudioFormat& format, const QAudioDevice& device,
              std::unique_ptr<SoundSource> rest, long long headFrames, long long frames);
  ~SoundStream() override;

  // Opens the output stream, paused, unless it is open; false when there is no output to open.
  bool Connect();
  // Starts the sound from its beginning; the player has already marked it as playing.
  void Start();

  std::atomic<bool> connected{false};
  std::atomic<bool> playing{false};
  std::atomic<qint64> playedUs{0};

 private:
  bool OpenOutput();
  // Hands the output as much of the sound as it has room for, and notices the end.
  void Feed();
  // The next part of a long sound, read and converted; false at its end.
  bool ReadMore();
  // Silent between sounds: a paused stream lets the output device rest.
  void Pause();
  void Finish();

  const QByteArray head_;
  const QAudioFormat format_;
  const QAudioDevice device_;
  const std::unique_ptr<SoundSource> rest_;
  const long long headFrames_;
  qint64 durationUs_ = 0;  // as the file declares it
  std::unique_ptr<QAudioSink> sink_;
  QIODevice* out_ = nullptr;  // the sink's own, valid while it is started
  qint64 written_ = 0;        // bytes written since the stream was opened
  qint64 startUs_ = 0;        // the stream's time at which the current playback began
  QByteArray part_;           // what is being written: the head, or a part read after it
  qsizetype pos_ = 0;         // in part_
  qint64 playbackBytes_ = 0;  // bytes of the current playback written so far
  bool allWritten_ = false;   // the current playback has written its last part
  bool paused_ = false;
  QElapsedTimer since_;
  QTimer feed_;
};

}  // namespace porune
