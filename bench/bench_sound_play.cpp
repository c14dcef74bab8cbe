// A play call's own cost with no sound server to reach: the game plays from its tick and its
// press handlers, so a play must return at once whether or not any sound can be heard. The sound
// server is pointed at a socket that does not exist, as on a machine with no sound at all.
#include <benchmark/benchmark.h>

#include <QtGlobal>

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

}  // namespace
