#include "sound_player.h"

#include <mmsystem.h>

#include <atomic>
#include <climits>
#include <string>

#include "sound_file.h"
#include "sound_thread.h"
#include "startup_marks.h"
#include "wide.h"

namespace porune {

struct SoundPlayer::State {
  UINT device = 0;                     // the MCI device id, used only on the sound thread
  std::atomic<bool> playAsked{false};  // a play is handed to the sound thread and not yet run
};

namespace {

// MCI opens the wave output only when a sound plays, and the first open in a process sets up the
// output path (under Wine it connects to the sound server then): the first play would be heard
// 0.1 to 0.3 s late, and later still on a busy machine. Opening and closing the output once, on
// the sound thread while the window is built, moves that cost off the first play without making
// start-up wait for it; a first play waits behind it on the same thread. Nothing depends on it
// succeeding.
void PrepareWaveOutput() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  PostToSoundThread([] {
    PORUNE_STARTUP_MARK("wave output: start");
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 44100, 44100 * 2, 2, 16, 0};  // the game's sounds
    HWAVEOUT output = nullptr;
    if (waveOutOpen(&output, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) {
      waveOutClose(output);
    }
    PORUNE_STARTUP_MARK("wave output: done");
  });
}

unsigned StatusOf(UINT device, DWORD item) {
  if (device == 0) return 0;
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  if (mciSendCommandW(device, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT,
                      reinterpret_cast<DWORD_PTR>(&status)) != 0) {
    return 0;
  }
  return static_cast<unsigned>(status.dwReturn);
}

// What opening waits for: long enough for any file on a slow disk, and ended only by a sound
// thread that a stalled sound system holds (start-up then says so rather than hang).
constexpr unsigned kOpenWaitMs = 30000;

}  // namespace

void SoundPlayer::Open(std::string_view fileName) {
  const std::wstring name = Wide(fileName);
  const std::string problem = SoundFileProblem(name);
  if (!problem.empty()) throw SoundError("\"" + std::string(fileName) + "\": " + problem);
  struct Opened {
    UINT device = 0;
    std::string error;
  };
  auto opened = std::make_shared<Opened>();
  const bool answered = RunOnSoundThread(
      [opened, name] {
        MCI_OPEN_PARMSW open{};
        open.lpstrDeviceType = L"waveaudio";
        open.lpstrElementName = name.c_str();
        const MCIERROR error =
            mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT,
                            reinterpret_cast<DWORD_PTR>(&open));
        if (error != 0) {
          wchar_t text[256] = L"";
          if (!mciGetErrorStringW(error, text, 256)) text[0] = L'\0';
          opened->error = Utf8(text);
          return;
        }
        MCI_SET_PARMS set{};
        set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
        mciSendCommandW(open.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT,
                        reinterpret_cast<DWORD_PTR>(&set));
        opened->device = open.wDeviceID;
      },
      kOpenWaitMs);
  if (!answered) {
    throw SoundError("\"" + std::string(fileName) + "\": the sound system does not answer");
  }
  if (!opened->error.empty())
    throw SoundError("\"" + std::string(fileName) + "\": " + opened->error);
  Close();
  state_ = std::make_shared<State>();
  state_->device = opened->device;
  PORUNE_STARTUP_MARK("sound: MCI device open");
  PrepareWaveOutput();
}

unsigned SoundPlayer::Status(DWORD item) const {
  if (state_ == nullptr) return 0;
  auto answer = std::make_shared<std::atomic<unsigned>>(0);
  RunOnSoundThread([state = state_, answer, item] { answer->store(StatusOf(state->device, item)); },
                   INFINITE);
  return answer->load();
}

bool SoundPlayer::IsPlaying() const {
  return Status(MCI_STATUS_MODE) == MCI_MODE_PLAY;
}

unsigned SoundPlayer::Position() const {
  return Status(MCI_STATUS_POSITION);
}

unsigned SoundPlayer::Length() const {
  return Status(MCI_STATUS_LENGTH);
}

void SoundPlayer::Play() {
  if (state_ == nullptr || state_->playAsked.exchange(true)) return;  // one play is on its way
  PostToSoundThread([state = state_] {
    state->playAsked.store(false);
    const UINT device = state->device;
    if (device == 0 || StatusOf(device, MCI_STATUS_MODE) == MCI_MODE_PLAY) return;
    // At the end of the sound it starts again from the beginning: the play command rewinds
    // itself.
    MCI_PLAY_PARMS play{};
    DWORD flags = 0;
    if (StatusOf(device, MCI_STATUS_POSITION) >= StatusOf(device, MCI_STATUS_LENGTH)) {
      play.dwFrom = 0;
      flags |= MCI_FROM;
    }
    mciSendCommandW(device, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play));
  });
}

void SoundPlayer::Close() {
  if (state_ == nullptr) return;
  std::shared_ptr<State> state = std::move(state_);
  state_ = nullptr;
  RunOnSoundThread(
      [state] {
        MCI_GENERIC_PARMS close{};
        mciSendCommandW(state->device, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
        state->device = 0;
      },
      kCloseWaitMs);
}

}  // namespace porune
