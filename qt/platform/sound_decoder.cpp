/*
 * Turns sound files or bytes in memory into float samples, and those samples into the bytes an
 * audio output takes. Both decoding entries open the sound with libsndfile and hand it to
 * DecodeOpened(), which checks the limits, reads, cleans the samples and closes the handle;
 * failures leave as SoundError through Fail(). ConvertSound() is a separate later step and relies
 * on the decoder's promise of one or two channels.
 */
#include "sound_decoder.h"

#include <sndfile.h>

#include <QAudioFormat>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace porune {
namespace {

[[noreturn]] void Fail(const QString& name, const QString& message) {
  throw SoundError(QStringLiteral("\"%1\": %2").arg(name, message).toStdString());
}

// Closes the handle on every way out of DecodeOpened(), including the throws from Fail().
struct Closer {
  SNDFILE* file;
  ~Closer() { sf_close(file); }
};

DecodedSound DecodeOpened(SNDFILE* file, const SF_INFO& info, const QString& name) {
  const Closer closer{file};
  if (info.channels < 1) Fail(name, QStringLiteral("the sound has no channels"));
  if (info.samplerate < kMinSoundRate || info.samplerate > kMaxSoundRate) {
    Fail(name, QStringLiteral("unsupported sample rate of %1 Hz").arg(info.samplerate));
  }
  const long long channels = info.channels;
  // The time limit rules for mono and stereo. With more channels the sample limit can be the
  // tighter one: 8 channels at 192000 Hz may last only a quarter of kMaxSeconds.
  const long long maxFrames =
      std::min<long long>(kMaxSoundSamples / channels,
                          static_cast<long long>(info.samplerate) * SoundPlayer::kMaxSeconds);
  const QString tooLong =
      QStringLiteral("the sound is longer than %1 seconds or holds more than %2 samples")
          .arg(SoundPlayer::kMaxSeconds)
          .arg(kMaxSoundSamples);
  if (info.frames > maxFrames) Fail(name, tooLong);

  // Read in blocks up to the limit rather than trusting the declared length.
  constexpr sf_count_t kBlockFrames = 4096;
  std::vector<float> raw;
  std::vector<float> block(static_cast<std::size_t>(kBlockFrames * channels));
  long long total = 0;
  for (;;) {
    const sf_count_t got = sf_readf_float(file, block.data(), kBlockFrames);
    // Zero or less may be the end or an error; sf_error() after the loop tells them apart.
    if (got <= 0) break;
    total += got;
    // Checked before the block is appended, so raw never grows past the limit.
    if (total > maxFrames) Fail(name, tooLong);
    raw.insert(raw.end(), block.begin(),
               block.begin() + static_cast<std::ptrdiff_t>(got * channels));
  }
  if (sf_error(file) != SF_ERR_NO_ERROR) Fail(name, QString::fromUtf8(sf_strerror(file)));

  // Floating-point files may hold anything: keep every sample finite and within range.
  for (float& v : raw)
    v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;

  DecodedSound out;
  out.rate = info.samplerate;
  if (channels <= 2) {
    out.channels = info.channels;
    out.samples = std::move(raw);
  } else {  // more than stereo: mix every channel down to one
    out.channels = 1;
    out.samples.resize(static_cast<std::size_t>(total));
    for (long long i = 0; i < total; ++i) {
      float sum = 0;
      for (long long c = 0; c < channels; ++c)
        sum += raw[static_cast<std::size_t>(i * channels + c)];
      // The mean of values within -1..1 stays within it: 1, 0.5, 0 and 0 give 0.375.
      out.samples[static_cast<std::size_t>(i)] = sum / static_cast<float>(channels);
    }
  }
  return out;
}

// libsndfile reads from memory through these.
struct Memory {
  // Borrowed from the caller, and needed only until DecodeSoundBytes() returns.
  const unsigned char* data;
  sf_count_t size;
  sf_count_t pos;
};

sf_count_t MemoryLength(void* user) {
  return static_cast<Memory*>(user)->size;
}
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<Memory*>(user);
  sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
  const sf_count_t to = base + offset;
  // The end itself is a valid position. A refused seek leaves pos where it was, so pos stays
  // within 0..size.
  if (to < 0 || to > m->size) return -1;
  m->pos = to;
  return m->pos;
}
sf_count_t MemoryRead(void* ptr, sf_count_t count, void* user) {
  auto* m = static_cast<Memory*>(user);
  // Near the end the read is short: with 10 bytes, pos 8 and count 4 it gives 2, and the next one
  // gives 0.
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->pos));
  if (n > 0) std::memcpy(ptr, m->data + m->pos, static_cast<std::size_t>(n));
  m->pos += n;
  return n;
}
sf_count_t MemoryWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t MemoryTell(void* user) {
  return static_cast<Memory*>(user)->pos;
}

}  // namespace

