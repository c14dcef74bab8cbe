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
// the one to measure (bench/measure-sound.sh sets one up).
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "run_events.h"
#include "sound_decoder.h"
#include "sound_measure.h"
#include "sound_player.h"

namespace {

using Clock = std::chrono::steady_clock;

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

  std::vector<std::int16_t> Samples(double* start) { return recording_.Samples(start); }

 private:
  void Read() {
    const int fd = fileno(pipe_);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    char block[4096];
    while (!stop_) {
      const ssize_t n = read(fd, block, sizeof block);
      const double now = Seconds(Clock::now());
      if (n <= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        continue;
      }
      recording_.Add(block, static_cast<std::size_t>(n), now);
    }
  }

  FILE* pipe_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  porune::bench::TimedRecording recording_;
};

// Seconds from the sound file's start to its first loud sample.
double FileOnset(const char* name) {
  const porune::DecodedSound sound = porune::DecodeSoundFile(QString::fromLatin1(name));
  return porune::bench::FileOnset(
      sound.samples.size(), sound.channels, sound.rate,
      [&](std::size_t i) { return std::abs(sound.samples[i]) * 32767; });
}

int Onset(int plays) {
  const double fileOnset = FileOnset("ok.wav");
  Recorder recorder;
  // A sink that was idle may have mixed up to its longest latency ahead before the recorder
  // asked it for less: let that pass.
  porune::RunEventsFor(2500);
  porune::SoundPlayer ok;
  ok.Open(QStringLiteral("ok.wav"));
  porune::RunEventsFor(300);
  const std::vector<double> played = porune::bench::PlayOneAtATime(
      ok, plays, [] { return Seconds(Clock::now()); }, porune::RunEventsFor);
  double start = 0;
  const std::vector<std::int16_t> samples = recorder.Samples(&start);

  return porune::bench::ReportOnsets(samples, start, played, fileOnset);
}

int Load(int plays) {
  porune::SoundPlayer ok, bad;
  bad.Open(QStringLiteral("bad.wav"));
  ok.Open(QStringLiteral("ok.wav"));
  porune::bench::PlayBothAtRandom(ok, bad, plays, porune::RunEventsFor);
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
