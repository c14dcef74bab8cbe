// Reading a sound file into samples, and turning samples into what an audio output takes. Any
// file that the sound library accepts is either decoded within fixed limits or refused with a
// SoundError that carries the library's own message (or the game's own, for what the library
// accepts but the game cannot play); nothing here touches an audio device. Only a regular file
// is opened, and opening it never waits for a writer.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <vector>

#include "sound_error.h"

class QAudioFormat;

namespace porune {

struct DecodedSound {
  int rate = 0;
  int channels = 0;            // 1 or 2: more channels are mixed down to one
  std::vector<float> samples;  // interleaved, each finite and within -1..1
};

// Limits of what is played: the rates an output plays, and at most eight channels at the highest
// rate, counted in samples a second over all channels, so that a block of sound never claims
// much memory. A sound may be of any length: a long one is read from its file as it plays.
inline constexpr int kMinSoundRate = 8000;
inline constexpr int kMaxSoundRate = 192000;
inline constexpr long long kMaxSamplesPerSecond = static_cast<long long>(kMaxSoundRate) * 8;
// What is decoded into memory at once when a whole sound is asked for: ten seconds of stereo at
// the highest rate, counted in samples over all channels.
inline constexpr long long kMaxSoundSamples = static_cast<long long>(kMaxSoundRate) * 2 * 10;

// Bytes of a sound held in memory, and where reading stands in them.
struct SoundBytes {
  const unsigned char* data;
  long long size;
  long long pos;
};

// A sound file opened for reading, its samples decoded a block at a time.
class SoundSource {
 public:
  // Opens the file by the name exactly as given (no directory added). Throws SoundError when it
  // is not a regular file, the library cannot read it, or the game cannot play it.
  explicit SoundSource(const QString& fileName);
  // Reads from memory; `name` only labels error messages. `data` must outlive the source.
  SoundSource(const void* data, std::size_t size, const QString& name);
  ~SoundSource();
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;

  int Rate() const { return rate_; }
  // The frames the file's header declares; reading trusts what it finds, not this.
  long long DeclaredFrames() const { return declared_; }
  // Decodes up to `frames` frames from where reading stands: fewer at the end, none after it.
  // Throws SoundError when the file cannot be read.
  DecodedSound Read(long long frames);
  // Reading stands at `frame` from the start again; false when the file cannot go there.
  bool Seek(long long frame);

 private:
  void Check();

  void* file_ = nullptr;  // the library's SNDFILE
  QString name_;
  SoundBytes memory_{};
  int rate_ = 0;
  int channels_ = 0;
  long long declared_ = 0;
};

// Opens the file by the name exactly as given (no directory added) and decodes it whole, within
// kMaxSoundSamples.
DecodedSound DecodeSoundFile(const QString& fileName);
// Decodes a sound held in memory whole, within kMaxSoundSamples; `name` only labels error
// messages.
DecodedSound DecodeSoundBytes(const void* data, std::size_t size, const QString& name);

// Converts to the format's channel count, rate (linear interpolation) and sample type.
QByteArray ConvertSound(const DecodedSound& sound, const QAudioFormat& format);

}  // namespace porune
