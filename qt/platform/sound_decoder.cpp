/*
 * Decodes sound through libsndfile and converts the samples to an output format. A SoundSource
 * opens a file or a block of memory, Check refuses what is outside the limits, and Read then hands
 * out blocks from the current position. DecodeSoundFile and DecodeSoundBytes collect those blocks
 * into one sound through ReadWhole. ConvertSound is separate and works on samples already decoded.
 * Failures to open or read end in Fail, which puts the sound's name before the message.
 */
#include "sound_decoder.h"

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// libsndfile reads from memory through these.
using Memory = SoundBytes;

sf_count_t MemoryLength(void* user) {
  return static_cast<Memory*>(user)->size;
}
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<Memory*>(user);
  // Any `whence` other than SEEK_CUR and SEEK_END counts from the start.
  const sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
  const sf_count_t to = base + offset;
  // Standing exactly at the end is allowed. A target outside the data is refused and leaves the
  // position as it was.
  if (to < 0 || to > m->size) return -1;
  m->pos = to;
  return m->pos;
}
sf_count_t MemoryRead(void* ptr, sf_count_t count, void* user) {
  auto* m = static_cast<Memory*>(user);
  // Near the end the read is cut to what is left, and at the end it returns 0.
  const sf_count_t n = std::max<sf_count_t>(0, std::min<sf_count_t>(count, m->size - m->pos));
  if (n > 0) std::memcpy(ptr, m->data + m->pos, static_cast<std::size_t>(n));
  m->pos += n;
  return n;
}
// Sounds are opened with SFM_READ only; this fills the write slot of the callback table.
sf_count_t MemoryWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t MemoryTell(void* user) {
  return static_cast<Memory*>(user)->pos;
}

// Opens a regular file without waiting: a FIFO with no writer, or a device, would block the
// open or the reads. Anything the library itself refuses (a missing file, a folder, an
// unreadable one) is left to it and its own message.
SNDFILE* OpenRegularFile(const QString& name, SF_INFO* info) {
  const QByteArray path = QFile::encodeName(name);
  const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && fstat(fd, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    close(fd);
    Fail(name, QStringLiteral("not a regular file"));
  }
  // A folder, or a path that could not be opened, is opened again by name so that the library
  // produces the message.
  if (fd < 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    SNDFILE* file = sf_open(path.constData(), SFM_READ, info);
    if (file == nullptr) Fail(name, QString::fromUtf8(sf_strerror(nullptr)));
    return file;  // not reached for what fstat saw; the library opened what it was given
  }
  // Non-blocking mode was needed only for the open; now that the file is known to be regular, its
  // reads go back to normal.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // SF_TRUE hands the descriptor over to the library, so sf_close closes it too.
  SNDFILE* file = sf_open_fd(fd, SFM_READ, info, SF_TRUE);
  if (file == nullptr) Fail(name, QString::fromUtf8(sf_strerror(nullptr)));
  return file;
}

DecodedSound ReadWhole(SoundSource& source, const QString& name) {
  const long long limit = kMaxSoundSamples;
  // Reading 0 frames yields no samples but sets the rate and channel count, so even an empty sound
  // comes back with its format.
  DecodedSound whole = source.Read(0);
  for (;;) {
    DecodedSound block = source.Read(source.Rate());
    if (block.samples.empty()) return whole;
    // Checked before the block is added, so `whole` never exceeds the limit. Stereo at 192000 Hz
    // adds 384000 samples a second: ten full blocks reach 3840000 and still pass, and any further
    // sample fails.
    if (static_cast<long long>(whole.samples.size() + block.samples.size()) > limit) {
      Fail(name, QStringLiteral("the sound holds more than %1 samples").arg(limit));
    }
    whole.samples.insert(whole.samples.end(), block.samples.begin(), block.samples.end());
  }
}

}  // namespace

SoundSource::SoundSource(const QString& fileName) : name_(fileName) {
  SF_INFO info{};
  file_ = OpenRegularFile(fileName, &info);
  rate_ = info.samplerate;
  channels_ = info.channels;
  declared_ = info.frames;
  Check();
}

SoundSource::SoundSource(const void* data, std::size_t size, const QString& name) : name_(name) {
  // The library keeps a pointer to memory_ as its user data, so it has to be a member that lives
  // as long as the open file; the class cannot be copied.
  memory_ = {static_cast<const unsigned char*>(data), static_cast<long long>(size), 0};
  static SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  SF_INFO info{};
  file_ = sf_open_virtual(&io, SFM_READ, &info, &memory_);
  if (file_ == nullptr) Fail(name, QString::fromUtf8(sf_strerror(nullptr)));
  rate_ = info.samplerate;
  channels_ = info.channels;
  declared_ = info.frames;
  Check();
}

SoundSource::~SoundSource() {
  sf_close(static_cast<SNDFILE*>(file_));
}

