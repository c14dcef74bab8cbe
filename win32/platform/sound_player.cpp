#include "sound_player.h"

#include <mmsystem.h>

#include <string>

#include "wide.h"

namespace porune {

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
  if (Position() >= Length()) {
    MCI_SEEK_PARMS seek{};
    mciSendCommandW(device_, MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT,
                    reinterpret_cast<DWORD_PTR>(&seek));
  }
  MCI_PLAY_PARMS play{};
  mciSendCommandW(device_, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play));
}

void SoundPlayer::Close() {
  if (device_ == 0) return;
  MCI_GENERIC_PARMS close{};
  mciSendCommandW(device_, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
  device_ = 0;
}

}  // namespace porune
