// How soon a play is heard: plays the game's sounds through the game's own player while it
// records the default sink's monitor (parec), and finds each sound's onset in the recording.
// The recording is put on the same clock as the play calls by the moments its blocks arrive:
// the earliest-arriving block bounds when its last sample was made.
//
//   sound_onset onset [plays]   ok.wav, one play at a time (default 50): each play's delay, then
//                               the median and the worst
//   sound_onset load [plays]    both sounds, each played [plays] times (default 300) at random
//                               moments, overlapping; the server's log tells about underruns
//
// Run it from a folder holding ok.wav and bad.wav, against a sound server whose default sink is
// the one to measure (scripts/measure-sound.sh sets one up).
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sound_decoder.h"
#include "sound_player.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;
constexpr int kThreshold = 800;  // of 32767: well above the sink's silence, well below the sounds

double Seconds(Clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// Records the monitor of the default sink as 16-bit mono, noting when each block arrived.
class Recorder {
 public:
  Recorder() {
    pipe_ = popen(
        "exec parec --device=@DEFAULT_MONITOR@ --raw --format=s16le --channels=1 "
        "--rate=44100 --latency-msec=5 2>/dev/null",
        "r");
    if (pipe_ == nullptr) {
      std::perror("parec");
      std::exit(2);
    }
    reader_ = std::thread([this] { Read(); });
  }
  ~Recorder() {
    stop_ = true;
    reader_.join();
    pclose(pipe_);
  }

  // The samples so far and the time of sample 0.
  std::vector<qint16> Samples(double* start) {
    std::lock_guard lock(mutex_);
    *start = start_;
    return samples_;
  }

 private:
  void Read() {
    const int fd = fileno(pipe_);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    char block[4096];
    std::vector<char> pending;
    while (!stop_) {
      const ssize_t n = read(fd, block, sizeof block);
      const double now = Seconds(Clock::now());
      if (n <= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        continue;
      }
      std::lock_guard lock(mutex_);
      pending.insert(pending.end(), block, block + n);
      const std::size_t whole = pending.size() / 2;
      const std::size_t first = samples_.size();
      samples_.resize(first + whole);
      std::copy_n(pending.data(), whole * 2, reinterpret_cast<char*>(samples_.data() + first));
      pending.erase(pending.begin(), pending.begin() + static_cast<long>(whole * 2));
      start_ = std::min(start_, now - static_cast<double>(samples_.size()) / kRate);
    }
  }

  FILE* pipe_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<qint16> samples_;
  double start_ = 1e300;
};

void Wait(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}

// Seconds from the sound file's start to its first sample above the threshold.
double FileOnset(const char* name) {
  const porune::DecodedSound sound = porune::DecodeSoundFile(QString::fromLatin1(name));
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    if (std::abs(sound.samples[i]) * 32767 > kThreshold) {
      return static_cast<double>(i / static_cast<std::size_t>(sound.channels)) / sound.rate;
    }
  }
  return 0;
}

int Onset(int plays) {
  const double fileOnset = FileOnset("ok.wav");
  Recorder recorder;
  // A sink that was idle may have mixed up to its longest latency ahead before the recorder
  // asked it for less: let that pass.
  Wait(2500);
  porune::SoundPlayer ok;
  ok.Open(QStringLiteral("ok.wav"));
  Wait(300);
  std::vector<double> played;
  for (int i = 0; i < plays; ++i) {
    played.push_back(Seconds(Clock::now()));
    ok.Play();
    Wait(20);
    while (ok.IsPlaying())
      Wait(5);
    Wait(150);
  }
  Wait(300);
  double start = 0;
  const std::vector<qint16> samples = recorder.Samples(&start);

  std::vector<double> delays;
  for (std::size_t i = 0; i < played.size(); ++i) {
    const double until = i + 1 < played.size() ? played[i + 1] : 1e300;
    auto index = static_cast<long>(std::floor((played[i] - 0.002 - start) * kRate));
    index = std::max(0L, index);
    double heard = -1;
    for (long s = index; s < static_cast<long>(samples.size()); ++s) {
      const double t = start + static_cast<double>(s) / kRate;
      if (t > until) break;
      if (std::abs(int{samples[s]}) > kThreshold) {
        heard = t - fileOnset;
        break;
      }
    }
    if (heard < 0) {
      std::printf("play %2zu: not heard\n", i + 1);
      continue;
    }
    delays.push_back((heard - played[i]) * 1000);
    std::printf("play %2zu: %6.1f ms\n", i + 1, delays.back());
  }
  if (delays.empty()) return 1;
  std::vector<double> sorted = delays;
  std::sort(sorted.begin(), sorted.end());
  std::printf(
      "heard %zu of %d plays; play call to onset at the sink: median %.1f ms, worst %.1f ms\n",
      delays.size(), plays, sorted[(sorted.size() - 1) / 2], sorted.back());
  return static_cast<int>(delays.size()) == plays ? 0 : 1;
}

int Load(int plays) {
  porune::SoundPlayer ok, bad;
  bad.Open(QStringLiteral("bad.wav"));
  ok.Open(QStringLiteral("ok.wav"));
  std::mt19937 random(7);
  int okPlays = 0, badPlays = 0;
  while (okPlays < plays || badPlays < plays) {
    // A play whenever the sound has ended: each play runs to its end, so that the server sees
    // exactly one end of data per play.
    if (okPlays < plays && !ok.IsPlaying() && random() % 4 == 0) {
      ok.Play();
      ++okPlays;
    }
    if (badPlays < plays && !bad.IsPlaying() && random() % 4 == 0) {
      bad.Play();
      ++badPlays;
    }
    Wait(static_cast<int>(random() % 40));
  }
  while (ok.IsPlaying() || bad.IsPlaying())
    Wait(10);
  std::printf("played ok.wav %d times and bad.wav %d times\n", okPlays, badPlays);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "onset";
  if (mode == "onset") return Onset(argc > 2 ? std::atoi(argv[2]) : 50);
  if (mode == "load") return Load(argc > 2 ? std::atoi(argv[2]) : 300);
  std::fprintf(stderr, "usage: sound_onset onset|load [plays]\n");
  return 2;
}