void SoundSource::Check() {
  const auto refuse = [this](const QString& message) {
    // Check runs inside the constructors, and a constructor that throws never gets its destructor
    // run, so the file must be closed here.
    sf_close(static_cast<SNDFILE*>(file_));
    file_ = nullptr;
    Fail(name_, message);
  };
  if (channels_ < 1) refuse(QStringLiteral("the sound has no channels"));
  if (rate_ < kMinSoundRate || rate_ > kMaxSoundRate) {
    refuse(QStringLiteral("unsupported sample rate of %1 Hz").arg(rate_));
  }
  // The product is limited, not the channel count alone: 8 channels at 192000 Hz and 32 at 48000
  // Hz both give 1536000 and pass, while 9 at 192000 Hz are refused.
  if (static_cast<long long>(rate_) * channels_ > kMaxSamplesPerSecond) {
    refuse(
        QStringLiteral("the sound holds more than %1 samples a second").arg(kMaxSamplesPerSecond));
  }
}

DecodedSound SoundSource::Read(long long frames) {
  auto* file = static_cast<SNDFILE*>(file_);
  const long long channels = channels_;
  // A negative count is taken as 0 and gives an empty block.
  std::vector<float> raw(static_cast<std::size_t>(std::max(0LL, frames) * channels));
  long long total = 0;
  while (total < frames) {
    const sf_count_t got = sf_readf_float(file, raw.data() + total * channels,
                                          static_cast<sf_count_t>(frames - total));
    if (got <= 0) break;
    total += got;
  }
  // A read that returns nothing can mean the end or a failure; only the library's error state
  // tells them apart.
  if (sf_error(file) != SF_ERR_NO_ERROR) Fail(name_, QString::fromUtf8(sf_strerror(file)));
  raw.resize(static_cast<std::size_t>(total * channels));

  // Floating-point files may hold anything: keep every sample finite and within range.
  for (float& v : raw)
    v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;

  DecodedSound out;
  out.rate = rate_;
  if (channels <= 2) {
    out.channels = channels_;
    out.samples = std::move(raw);
  } else {  // more than stereo: mix every channel down to one
    out.channels = 1;
    out.samples.resize(static_cast<std::size_t>(total));
    for (long long i = 0; i < total; ++i) {
      float sum = 0;
      for (long long c = 0; c < channels; ++c)
        sum += raw[static_cast<std::size_t>(i * channels + c)];
      // Dividing by the channel count keeps the mix within -1..1: samples 1, 0.5, 0 and -0.5 give
      // 0.25.
      out.samples[static_cast<std::size_t>(i)] = sum / static_cast<float>(channels);
    }
  }
  return out;
}

bool SoundSource::Seek(long long frame) {
  return sf_seek(static_cast<SNDFILE*>(file_), static_cast<sf_count_t>(frame), SEEK_SET) == frame;
}

DecodedSound DecodeSoundFile(const QString& fileName) {
  SoundSource source(fileName);
  return ReadWhole(source, fileName);
}

DecodedSound DecodeSoundBytes(const void* data, std::size_t size, const QString& name) {
  SoundSource source(data, size, name);
  return ReadWhole(source, name);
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
  // Mono goes to every output channel, and stereo is averaged for a mono output. With more than
  // two outputs, those past the second repeat the right channel. The indexing relies on the input
  // having 1 or 2 channels.
  auto sampleAt = [&](std::size_t frame, int channel) -> float {
    if (in.channels == 1) return in.samples[frame];
    if (outChannels == 1) return 0.5f * (in.samples[frame * 2] + in.samples[frame * 2 + 1]);
    return in.samples[frame * 2 + static_cast<std::size_t>(std::min(channel, 1))];
  };
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double pos = static_cast<double>(f) * step;
    // Without input frames this loop does not run, so inFrames - 1 cannot wrap around.
    const std::size_t i = std::min(static_cast<std::size_t>(pos), inFrames - 1);
    const double frac = pos - static_cast<double>(i);
    for (int c = 0; c < outChannels; ++c) {
      float v = sampleAt(i, c);
      // At step 0.5, output frame 3 falls at 1.5, halfway between input frames 1 and 2. The last
      // input frame has no successor and is held.
      if (frac > 0 && i + 1 < inFrames) v += static_cast<float>(frac) * (sampleAt(i + 1, c) - v);
      v = std::clamp(v, -1.0f, 1.0f);
      switch (format.sampleFormat()) {
        case QAudioFormat::UInt8: {
          // Unsigned 8-bit sound has its silence at 128: -1, 0 and 1 become 1, 128 and 255.
          const auto s = static_cast<quint8>(std::lround(v * 127.0f) + 128);
          std::memcpy(dst, &s, 1);
          break;
        }
        case QAudioFormat::Int32: {
          // The product is taken in double because a float would round 2147483647 up to
          // 2147483648, which does not fit in a qint32.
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

}  // namespace porune
