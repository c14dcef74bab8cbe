/*
 * Loads a sound file whole into memory, fits it to the audio output and plays it from there. Open
 * runs Decode, which yields interleaved floats in one or two channels, then Convert, which turns
 * them into bytes of the output format; Play rewinds the buffer over those bytes and lets the sink
 * pull from it. Decode reports its failures as SoundError. The sink reads from the buffer and the
 * buffer from pcm_, so they are built from pcm_ up and torn down from the sink back.
 */
#include "sound_player.h"

#include <sndfile.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace porune {
namespace {

// Both bounds are allowed; the lower one also keeps the step in Convert above zero.
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

// Takes UTF-8 text. Both values go into one arg() call, so a "%2" inside a file name stays as it
// is.
[[noreturn]] void Fail(const QString& fileName, const char* message) {
  throw SoundError(
      QStringLiteral("\"%1\": %2").arg(fileName, QString::fromUtf8(message)).toStdString());
}

struct Decoded {
  int rate = 0;
  // 1 or 2 once Decode returns, which the indexing in Convert relies on.
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

Decoded Decode(const QString& fileName) {
  SF_INFO info{};
  const QByteArray path = QFile::encodeName(fileName);
  SNDFILE* file = sf_open(path.constData(), SFM_READ, &info);
  // There is no handle to ask yet; a null one makes libsndfile report why the open failed.
  if (file == nullptr) Fail(fileName, sf_strerror(nullptr));
  // Closes the file on every way out, the exceptions from Fail included.
  struct Closer {
    SNDFILE* f;
    ~Closer() { sf_close(f); }
  } closer{file};

  if (info.channels < 1) Fail(fileName, "the sound has no channels");
  if (info.samplerate < kMinRate || info.samplerate > kMaxRate) {
    Fail(fileName, QStringLiteral("unsupported sample rate of %1 Hz")
                       .arg(info.samplerate)
                       .toUtf8()
                       .constData());
  }
  // Widened before the multiplication, so that the product is not computed in int.
  const sf_count_t maxFrames = static_cast<sf_count_t>(info.samplerate) * SoundPlayer::kMaxSeconds;
  const QByteArray tooLong =
      QStringLiteral("the sound is longer than %1 seconds").arg(SoundPlayer::kMaxSeconds).toUtf8();
  if (info.frames > maxFrames) Fail(fileName, tooLong.constData());

  // Read in blocks up to the cap rather than trusting the declared length.
  std::vector<float> raw;
  std::vector<float> block(static_cast<std::size_t>(4096) * info.channels);
  sf_count_t total = 0;
  for (;;) {
    const sf_count_t got = sf_readf_float(file, block.data(), 4096);
    if (got <= 0) break;
    total += got;
    // Checked before the block is appended, so raw never holds more than the cap.
    if (total > maxFrames) Fail(fileName, tooLong.constData());
    // The last block may be short: 100 stereo frames add 200 floats, not the whole block.
    raw.insert(raw.end(), block.begin(), block.begin() + got * info.channels);
  }
  // End of file and a read error both end the loop; only this check tells them apart.
  if (sf_error(file) != SF_ERR_NO_ERROR) Fail(fileName, sf_strerror(file));

  Decoded out;
  out.rate = info.samplerate;
  if (info.channels <= 2) {
    out.channels = info.channels;
    out.samples = std::move(raw);
  } else {  // more than stereo: mix every channel down to one
    out.channels = 1;
    out.samples.resize(static_cast<std::size_t>(total));
    for (sf_count_t i = 0; i < total; ++i) {
      float sum = 0;
      for (int c = 0; c < info.channels; ++c)
        sum += raw[i * info.channels + c];
      // Dividing by the channel count keeps the level: six channels at 0.5 sum to 3 and give 0.5
      // again.
      out.samples[i] = sum / static_cast<float>(info.channels);
    }
  }
  return out;
}

// Converts decoded samples to `format`: channel count, rate (linear interpolation) and sample type.
QByteArray Convert(const Decoded& in, const QAudioFormat& format) {
  const int outChannels = format.channelCount();
  const std::size_t inFrames = in.samples.size() / in.channels;
  // Input frames per output frame. From 22050 to 44100 Hz it is 0.5, so 100 frames become 200, and
  // output frame 3 lies at 1.5, halfway between input frames 1 and 2.
  const double step = static_cast<double>(in.rate) / format.sampleRate();
  const std::size_t outFrames = in.rate == format.sampleRate()
                                    ? inFrames
                                    : static_cast<std::size_t>(std::floor(inFrames / step));
  const int bytes = format.bytesPerSample();
  QByteArray out(static_cast<qsizetype>(outFrames * outChannels * bytes), '\0');
  char* dst = out.data();
  // Mono feeds every output channel and stereo is averaged for a mono output; otherwise channel 0
  // takes the left and every further one the right.
  auto sampleAt = [&](std::size_t frame, int channel) -> float {
    if (in.channels == 1) return in.samples[frame];
    if (outChannels == 1) return 0.5f * (in.samples[frame * 2] + in.samples[frame * 2 + 1]);
    return in.samples[frame * 2 + std::min(channel, 1)];
  };
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double pos = f * step;
    const std::size_t i = static_cast<std::size_t>(pos);
    const double frac = pos - i;
    for (int c = 0; c < outChannels; ++c) {
      float v = sampleAt(i, c);
      // Past the last input frame there is nothing to blend with, so that frame is held.
      if (frac > 0 && i + 1 < inFrames) v += static_cast<float>(frac) * (sampleAt(i + 1, c) - v);
      // Float files may exceed full scale, and the integer conversions below need -1..1 to stay in
      // range.
      v = std::clamp(v, -1.0f, 1.0f);
      switch (format.sampleFormat()) {
        // Unsigned samples are centred on 128: -1 gives 1, 0 gives 128 and 1 gives 255.
        case QAudioFormat::UInt8: {
          const auto s = static_cast<quint8>(std::lround(v * 127.0f) + 128);
          std::memcpy(dst, &s, 1);
          break;
        }
        // Scaled in double, because a float would round 2147483647 up to a value beyond qint32.
        case QAudioFormat::Int32: {
          const auto s = static_cast<qint32>(std::lround(static_cast<double>(v) * 2147483647.0));
          std::memcpy(dst, &s, 4);
          break;
        }
        case QAudioFormat::Float:
          std::memcpy(dst, &v, 4);
          break;
        default: {
          const auto s = static_cast<qint16>(std::lround(v * 32767.0f));
          std::memcpy(dst, &s, 2);
          break;
        }
      }
      dst += bytes;
    }
  }
  return out;
}

}  // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() {
  Close();
}

