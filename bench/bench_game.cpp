// The rules' hot paths: the pair test, the pair search, the deal, and whole games; and what a
// restart costs that takes up a kept game.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game.h"
#include "oracle.h"
#include "random.h"
#include "saved_game.h"
#include "support.h"

namespace {

using porune::Game;
using porune::kColumns;
using porune::kRows;

struct Rig {
  porune::testing::NullHost host;
  porune::SeededRandom random{12345};
  Game game{host, random};
};

void BM_CanRemovePair_MatchingPairs(benchmark::State& state) {
  Rig rig;
  rig.game.NewDeal();
  struct Pair {
    int x1, y1, x2, y2;
  };
  std::vector<Pair> pairs;
  for (int i = 0; i < porune::kCells; ++i) {
    for (int j = i + 1; j < porune::kCells; ++j) {
      const int x1 = i % kColumns, y1 = i / kColumns, x2 = j % kColumns, y2 = j / kColumns;
      if (rig.game.TilesMatch(x1, y1, x2, y2)) pairs.push_back({x1, y1, x2, y2});
    }
  }
  std::size_t n = 0;
  for (auto _ : state) {
    const Pair& p = pairs[n++ % pairs.size()];
    benchmark::DoNotOptimize(rig.game.CanRemovePair(p.x1, p.y1, p.x2, p.y2));
  }
  state.SetLabel(std::to_string(pairs.size()) + " matching pairs of a fresh deal");
}
BENCHMARK(BM_CanRemovePair_MatchingPairs);

void BM_FindPair_FreshDeal(benchmark::State& state) {
  // 256 games, each holding its own fresh deal; the search changes nothing but the hint fields.
  std::vector<std::unique_ptr<Rig>> rigs;
  for (int d = 0; d < 256; ++d) {
    rigs.push_back(std::make_unique<Rig>());
    rigs.back()->random = porune::SeededRandom(static_cast<std::uint32_t>(d));
    rigs.back()->game.NewDeal();
  }
  std::size_t n = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(rigs[n++ % rigs.size()]->game.FindPair());
}
BENCHMARK(BM_FindPair_FreshDeal);

void BM_FindPair_FullBoardNoPair(benchmark::State& state) {
  Rig rig;
  porune::testing::SetPairless(rig.game);
  for (auto _ : state) {
    if (rig.game.FindPair()) state.SkipWithError("the pairless board has a pair");
  }
}
BENCHMARK(BM_FindPair_FullBoardNoPair);

void BM_NewDeal(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    rig.game.NewDeal();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NewDeal);

// A whole game: deal, then take the first removable pair until the board is cleared or stuck.
void BM_RandomGame(benchmark::State& state) {
  Rig rig;
  long cleared = 0;
  for (auto _ : state) {
    rig.game.NewDeal();
    while (rig.game.GameState == porune::gsPlaying) {
      rig.game.ClickCell(rig.game.HintX1, rig.game.HintY1);
      rig.game.ClickCell(rig.game.HintX2, rig.game.HintY2);
    }
    cleared += rig.game.GameState == porune::gsCleared;
    rig.game.GameEndPending = false;
  }
  state.counters["games/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cleared"] =
      benchmark::Counter(static_cast<double>(cleared) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RandomGame);

// Reading a kept game and making its generator again, after `range(0)` of the engine's outputs:
// the generator steps through them all, so the count decides the cost.
void BM_RestoreSavedGame(benchmark::State& state) {
  Rig rig;
  rig.game.NewDeal();
  const auto drawn = static_cast<std::uint64_t>(state.range(0));
  const std::string text = porune::WriteSavedGame(rig.game, porune::RandomState{1, drawn});
  Rig into;
  for (auto _ : state) {
    porune::RandomState random;
    std::string why;
    if (!porune::ReadSavedGame(text, into.game, random, why)) state.SkipWithError(why.c_str());
    porune::SeededRandom again(random);
    benchmark::DoNotOptimize(again.Draw());
  }
  state.SetLabel(std::to_string(text.size()) + " bytes kept");
}
// One deal takes some 390 outputs: a first deal, a thousand deals, and the most a text may hold.
BENCHMARK(BM_RestoreSavedGame)
    ->Arg(390)
    ->Arg(390'000)
    ->Arg(static_cast<std::int64_t>(porune::kMostDrawn))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
