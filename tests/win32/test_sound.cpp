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
#include <source_location>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "sound_file.h"
#include "sound_player.h"
#include "wide.h"

namespace porune::testing {
namespace {

// Waits until `done` holds, and fails the test naming the place of the wait once 30 s have
// passed: a bound that only a broken player reaches, however busy the machine.
void WaitFor(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
  const ULONGLONG end = GetTickCount64() + 30000;
  while (!done()) {
    if (GetTickCount64() >= end) {
      ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
          << "waited 30 s for the state this line waits for, and it never came";
      return;
    }
    Sleep(5);
  }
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

// A WAV header: 16-bit PCM as the game's sounds are, with one field of the format chunk changed,
// after a LIST chunk of odd length (padded to even, as a file keeps it).
std::vector<unsigned char> Header(std::uint16_t channels, std::uint32_t rate,
                                  std::uint16_t blockAlign, std::uint32_t byteRate) {
  std::vector<unsigned char> h;
  h.reserve(64);
  auto bytes = [&](const char* text) {
    for (int i = 0; i < 4; ++i)
      h.push_back(static_cast<unsigned char>(text[i]));
  };
  auto le = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
      h.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  bytes("RIFF");
  le(0, 4);
  bytes("WAVE");
  bytes("LIST");
  le(3, 4);
  bytes("abc");  // three bytes and the pad
  bytes("fmt ");
  le(16, 4);
  le(1, 2);  // PCM
  le(channels, 2);
  le(rate, 4);
  le(byteRate, 4);
  le(blockAlign, 2);
  le(16, 2);
  bytes("data");
  le(4, 4);
  le(0, 4);
  return h;
}

// What MCI would open and fail only on playing (a division by the channel count, the block size
// or the byte rate) is refused by the game itself; the rates are those the Linux edition plays.
TEST(SoundFileTest, HeadersThatPlayingWouldDivideByAreRefused) {
  struct Case {
    const char* what;
    std::vector<unsigned char> header;
    std::string problem;  // empty: handed to MCI
  } cases[] = {
      {"the game's own format", Header(1, 44100, 2, 88200), ""},
      {"stereo at 8000 Hz", Header(2, 8000, 4, 32000), ""},
      {"no channels", Header(0, 44100, 2, 88200), "Channel count is zero."},
      {"a rate of 4000 Hz", Header(1, 4000, 2, 8000), "unsupported sample rate of 4000 Hz"},
      {"a rate of 0", Header(1, 0, 2, 0), "unsupported sample rate of 0 Hz"},
      {"64 channels at 48000 Hz", Header(64, 48000, 128, 6144000),
       "the sound holds more than 1536000 samples a second"},
      {"no block size", Header(1, 44100, 0, 88200), "the sound's header gives no block size"},
      {"no byte rate", Header(1, 44100, 2, 0), "the sound's header gives no byte rate"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaveHeaderProblem(c.header.data(), c.header.size()), c.problem) << c.what;
  }
  // What is not a WAV header this check reads is left to MCI and its own message.
  const std::string text = "this is not a sound";
  EXPECT_EQ(WaveHeaderProblem(reinterpret_cast<const unsigned char*>(text.data()), text.size()),
            "");
  const std::vector<unsigned char> cut = Header(0, 44100, 2, 88200);
  EXPECT_EQ(WaveHeaderProblem(cut.data(), 40), "") << "a format chunk cut short";
}

TEST(SoundFileTest, OpeningAFileWithoutChannelsFailsAtOnceWithTheGamesMessage) {
  wchar_t folder[MAX_PATH];
  ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring path = std::wstring(folder) + L"porune-no-channels.wav";
  const std::vector<unsigned char> header = Header(0, 44100, 2, 88200);
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, header.data(), static_cast<DWORD>(header.size()), &written, nullptr);
  CloseHandle(file);
  SoundPlayer sound;
  try {
    sound.Open(Utf8(path));
    ADD_FAILURE() << "opened a sound with no channels";
  } catch (const SoundError& e) {
    EXPECT_NE(std::string(e.what()).find("Channel count is zero."), std::string::npos) << e.what();
  }
  EXPECT_FALSE(sound.IsOpen());
  DeleteFileW(path.c_str());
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