void SoundPlayer::Open(const QString& fileName) {
  Decoded decoded = Decode(fileName);  // throws before anything of the old sound is touched
  Close();

  QAudioFormat format;
  format.setSampleRate(decoded.rate);
  format.setChannelCount(decoded.channels);
  format.setSampleFormat(QAudioFormat::Int16);
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  // The file's own rate and channels are tried first; the device's preferred format is the
  // fallback, and Convert bridges the difference.
  if (!device.isNull() && !device.isFormatSupported(format)) format = device.preferredFormat();
  if (!format.isValid()) format.setSampleFormat(QAudioFormat::Int16);

  // buffer_ works on pcm_ itself, so the bytes must be complete here and stay untouched until
  // Close() drops the buffer.
  pcm_ = Convert(decoded, format);
  durationUs_ = format.durationForBytes(static_cast<qint32>(pcm_.size()));
  buffer_ = std::make_unique<QBuffer>(&pcm_);
  buffer_->open(QIODevice::ReadOnly);
  // Without a device the sound still counts as open, but Play() does nothing.
  if (!device.isNull()) sink_ = std::make_unique<QAudioSink>(device, format);
  open_ = true;
}

void SoundPlayer::Play() {
  if (!open_ || !sink_) return;  // no output device: silent
  if (IsPlaying()) return;       // let it run on to its end
  // The sink may still be idle from the last run; it is stopped before its source is rewound.
  sink_->stop();
  buffer_->seek(0);
  sink_->start(buffer_.get());
  // Starts the clock by which IsPlaying() gives up on a stalled stream.
  sinceStart_.start();
}

// Also works when nothing is open. The sink goes first, since it reads from the buffer, and the
// buffer before its bytes.
void SoundPlayer::Close() {
  if (sink_) sink_->stop();
  sink_.reset();
  buffer_.reset();
  pcm_.clear();
  open_ = false;
  durationUs_ = 0;
  sinceStart_.invalidate();
}

// For a sound of 2,000,000 us, an idle sink counts as playing until it has processed that much or
// 2000 + kStallMs milliseconds have passed since Play().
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
