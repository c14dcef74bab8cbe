#include "sound_player.h"

#include "sound_decoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace porune {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() {
  Close();
}

void SoundPlayer::Open(const QString& fileName) {
  DecodedSound decoded =
      DecodeSoundFile(fileName);  // throws before anything of the old sound is touched
  Close();

  QAudioFormat format;
  format.setSampleRate(decoded.rate);
  format.setChannelCount(decoded.channels);
  format.setSampleFormat(QAudioFormat::Int16);
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (!device.isNull() && !device.isFormatSupported(format)) format = device.preferredFormat();
  if (!format.isValid()) format.setSampleFormat(QAudioFormat::Int16);

  pcm_ = ConvertSound(decoded, format);
  durationUs_ = format.durationForBytes(static_cast<qint32>(pcm_.size()));
  buffer_ = std::make_unique<QBuffer>(&pcm_);
  buffer_->open(QIODevice::ReadOnly);
  if (!device.isNull()) sink_ = std::make_unique<QAudioSink>(device, format);
  open_ = true;
}

void SoundPlayer::Play() {
  if (!open_ || !sink_) return;  // no output device: silent
  if (IsPlaying()) return;       // let it run on to its end
  sink_->stop();
  buffer_->seek(0);
  sink_->start(buffer_.get());
  sinceStart_.start();
}

void SoundPlayer::Close() {
  if (sink_) sink_->stop();
  sink_.reset();
  buffer_.reset();
  pcm_.clear();
  open_ = false;
  durationUs_ = 0;
  sinceStart_.invalidate();
}

bool SoundPlayer::IsPlaying() const {
  if (!sink_) return false;
  switch (sink_->state()) {
    case QAudio::ActiveState:
      return true;
    case QAudio::IdleState:
      // The sink goes idle once it has handed over the last bytes, while the output still holds
      // them: the sound plays on until the output has played all of it. A stream that stalls
      // counts as ended after a generous while, so that the sound can be started again.
      return sink_->processedUSecs() < durationUs_ && sinceStart_.isValid() &&
             sinceStart_.elapsed() < durationUs_ / 1000 + kStallMs;
    default:
      return false;
  }
}

qint64 SoundPlayer::PlayedUs() const {
  return sink_ ? sink_->processedUSecs() : 0;
}

}  // namespace porune
