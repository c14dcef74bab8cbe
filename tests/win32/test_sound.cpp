// The MCI player behind the game's sounds. Playing needs a wave output device, which the tests'
// own sound server provides (with_sound_server.sh); without one, playing is silent by design and
// the playing test is skipped. So is the listening test without the server's recording of its sink.
#include <gtest/gtest.h>
#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "form_fixture.h"
#include "sound_player.h"

namespace porune::testing {
namespace {

// Waits until `done` holds, however long a busy machine takes: ctest's timeout ends a test whose
// state never comes.
void WaitFor(const std::function<bool()>& done) {
  while (!done())
    Sleep(5);
}

TEST(SoundPlayerTest, PlayReturnsAtOnceRunsOnWhenPlayingAgainAndRestartsOnceEnded) {
  if (waveOutGetNumDevs() == 0) GTEST_SKIP() << "no wave output device";
  SoundPlayer sound;
  sound.Open("ok.wav");
  ASSERT_GT(sound.Length(), 200u);
  EXPECT_EQ(sound.Position(), 0u);

  sound.Play();
  WaitFor([&] { return sound.IsPlaying(); });  // play returned before the end
  // Wine reports as the position what it has handed to the output, which soon is all of it; a
  // play that rewound would read 0 straight after the command.
  WaitFor([&] { return sound.Position() > 0; });
  const unsigned before = sound.Position();
  sound.Play();  // still playing: it runs on from where it is
  EXPECT_GE(sound.Position(), before);
  EXPECT_TRUE(sound.IsPlaying());

  WaitFor([&] { return !sound.IsPlaying(); });
  EXPECT_GE(sound.Position(), sound.Length());
  sound.Play();  // ended: from the beginning again, so it plays on for most of its length
  Sleep(sound.Length() / 3);
  EXPECT_TRUE(sound.IsPlaying()) << "a play from the end would be over at once";
  sound.Close();
  EXPECT_FALSE(sound.IsOpen());
}

// The recording of the sound server's sink (16-bit mono) that with_sound_server.sh keeps, followed
// from its end at the time this object was made.
class SinkRecording {
 public:
  SinkRecording() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"PORUNE_SINK_RECORDING", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    file_ = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER end{};
    GetFileSizeEx(file_, &end);
    end.QuadPart -= end.QuadPart % 2;
    SetFilePointerEx(file_, end, nullptr, FILE_BEGIN);
  }
  ~SinkRecording() {
    if (IsOpen()) CloseHandle(file_);
  }
  SinkRecording(const SinkRecording&) = delete;
  SinkRecording& operator=(const SinkRecording&) = delete;

  // Whether the environment names a recording.
  static bool Named() { return GetEnvironmentVariableW(L"PORUNE_SINK_RECORDING", nullptr, 0) != 0; }
  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
  // The loudest sample recorded so far, of 32767.
  int Peak() {
    std::int16_t samples[2048];
    for (;;) {
      DWORD read = 0;
      if (!ReadFile(file_, samples, sizeof samples, &read, nullptr) || read < 2) {
        if (read == 1) SetFilePointer(file_, -1, nullptr, FILE_CURRENT);  // half a sample
        return peak_;
      }
      for (DWORD i = 0; i < read / 2; ++i)
        peak_ = std::max(peak_, std::abs(int{samples[i]}));
      if (read % 2 != 0) SetFilePointer(file_, -1, nullptr, FILE_CURRENT);
    }
  }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  int peak_ = 0;
};

// Start-up as the game does it, in a process that has played nothing yet (this test runs in a
// program run of its own): the removal sound, played as soon as the window shows, is heard at the
// sink.
class FirstSoundTest : public FormTest {};

TEST_F(FirstSoundTest, PlayedAsSoonAsTheWindowShowsIsHeard) {
  if (!SinkRecording::Named()) GTEST_SKIP() << "no recording of a sound server's sink";
  SinkRecording sink;
  ASSERT_TRUE(sink.IsOpen()) << "the sink's recording cannot be opened";
  form->Show();
  form->GiveupClick();  // plays the removal sound; the tick is held, so no dialog comes up
  PumpUntil([&] { return sink.Peak() > 4000; });  // the first sound is heard
}

}  // namespace
}  // namespace porune::testing
