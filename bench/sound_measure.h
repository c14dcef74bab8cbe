// What both editions' sound_onset programs share: the recording of the sink's monitor (16-bit mono
// at kRecordRate) put on the clock of the play calls, the two ways of playing (one play at a time,
// both sounds at random moments), finding each play's onset in the recording, and the report of
// the delays. Times are seconds on one clock, the one the play calls and the recording's blocks
// were timed on. Each edition brings its own player, clock, wait and reader of the recording.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <vector>

namespace porune::bench {

inline constexpr int kRecordRate = 44100;
// Of 32767: well above the sink's silence, well below the sounds.
inline constexpr int kOnsetThreshold = 800;

// A recording that arrives in blocks of bytes, each timed as it arrives: a block's arrival bounds
// when its last sample was made, and the earliest-arriving block bounds when sample 0 was.
// Blocks may come from another thread than the one that takes the samples.
class TimedRecording {
 public:
  void Add(const char* bytes, std::size_t count, double arrived) {
    std::lock_guard lock(mutex_);
    pending_.insert(pending_.end(), bytes, bytes + count);
    const std::size_t whole = pending_.size() / 2;
    const std::size_t first = samples_.size();
    samples_.resize(first + whole);
    std::copy_n(pending_.data(), whole * 2, reinterpret_cast<char*>(samples_.data() + first));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(whole * 2));
    start_ = std::min(start_, arrived - static_cast<double>(samples_.size()) / kRecordRate);
  }

  // The samples so far and the time of sample 0.
  std::vector<std::int16_t> Samples(double* start) {
    std::lock_guard lock(mutex_);
    *start = start_;
    return samples_;
  }

 private:
  std::mutex mutex_;
  std::vector<char> pending_;  // less than a sample
  std::vector<std::int16_t> samples_;
  double start_ = 1e300;
};

// Plays `sound` `plays` times, each after the last has ended and a pause, and returns when each
// play was called (`now()`); `wait(ms)` waits, handling the player's events meanwhile.
template <typename Player, typename Now, typename Wait>
std::vector<double> PlayOneAtATime(Player& sound, int plays, Now now, Wait wait) {
  std::vector<double> played;
  for (int i = 0; i < plays; ++i) {
    played.push_back(now());
    sound.Play();
    wait(20);
    while (sound.IsPlaying())
      wait(5);
    wait(150);
  }
  wait(300);
  return played;
}

// Plays both sounds `plays` times each at random moments, so that they overlap, and prints how
// often each was played. A sound is played again only once it has ended: each play runs to its
// end, so that the server sees exactly one end of data per play.
template <typename Player, typename Wait>
void PlayBothAtRandom(Player& ok, Player& bad, int plays, Wait wait) {
  std::mt19937 random(7);
  int okPlays = 0, badPlays = 0;
  while (okPlays < plays || badPlays < plays) {
    if (okPlays < plays && !ok.IsPlaying() && random() % 4 == 0) {
      ok.Play();
      ++okPlays;
    }
    if (badPlays < plays && !bad.IsPlaying() && random() % 4 == 0) {
      bad.Play();
      ++badPlays;
    }
    wait(static_cast<int>(random() % 40));
  }
  while (ok.IsPlaying() || bad.IsPlaying())
    wait(10);
  std::printf("played ok.wav %d times and bad.wav %d times\n", okPlays, badPlays);
}

// Seconds from a sound file's start to its first sample above the threshold; `loudness(i)` is the
// magnitude of sample i of `count` on the scale of 32767, interleaved over `channels`.
template <typename Loudness>
double FileOnset(std::size_t count, int channels, int rate, Loudness loudness) {
  for (std::size_t i = 0; i < count; ++i) {
    if (loudness(i) > kOnsetThreshold) {
      return static_cast<double>(i / static_cast<std::size_t>(channels)) / rate;
    }
  }
  return 0;
}

// Each play's delay from its call (`played`) to its onset at the sink: the first loud sample of the
// recording after the call and before the next, less `fileOnset`. `start` is when sample 0 was
// made. Prints one line per play, then the median and the worst; returns 0 when every play was
// heard, else 1.
inline int ReportOnsets(const std::vector<std::int16_t>& samples, double start,
                        const std::vector<double>& played, double fileOnset) {
  std::vector<double> delays;
  std::vector<std::size_t> heardPlays;  // the play number of each delay
  for (std::size_t i = 0; i < played.size(); ++i) {
    const double until = i + 1 < played.size() ? played[i + 1] : 1e300;
    // A little before the call: a sink that mixes ahead may play a sound before its call's time.
    const auto first = static_cast<long>(std::floor((played[i] - 0.002 - start) * kRecordRate));
    double heard = -1;
    for (long s = std::max(0L, first); s < static_cast<long>(samples.size()); ++s) {
      const double t = start + static_cast<double>(s) / kRecordRate;
      if (t > until) break;
      if (std::abs(int{samples[static_cast<std::size_t>(s)]}) > kOnsetThreshold) {
        heard = t - fileOnset;
        break;
      }
    }
    if (heard < 0) {
      std::printf("play %2zu: not heard\n", i + 1);
      continue;
    }
    delays.push_back((heard - played[i]) * 1000);
    heardPlays.push_back(i + 1);
    std::printf("play %2zu: %6.1f ms\n", i + 1, delays.back());
  }
  if (delays.empty()) {
    std::printf("heard none of %zu plays\n", played.size());
    return 1;
  }
  const auto summary = [&](std::size_t from, const char* what) {
    std::vector<double> sorted(delays.begin() + static_cast<long>(from), delays.end());
    if (sorted.empty()) return;
    const auto worst = std::max_element(sorted.begin(), sorted.end()) - sorted.begin();
    std::sort(sorted.begin(), sorted.end());
    std::printf("%s: median %.1f ms, worst %.1f ms (play %zu)\n", what,
                sorted[(sorted.size() - 1) / 2], sorted.back(),
                heardPlays[from + static_cast<std::size_t>(worst)]);
  };
  std::printf("heard %zu of %zu plays\n", delays.size(), played.size());
  // The first play after opening may pay for setting up the output; the rest show the steady
  // state.
  summary(0, "play call to onset at the sink");
  summary(1, "the same without the first");
  std::fflush(stdout);
  return delays.size() == played.size() ? 0 : 1;
}

}  // namespace porune::bench