DecodedSound DecodeSoundFile(const QString& fileName) {
  SF_INFO info{};
  const QByteArray path = QFile::encodeName(fileName);
  SNDFILE* file = sf_open(path.constData(), SFM_READ, &info);
  // With a null handle, sf_strerror() describes the last failed open.
  if (file == nullptr) Fail(fileName, QString::fromUtf8(sf_strerror(nullptr)));
  return DecodeOpened(file, info, fileName);
}

DecodedSound DecodeSoundBytes(const void* data, std::size_t size, const QString& name) {
  // memory and io can live on the stack because DecodeOpened() closes the file before this
  // function returns.
  Memory memory{static_cast<const unsigned char*>(data), static_cast<sf_count_t>(size), 0};
  SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (file == nullptr) Fail(name, QString::fromUtf8(sf_strerror(nullptr)));
  return DecodeOpened(file, info, name);
}

QByteArray ConvertSound(const DecodedSound& in, const QAudioFormat& format) {
  const int outChannels = format.channelCount();
  const int bytes = format.bytesPerSample();
  if (in.channels < 1 || outChannels < 1 || bytes < 1 || format.sampleRate() < 1) return {};
  const std::size_t inFrames = in.samples.size() / static_cast<std::size_t>(in.channels);
  // Input frames per output frame: 22050 Hz to 44100 Hz gives 0.5, so 100 frames become 200.
  const double step = static_cast<double>(in.rate) / format.sampleRate();
  const std::size_t outFrames = in.rate == format.sampleRate()
                                    ? inFrames
                                    : static_cast<std::size_t>(std::floor(inFrames / step));
  QByteArray out(static_cast<qsizetype>(outFrames * static_cast<std::size_t>(outChannels * bytes)),
                 '\0');
  char* dst = out.data();
  // Mono goes to every output channel and stereo is averaged for a mono output. With more than two
  // outputs, channel 0 gets the first input channel and the others the second.
  auto sampleAt = [&](std::size_t frame, int channel) -> float {
    if (in.channels == 1) return in.samples[frame];
    if (outChannels == 1) return 0.5f * (in.samples[frame * 2] + in.samples[frame * 2 + 1]);
    return in.samples[frame * 2 + static_cast<std::size_t>(std::min(channel, 1))];
  };
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double pos = static_cast<double>(f) * step;
    // Without input frames the loop does not run, so inFrames - 1 cannot wrap around here.
    const std::size_t i = std::min(static_cast<std::size_t>(pos), inFrames - 1);
    const double frac = pos - static_cast<double>(i);
    for (int c = 0; c < outChannels; ++c) {
      float v = sampleAt(i, c);
      // At step 0.5, output frame 3 lies at 1.5, halfway between input frames 1 and 2: 0.2 and 0.6
      // give 0.4. The last input frame has no successor and is held.
      if (frac > 0 && i + 1 < inFrames) v += static_cast<float>(frac) * (sampleAt(i + 1, c) - v);
      v = std::clamp(v, -1.0f, 1.0f);
      switch (format.sampleFormat()) {
        case QAudioFormat::UInt8: {
          // Unsigned 8-bit silence is 128, so -1..1 maps to 1..255.
          const auto s = static_cast<quint8>(std::lround(v * 127.0f) + 128);
          std::memcpy(dst, &s, 1);
          break;
        }
        case QAudioFormat::Int32: {
          // In double, because a float would round 2147483647 up to 2147483648, which overflows at
          // full level.
          const auto s = static_cast<qint32>(std::lround(static_cast<double>(v) * 2147483647.0));
          std::memcpy(dst, &s, 4);
          break;
        }
        case QAudioFormat::Float:
          std::memcpy(dst, &v, 4);
          break;
        // Int16 lands here; an unknown format has 0 bytes per sample and has already returned
        // empty.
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

}  // namespace porune
