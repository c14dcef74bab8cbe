// How soon a play is heard in the Windows edition: plays the game's sounds through its own MCI
// player while a recording of the default sink's monitor grows in a file (parec writes it; under
// Wine, bench/measure-sound.sh starts both), and finds each sound's onset in the recording.
// The play calls and the recording are timed on one clock, this program's own: each block of the
// recording is timed as it is read, and the earliest-read block bounds when its last sample was
// made. The recording must be 16-bit mono at 44100 Hz.
//
//   sound_onset onset <recording> [plays]   ok.wav, one play at a time (default 50): each play's
//                                           delay, then the median and the worst
//   sound_onset first <recording> <ms> <s>  the first sound of a run: both sounds opened as the
//                                           game opens them, sound <s> (ok.wav or bad.wav)
//                                           played <ms> after that (in a process that has played
//                                           nothing), and how much of it was heard against how
//                                           much the file holds
//   sound_onset load [plays]                both sounds, each played [plays] times (default 300) at
//                                           random moments, overlapping; the sound server's log
//                                           tells about underruns
//
// Run it from the folder that holds ok.wav and bad.wav.
#include <windows.h>

#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "sound_measure.h"
#include "sound_player.h"

namespace {

double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency;
}

void Wait(int ms) {
  Sleep(static_cast<DWORD>(ms));
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "sound_onset: %s\n", what);
  std::exit(2);
}

// Follows a recording that another program is still writing, from its present end on, noting when
// each block was read.
class Recorder {
 public:
  explicit Recorder(const wchar_t* path) {
    file_ = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) Fail("cannot open the recording");
    LARGE_INTEGER end{};
    GetFileSizeEx(file_, &end);
    end.QuadPart -= end.QuadPart % 2;  // on a sample's first byte
    SetFilePointerEx(file_, end, nullptr, FILE_BEGIN);
    reader_ = std::thread([this] { Read(); });
  }
  ~Recorder() {
    stop_ = true;
    reader_.join();
    CloseHandle(file_);
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  std::vector<std::int16_t> Samples(double* start) { return recording_.Samples(start); }

 private:
  void Read() {
    char block[4096];
    while (!stop_) {
      DWORD n = 0;
      const BOOL read = ReadFile(file_, block, sizeof block, &n, nullptr);
      const double now = Now();
      if (!read || n == 0) {
        Sleep(1);
        continue;
      }
      recording_.Add(block, n, now);
    }
  }

  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  porune::bench::TimedRecording recording_;
};

// Seconds from the start of a 16-bit PCM WAV file to its first loud sample.
double FileOnset(const wchar_t* name) {
  HMMIO file = mmioOpenW(const_cast<wchar_t*>(name), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  if (file == nullptr) Fail("cannot open ok.wav");
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  MMCKINFO chunk{};
  chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
  PCMWAVEFORMAT format{};
  if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != 0 ||
      mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != 0 ||
      mmioRead(file, reinterpret_cast<HPSTR>(&format), sizeof format) != sizeof format ||
      format.wf.wFormatTag != WAVE_FORMAT_PCM || format.wBitsPerSample != 16) {
    Fail("ok.wav is not a 16-bit PCM WAV file");
  }
  mmioAscend(file, &chunk, 0);
  chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
  if (mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != 0) Fail("ok.wav has no data");
  std::vector<std::int16_t> samples(chunk.cksize / 2);
  const LONG bytes = static_cast<LONG>(samples.size() * 2);
  if (mmioRead(file, reinterpret_cast<HPSTR>(samples.data()), bytes) != bytes) {
    Fail("ok.wav is cut short");
  }
  mmioClose(file, 0);
  return porune::bench::FileOnset(samples.size(), format.wf.nChannels,
                                  static_cast<int>(format.wf.nSamplesPerSec),
                                  [&](std::size_t i) { return std::abs(int{samples[i]}); });
}

int Onset(const wchar_t* recording, int plays) {
  const double fileOnset = FileOnset(L"ok.wav");
  Recorder recorder(recording);
  // A sink that was idle may have mixed up to its longest latency ahead before the recording
  // asked it for less: let that pass.
  Sleep(2500);
  porune::SoundPlayer ok;
  ok.Open("ok.wav");
  Sleep(300);
  const std::vector<double> played = porune::bench::PlayOneAtATime(ok, plays, Now, Wait);
  double start = 0;
  const std::vector<std::int16_t> samples = recorder.Samples(&start);
  return porune::bench::ReportOnsets(samples, start, played, fileOnset);
}

// Seconds of `samples` above a whisper: how long a sound is heard, whatever gaps a busy machine
// puts into it.
double Audible(const std::vector<std::int16_t>& samples, int rate) {
  std::size_t loud = 0;
  for (const std::int16_t v : samples)
    loud += std::abs(int{v}) > 16 ? 1 : 0;
  return static_cast<double>(loud) / rate;
}

int First(const wchar_t* recording, int ms, const std::wstring& name) {
  HMMIO file = mmioOpenW(const_cast<wchar_t*>(name.c_str()), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  if (file == nullptr) Fail("cannot open the sound");
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  MMCKINFO chunk{};
  chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
  if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != 0 ||
      mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != 0) {
    Fail("the sound has no data");
  }
  std::vector<std::int16_t> own(chunk.cksize / 2);
  mmioRead(file, reinterpret_cast<HPSTR>(own.data()), static_cast<LONG>(own.size() * 2));
  mmioClose(file, 0);
  const double whole = Audible(own, 44100);  // the game's sounds: mono at 44100 Hz

  Recorder recorder(recording);
  porune::SoundPlayer ok, bad;
  bad.Open("bad.wav");
  ok.Open("ok.wav");
  Sleep(static_cast<DWORD>(ms));
  (name == L"bad.wav" ? bad : ok).Play();
  Sleep(1500);
  double start = 0;
  const double heard = Audible(recorder.Samples(&start), 44100);
  std::printf("first play (%ls) %d ms after opening: heard %.3f s of %.3f s\n", name.c_str(), ms,
              heard, whole);
  return 0;
}

int Load(int plays) {
  porune::SoundPlayer ok, bad;
  bad.Open("bad.wav");
  ok.Open("ok.wav");
  porune::bench::PlayBothAtRandom(ok, bad, plays, Wait);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  try {
    if (mode == L"onset" && argc > 2) return Onset(argv[2], argc > 3 ? _wtoi(argv[3]) : 50);
    if (mode == L"first" && argc > 4) return First(argv[2], _wtoi(argv[3]), argv[4]);
    if (mode == L"load") return Load(argc > 2 ? _wtoi(argv[2]) : 300);
  } catch (const porune::SoundError& error) {
    std::fprintf(stderr, "sound_onset: %s\n", error.what());
    return 2;
  }
  std::fprintf(stderr,
               "usage: sound_onset onset <recording> [plays] | first <recording> <ms> <sound> | "
               "load [plays]\n");
  return 2;
}
