#include "sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>
#include <memory>

#include "sound_decoder.h"
#include "sound_stream.h"
#include "sound_thread.h"

namespace porune {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() {
  Close();
}

void SoundPlayer::Open(const QString& fileName) {
  // Everything that can fail comes before anything of the old sound is touched.
  auto source = std::make_unique<SoundSource>(fileName);
  const long long headFrames = static_cast<long long>(source->Rate()) * kWholeSeconds;
  const long long frames = source->DeclaredFrames();
  const DecodedSound head = source->Read(headFrames);
  // A sound that ended within its start is whole; its file is let go.
  if (static_cast<long long>(head.samples.size()) < headFrames * head.channels) source.reset();
  Close();

  QAudioFormat format;
  format.setSampleRate(head.rate);
  format.setChannelCount(head.channels);
  format.setSampleFormat(QAudioFormat::Int16);
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (!device.isNull() && !device.isFormatSupported(format)) format = device.preferredFormat();
  if (!format.isValid()) format.setSampleFormat(QAudioFormat::Int16);

  stream_ = new SoundStream(ConvertSound(head, format), format, device, std::move(source),
                            headFrames, frames);
  stream_->moveToThread(SoundThreadHome().thread());
  // The stream is opened now, while the window is built, so that the first play only starts it.
  SoundStream* stream = stream_;
  RunOnSoundThread([stream] { stream->Connect(); }, kConnectWaitMs);
}

void SoundPlayer::Play() {
  if (stream_ == nullptr || stream_->playing.load()) return;  // a playing sound runs on
  SoundStream* stream = stream_;
  if (!stream->connected.load()) {
    // No output now: this play is silent, and the output is looked for again for the next one.
    QMetaObject::invokeMethod(
        stream, [stream] { stream->Connect(); }, Qt::QueuedConnection);
    return;
  }
  stream->playing.store(true);
  stream->playedUs.store(0);
  QMetaObject::invokeMethod(
      stream, [stream] { stream->Start(); }, Qt::QueuedConnection);
}

void SoundPlayer::Close() {
  if (stream_ == nullptr) return;
  SoundStream* stream = stream_;
  stream_ = nullptr;
  PostToSoundThread([stream] { delete stream; });
}

bool SoundPlayer::IsPlaying() const {
  return stream_ != nullptr && stream_->playing.load();
}

qint64 SoundPlayer::PlayedUs() const {
  return stream_ != nullptr ? stream_->playedUs.load() : 0;
}

}  // namespace porune
