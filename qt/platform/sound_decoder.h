// Reading a sound file into samples, and turning samples into what an audio output takes. Any
// file that the sound library accepts is either decoded within fixed limits or refused with a
// SoundError that carries the library's own message; nothing here touches an audio device.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <vector>

#include "sound_player.h"

class QAudioFormat;

namespace porune {

struct DecodedSound {
  int rate = 0;
  int channels = 0;            // 1 or 2: more channels are mixed down to one
  std::vector<float> samples;  // interleaved, each finite and within -1..1
};

// Limits of what is decoded: a game sound is short; anything beyond these is refused.
inline constexpr int kMinSoundRate = 8000;
inline constexpr int kMaxSoundRate = 192000;
// At most kMaxSeconds of stereo at the highest rate, counted in samples over all channels, so
// that neither a long sound nor one with many channels can claim much memory.
inline constexpr long long kMaxSoundSamples =
    static_cast<long long>(kMaxSoundRate) * 2 * SoundPlayer::kMaxSeconds;

// Opens the file by the name exactly as given (no directory added) and decodes it.
DecodedSound DecodeSoundFile(const QString& fileName);
// Decodes a sound held in memory; `name` only labels error messages.
DecodedSound DecodeSoundBytes(const void* data, std::size_t size, const QString& name);

// Converts to the format's channel count, rate (linear interpolation) and sample type.
QByteArray ConvertSound(const DecodedSound& sound, const QAudioFormat& format);

}  // namespace porune
