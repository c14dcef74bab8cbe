// The MCI player behind the game's sounds. Playing needs a wave output device, which the tests'
// own sound server provides (with_sound_server.sh); without one, playing is silent by design and
// the playing test is skipped.
#include <gtest/gtest.h>
#include <windows.h>

#include <mmsystem.h>

#include <functional>

#include "sound_player.h"

namespace porune::testing {
namespace {

bool WaitFor(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 5) {
    if (done()) return true;
    Sleep(5);
  }
  return done();
}

TEST(SoundPlayerTest, PlayReturnsAtOnceRunsOnWhenPlayingAgainAndRestartsOnceEnded) {
  if (waveOutGetNumDevs() == 0) GTEST_SKIP() << "no wave output device";
  SoundPlayer sound;
  sound.Open("ok.wav");
  ASSERT_GT(sound.Length(), 200u);
  EXPECT_EQ(sound.Position(), 0u);

  sound.Play();
  EXPECT_TRUE(WaitFor([&] { return sound.IsPlaying(); }, 500)) << "play returned before the end";
  ASSERT_TRUE(WaitFor([&] { return sound.Position() >= 150; }, 2000));
  const unsigned before = sound.Position();
  sound.Play();  // still playing: it runs on from where it is
  EXPECT_GE(sound.Position(), before);

  ASSERT_TRUE(WaitFor([&] { return !sound.IsPlaying(); }, 3000));
  EXPECT_GE(sound.Position(), sound.Length());
  sound.Play();  // ended: from the beginning again
  EXPECT_TRUE(WaitFor([&] { return sound.IsPlaying(); }, 500));
  EXPECT_LT(sound.Position(), sound.Length() / 2);
  sound.Close();
  EXPECT_FALSE(sound.IsOpen());
}

}  // namespace
}  // namespace porune::testing
