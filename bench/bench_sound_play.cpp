// A play call's own cost with no sound server to reach: the game plays from its tick and its
// press handlers, so a play must return at once whether or not any sound can be heard. The sound
// server is pointed at a socket that does not exist, as on a machine with no sound at all.
// Also what opening a sound costs the start: the game's own, and a ten-minute one.
#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cmath>
#include <vector>

#include "sound_player.h"

namespace {

// Set before main, so that the sound system never sees a server to reach.
const bool kNoSoundServer = qputenv("PULSE_SERVER", "unix:/nonexistent/porune-no-sound-server");

void BM_PlayWithoutSoundServer(benchmark::State& state) {
  benchmark::DoNotOptimize(kNoSoundServer);
  porune::SoundPlayer ok, bad;
  ok.Open(QStringLiteral(PORUNE_ASSET_DIR "/ok.wav"));
  bad.Open(QStringLiteral(PORUNE_ASSET_DIR "/bad.wav"));
  for (auto _ : state) {
    ok.Play();
    bad.Play();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PlayWithoutSoundServer)->Unit(benchmark::kMicrosecond);

// A ten-minute stereo tone at 44100 Hz (106 MB), written once into the temporary folder.
QString LongSound() {
  static const QString path = [] {
    const QString name = QDir::temp().filePath(QStringLiteral("porune-bench-ten-minutes.wav"));
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(name).constData(), SFM_WRITE, &info);
    std::vector<short> second(44100 * 2);
    for (std::size_t i = 0; i < second.size(); ++i)
      second[i] = static_cast<short>(8000 * std::sin(static_cast<double>(i / 2) * 0.0627));
    for (int s = 0; s < 600 && f != nullptr; ++s)
      sf_writef_short(f, second.data(), 44100);
    sf_close(f);
    return name;
  }();
  return path;
}

void BM_OpenSound(benchmark::State& state) {
  benchmark::DoNotOptimize(kNoSoundServer);
  const QString name =
      state.range(0) == 0 ? QStringLiteral(PORUNE_ASSET_DIR "/ok.wav") : LongSound();
  porune::SoundPlayer sound;
  for (auto _ : state) {
    sound.Open(name);
  }
  state.SetLabel(state.range(0) == 0 ? "ok.wav" : "ten minutes");
}
BENCHMARK(BM_OpenSound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
