// Opening sounds by bare name, the errors of bad files, and silent playing without a sound server
// (the test environment points PulseAudio at a server that does not exist).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <QTemporaryDir>

#include "sound_files.h"
#include "sound_player.h"

namespace porune {
namespace {

using testing::InDirectory;
using testing::ReadBytes;
using testing::WriteBytes;
using testing::WriteTone;

// What libsndfile itself says when it is asked to open `name`; empty when it opens.
std::string LibraryMessage(const QString& name) {
  SF_INFO info{};
  SNDFILE* f = sf_open(QFile::encodeName(name).constData(), SFM_READ, &info);
  if (f != nullptr) {
    sf_close(f);
    return {};
  }
  // With no handle to ask, libsndfile reports the error of the last failed open, so this must
  // directly follow the sf_open above.
  return sf_strerror(nullptr);
}

// Gives each test an empty folder of its own as the working directory, so that bare names such as
// "ok.wav" find only what the test put there. The working directory belongs to the whole process,
// so tests in one process must not run in parallel threads.
class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    here_ = std::make_unique<InDirectory>(dir_.path());
  }
  // Goes back to the previous directory while dir_ still exists; its destructor removes the folder
  // afterwards.
  void TearDown() override { here_.reset(); }

  QTemporaryDir dir_;
  std::unique_ptr<InDirectory> here_;
};

TEST_F(SoundPlayerTest, BadFilesFailWithTheLibrarysOwnMessage) {
  ASSERT_TRUE(WriteTone("good.wav", 0.3));
  const QByteArray good = ReadBytes("good.wav");
  ASSERT_TRUE(WriteBytes("empty.wav", {}));
  // Thirty bytes end inside the header, which takes 44 bytes in a plain PCM WAV file.
  ASSERT_TRUE(WriteBytes("truncated.wav", good.left(30)));
  ASSERT_TRUE(WriteBytes("text.wav", "this is not a sound, only a few words of text\n"));
  ASSERT_TRUE(QDir().mkdir("folder.wav"));
  for (const char* name : {"missing.wav", "empty.wav", "truncated.wav", "text.wav", "folder.wav"}) {
    SCOPED_TRACE(name);
    // The expected text comes from the library at run time, so the test does not depend on the
    // wording of the installed version.
    const std::string expected = LibraryMessage(name);
    // An empty text would be found in every message, and the check on what() below would then
    // prove nothing.
    ASSERT_FALSE(expected.empty()) << "libsndfile opened it";
    SoundPlayer player;
    try {
      player.Open(name);
      ADD_FAILURE() << "opened";
    } catch (const SoundError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(expected), std::string::npos) << what;
      EXPECT_NE(what.find(name), std::string::npos) << what;
    }
    EXPECT_FALSE(player.IsOpen());
    player.Play();  // a play on a player that never opened does nothing
    EXPECT_FALSE(player.IsPlaying());
  }
}

TEST_F(SoundPlayerTest, UnreadableFileFails) {
  ASSERT_TRUE(WriteTone("locked.wav", 0.2));
  ASSERT_TRUE(QFile::setPermissions("locked.wav", QFileDevice::Permissions()));
  // A temporary folder is open to its owner only. The unprivileged child below must be able to
  // enter it, or the refusal would come from the folder and not from the locked file.
  ASSERT_TRUE(QFile::setPermissions(
      dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                       QFileDevice::ReadOther | QFileDevice::ExeOther));
  // Returns 0 when the open failed with the permission error, as it must.
  auto openLocked = [] {
    const std::string expected = LibraryMessage("locked.wav");
    // Makes sure that the file really is unreadable for this user; otherwise a failure of the
    // player would say nothing about permissions.
    if (expected.find("Permission denied") == std::string::npos) return 2;
    try {
      SoundPlayer player;
      player.Open("locked.wav");
      return 3;
    } catch (const SoundError& e) {
      return std::string(e.what()).find(expected) == std::string::npos ? 4 : 0;
    }
  };
  if (::geteuid() != 0) {
    EXPECT_EQ(openLocked(), 0);
    return;
  }
  // Root reads any file: try it as an unprivileged user in a child process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must leave through _exit: a return or a normal exit would run the test framework's
  // and the fixture's cleanup a second time, removing the folder under the parent. The group is
  // changed first, because a process that has given up root may no longer change it.
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(5);
    ::_exit(openLocked());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to read, so this comes before WEXITSTATUS. A
  // status of 5 means that the child could not change its user or group.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: not a permission error, 3: opened, 4: other message";
}

TEST_F(SoundPlayerTest, OpensTheBareNameInTheWorkingDirectoryOnly) {
  ASSERT_TRUE(QDir().mkdir("elsewhere"));
  ASSERT_TRUE(WriteTone("elsewhere/ok.wav", 0.2));
  SoundPlayer player;
  // The only copy is in a subfolder, which Open must not search. The same player then opens the
  // file once it is copied here, so a failed open leaves it usable.
  EXPECT_THROW(player.Open("ok.wav"), SoundError);
  ASSERT_TRUE(QFile::copy("elsewhere/ok.wav", "ok.wav"));
  player.Open("ok.wav");
  EXPECT_TRUE(player.IsOpen());
  player.Close();
  EXPECT_FALSE(player.IsOpen());
}

