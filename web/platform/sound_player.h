// A sound of the site, fetched and decoded once, then played through Web Audio without waiting;
// a play never cuts short the one before.
#pragma once

#include <string>

#include "page.h"
#include "window_parts.h"

namespace porune {

class SoundPlayer : public Sound {
 public:
  explicit SoundPlayer(int slot) : slot_(slot) {}
  // Starts fetching and decoding `name` without waiting, so that Open() finds it sooner.
  void Fetch(const char* name) { porune_sound_fetch(slot_, name); }
  // Fetches and decodes `name` (waits). False, with the reason in `reason`, when the file is
  // missing, empty or no WAV sound.
  bool Open(const char* name, std::string& reason) {
    char why[256] = {};
    if (porune_sound_open(slot_, name, why, sizeof why)) return true;
    reason = why;
    return false;
  }
  void Play() override { porune_sound_play(slot_); }

 private:
  int slot_;
};

}  // namespace porune
