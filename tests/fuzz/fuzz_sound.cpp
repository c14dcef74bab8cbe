// Fuzzes the sound loader: any bytes are either decoded within the limits and converted to the
// output formats a device may ask for, or refused with a SoundError; nothing else may happen.
#include <QAudioFormat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound_decoder.h"

namespace {

QAudioFormat Format(int rate, int channels, QAudioFormat::SampleFormat type) {
  QAudioFormat f;
  f.setSampleRate(rate);
  f.setChannelCount(channels);
  f.setSampleFormat(type);
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  porune::DecodedSound sound;
  try {
    sound = porune::DecodeSoundBytes(data, size, QStringLiteral("fuzz"));
  } catch (const porune::SoundError&) {
    return 0;  // refused cleanly
  }
  // What a decoded sound promises.
  if (sound.channels < 1 || sound.channels > 2) std::abort();
  if (sound.rate < porune::kMinSoundRate || sound.rate > porune::kMaxSoundRate) std::abort();
  if (static_cast<long long>(sound.samples.size()) > porune::kMaxSoundSamples) std::abort();
  if (sound.samples.size() % static_cast<std::size_t>(sound.channels) != 0) std::abort();
  for (float v : sound.samples) {
    if (!std::isfinite(v) || v < -1.0f || v > 1.0f) std::abort();
  }
  // A few formats an output device may prefer; the sizes must be exact.
  const QAudioFormat formats[] = {
      Format(sound.rate, sound.channels, QAudioFormat::Int16),
      Format(48000, 2, QAudioFormat::Float),
      Format(44100, 1, QAudioFormat::UInt8),
      Format(8000, 6, QAudioFormat::Int32),
  };
  for (const QAudioFormat& f : formats) {
    const QByteArray pcm = porune::ConvertSound(sound, f);
    if (pcm.size() % (f.channelCount() * f.bytesPerSample()) != 0) std::abort();
  }
  return 0;
}
