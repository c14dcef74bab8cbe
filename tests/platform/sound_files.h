// Writing small WAV files for the sound player's tests, and running a test inside a folder.
#pragma once

#include <sndfile.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cmath>
#include <vector>

namespace porune::testing {

// A sine tone of `seconds` at `rate` Hz with `channels` channels, 16-bit PCM; false on failure.
inline bool WriteTone(const QString& path, double seconds, int rate = 22050, int channels = 1,
                      int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (f == nullptr) return false;
  const auto frames = static_cast<sf_count_t>(seconds * rate);
  std::vector<short> samples(static_cast<std::size_t>(frames) * channels);
  for (sf_count_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      samples[i * channels + c] = static_cast<short>(12000 * std::sin(i * 0.07 * (c + 1)));
    }
  }
  const bool ok = sf_writef_short(f, samples.data(), frames) == frames;
  sf_close(f);
  return ok;
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes `dir` the working directory for the lifetime of the object.
class InDirectory {
 public:
  explicit InDirectory(const QString& dir) : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir);
  }
  ~InDirectory() { QDir::setCurrent(previous_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  QString previous_;
};

}  // namespace porune::testing
