#include "sound_stream.h"

#include <QAudioSink>
#include <algorithm>

#include "sound_decoder.h"
#include "sound_player.h"
#include "sound_priority.h"

namespace porune {
namespace {

// Microseconds that `bytes` of the format last, however many there are.
qint64 DurationUs(const QAudioFormat& format, qint64 bytes) {
  const qint64 frame = std::max(1, format.bytesPerFrame());
  return bytes / frame * 1000000 / std::max(1, format.sampleRate());
}

}  // namespace

SoundStream::SoundStream(QByteArray head, const QAudioFormat& format, const QAudioDevice& device,
                         std::unique_ptr<SoundSource> rest, long long headFrames, long long frames)
    : head_(std::move(head)),
      format_(format),
      device_(device),
      rest_(std::move(rest)),
      headFrames_(headFrames) {
  durationUs_ =
      rest_ == nullptr ? DurationUs(format_, head_.size()) : frames * 1000000 / rest_->Rate();
  feed_.setParent(this);  // moves to the sound thread with the stream
  feed_.setTimerType(Qt::PreciseTimer);
  feed_.setInterval(kFeedMs);
  connect(&feed_, &QTimer::timeout, this, [this] { Feed(); });
}

SoundStream::~SoundStream() {
  feed_.stop();
  if (sink_) sink_->stop();
}

bool SoundStream::Connect() {
  connected.store(OpenOutput());
  if (connected.load()) RaiseSoundLibraryThreads();
  return connected.load();
}

void SoundStream::Start() {
  if (!Connect()) {
    Finish();
    return;
  }
  if (paused_) {
    // The output's state may have moved on after the pause (the server's notice that the last
    // sound drained can come later), and resuming acts only on a paused output: pause again
    // first, so that the stream is surely running.
    if (sink_->state() != QAudio::SuspendedState) sink_->suspend();
    sink_->resume();
    paused_ = false;
  }
  startUs_ = DurationUs(format_, written_);
  part_ = head_;
  pos_ = 0;
  playbackBytes_ = 0;
  allWritten_ = rest_ == nullptr;
  if (rest_ != nullptr && !rest_->Seek(headFrames_)) allWritten_ = true;
  since_.start();
  Feed();
  if (playing.load()) feed_.start();
}

bool SoundStream::OpenOutput() {
  if (device_.isNull()) return false;
  if (!sink_) {
    sink_ = std::make_unique<QAudioSink>(device_, format_);
    sink_->setBufferSize(format_.bytesForDuration(SoundPlayer::kOutputLatencyMs * 1000));
  }
  if (sink_->state() == QAudio::StoppedState) {
    out_ = sink_->start();
    written_ = 0;
    if (out_ == nullptr || sink_->state() == QAudio::StoppedState) return false;
    Pause();
  }
  return true;
}

bool SoundStream::ReadMore() {
  try {
    // A second of sound at a time: a whole number of frames at either rate, so that a converted
    // part neither gains nor loses time against the file.
    part_ = ConvertSound(rest_->Read(rest_->Rate()), format_);
  } catch (const SoundError&) {
    part_.clear();  // a file that can no longer be read ends the sound where it is
  }
  pos_ = 0;
  return !part_.isEmpty();
}

void SoundStream::Feed() {
  if (sink_->state() == QAudio::StoppedState) {  // the output went away
    connected.store(false);
    Finish();
    return;
  }
  if (pos_ == part_.size() && !allWritten_ && !ReadMore()) allWritten_ = true;
  const qsizetype left = part_.size() - pos_;
  if (left > 0) {
    const qsizetype frame = std::max(1, format_.bytesPerFrame());
    qsizetype room = std::min<qsizetype>(sink_->bytesFree(), left);
    room -= room % frame;
    if (room > 0) {
      const qint64 done = out_->write(part_.constData() + pos_, room);
      if (done > 0) {
        pos_ += done;
        written_ += done;
        playbackBytes_ += done;
      }
    }
  }
  const bool ended = allWritten_ && pos_ == part_.size();
  const qint64 lengthUs = ended ? DurationUs(format_, playbackBytes_) : durationUs_;
  const qint64 heard = std::clamp<qint64>(sink_->processedUSecs() - startUs_, 0, lengthUs);
  playedUs.store(heard);
  if ((ended && heard >= lengthUs) || since_.elapsed() > lengthUs / 1000 + kStallMs) {
    Pause();
    Finish();
  }
}

void SoundStream::Pause() {
  sink_->suspend();
  paused_ = true;
}

void SoundStream::Finish() {
  feed_.stop();
  playing.store(false);
}

}  // namespace porune