TEST_F(SoundPlayerTest, RefusesSoundsOutsideWhatItPlaysAndConvertsTheRest) {
  ASSERT_TRUE(WriteTone("slow.wav", 0.5, 4000));
  ASSERT_TRUE(WriteTone("quad.wav", 0.2, 48000, 4));
  ASSERT_TRUE(WriteTone("float.wav", 0.2, 44100, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
  ASSERT_TRUE(WriteTone("mono8.wav", 0.2, 11025, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8));
  // Short, but 64 channels: more samples a second than a block of sound may hold.
  ASSERT_TRUE(WriteTone("wide.wav", 0.3, 48000, 64));
  // Longer than what is decoded whole at opening, at two rates and channel counts.
  ASSERT_TRUE(WriteTone("long.wav", SoundPlayer::kWholeSeconds + 9.0, 8000));
  ASSERT_TRUE(WriteTone("long_stereo.wav", SoundPlayer::kWholeSeconds + 0.5, 44100, 2));
  SoundPlayer player;
  try {
    player.Open("wide.wav");
    ADD_FAILURE() << "opened a sound with more samples a second than the limit";
  } catch (const SoundError& e) {
    EXPECT_NE(std::string(e.what()).find("samples a second"), std::string::npos) << e.what();
  }
  try {
    player.Open("slow.wav");
    ADD_FAILURE() << "opened a sound at 4000 Hz";
  } catch (const SoundError& e) {
    EXPECT_NE(std::string(e.what()).find("4000 Hz"), std::string::npos) << e.what();
  }
  for (const char* name : {"quad.wav", "float.wav", "mono8.wav", "long.wav", "long_stereo.wav"}) {
    EXPECT_NO_THROW(player.Open(name)) << name;
    EXPECT_TRUE(player.IsOpen()) << name;
  }
}

// A header that gives no channels: the library's own refusal, before any play could divide by
// the channel count.
TEST_F(SoundPlayerTest, HeaderWithoutChannelsIsRefused) {
  ASSERT_TRUE(WriteTone("good.wav", 0.3));
  QByteArray bytes = ReadBytes("good.wav");
  ASSERT_EQ(bytes.mid(12, 4), QByteArray("fmt "));
  bytes[22] = 0;
  bytes[23] = 0;
  ASSERT_TRUE(WriteBytes("none.wav", bytes));
  SoundPlayer player;
  try {
    player.Open("none.wav");
    ADD_FAILURE() << "opened a sound with no channels";
  } catch (const SoundError& e) {
    EXPECT_NE(std::string(e.what()).find(LibraryMessage("none.wav")), std::string::npos)
        << e.what();
  }
}

// A FIFO nobody writes and a device are refused at once; opening them would wait for a writer or
// read forever. The open runs in a child process, so that a hang is reported, not inherited.
TEST_F(SoundPlayerTest, OnlyARegularFileIsOpened) {
  ASSERT_EQ(::mkfifo("fifo.wav", 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", "device.wav"));
  for (const char* name : {"fifo.wav", "device.wav"}) {
    SCOPED_TRACE(name);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        SoundPlayer player;
        player.Open(name);
        ::_exit(3);
      } catch (const SoundError& e) {
        ::_exit(std::string(e.what()).find("not a regular file") == std::string::npos ? 4 : 0);
      }
    }
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 1000 && ended == 0; ++i) {  // 10 s at most
      ended = ::waitpid(child, &status, WNOHANG);
      if (ended == 0) ::usleep(10000);
    }
    if (ended == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "waited 10 s for opening " << name << " to return";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: opened, 4: another message";
  }
}

TEST_F(SoundPlayerTest, FailedOpenKeepsTheSoundAlreadyOpen) {
  ASSERT_TRUE(WriteTone("ok.wav", 0.2));
  SoundPlayer player;
  player.Open("ok.wav");
  EXPECT_THROW(player.Open("missing.wav"), SoundError);
  EXPECT_TRUE(player.IsOpen());
}

// How long a play takes without a sound server is measured by bench_sound_play.
TEST_F(SoundPlayerTest, WithoutASoundServerPlayingIsSilent) {
  ASSERT_TRUE(WriteTone("ok.wav", 0.5));
  ASSERT_TRUE(WriteTone("bad.wav", 0.5));
  SoundPlayer ok, bad;
  // Opening must succeed without a server too; an exception here would fail the test.
  bad.Open("bad.wav");
  ok.Open("ok.wav");
  for (int i = 0; i < 20; ++i) {
    ok.Play();
    bad.Play();
  }
  // Asked straight after the last Play, with no wait between, so a play that cannot reach a server
  // must not count as running even for a moment.
  EXPECT_FALSE(ok.IsPlaying());
  EXPECT_FALSE(bad.IsPlaying());
  EXPECT_EQ(ok.PlayedUs(), 0);
  ok.Close();
  bad.Close();
}

}  // namespace
}  // namespace porune
