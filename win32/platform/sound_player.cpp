#include "sound_player.h"

#include <mmsystem.h>

#include <future>
#include <string>

#include "startup_marks.h"
#include "wide.h"

namespace porune {
namespace {

// MCI opens the wave output only when a sound plays, and the first open in a process sets up the
// output path (under Wine it connects to the sound server then): the first play would be heard
// 0.1 to 0.3 s late, and later still on a busy machine. Opening and closing the output once, on a
// thread of its own while the window is built, moves that cost off the first play without making
// start-up wait for it. Nothing depends on it succeeding; the program's end waits for it.
void PrepareWaveOutput() {
  static const std::future<void> prepared = std::async(std::launch::async, [] {
    PORUNE_STARTUP_MARK("wave output: start");
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 44100, 44100 * 2, 2, 16, 0};  // the game's sounds
    HWAVEOUT output = nullptr;
    if (waveOutOpen(&output, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) {
      waveOutClose(output);
    }
    PORUNE_STARTUP_MARK("wave output: done");
  });
}

}  // namespace

void SoundPlayer::Open(std::string_view fileName) {
  Close();
  const std::wstring name = Wide(fileName);
  MCI_OPEN_PARMSW open{};
  open.lpstrDeviceType = L"waveaudio";
  open.lpstrElementName = name.c_str();
  const MCIERROR error = mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT,
                                         reinterpret_cast<DWORD_PTR>(&open));
  if (error != 0) {
    wchar_t text[256] = L"";
    if (!mciGetErrorStringW(error, text, 256)) text[0] = L'\0';
    throw SoundError("\"" + std::string(fileName) + "\": " + Utf8(text));
  }
  device_ = open.wDeviceID;
  PORUNE_STARTUP_MARK("sound: MCI device open");
  PrepareWaveOutput();
  MCI_SET_PARMS set{};
  set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
  mciSendCommandW(device_, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT,
                  reinterpret_cast<DWORD_PTR>(&set));
}

unsigned SoundPlayer::Status(DWORD item) const {
  if (device_ == 0) return 0;
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  if (mciSendCommandW(device_, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT,
                      reinterpret_cast<DWORD_PTR>(&status)) != 0) {
    return 0;
  }
  return static_cast<unsigned>(status.dwReturn);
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
  if (device_ == 0 || IsPlaying()) return;
  // At the end of the sound it starts again from the beginning: the play command rewinds itself.
  MCI_PLAY_PARMS play{};
  DWORD flags = 0;
  if (Position() >= Length()) {
    play.dwFrom = 0;
    flags |= MCI_FROM;
  }
  mciSendCommandW(device_, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play));
}

void SoundPlayer::Close() {
  if (device_ == 0) return;
  MCI_GENERIC_PARMS close{};
  mciSendCommandW(device_, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
  device_ = 0;
}

}  // namespace porune
