// Playing through a real PulseAudio server with a null sink, started for these tests alone in a
// private folder and stopped at the end.
#include <gtest/gtest.h>
#include <signal.h>

#include <sys/prctl.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <source_location>

#include "run_events.h"
#include "sound_files.h"
#include "sound_player.h"
#include "unit1.h"

namespace porune {
namespace {

using testing::InDirectory;

QTemporaryDir* serverDir = nullptr;

QProcessEnvironment ServerEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", serverDir->path());
  env.insert("HOME", serverDir->path());
  env.insert("PULSE_SERVER", "unix:" + serverDir->filePath("native"));
  return env;
}

// A private PulseAudio with a null sink, run as a child that dies with this program even when
// a test crashes, so that no server outlives the suite.
QProcess* server = nullptr;
// A recorder that runs as long as the server: it keeps the null sink at a short latency, the way
// a sound card runs, instead of mixing seconds ahead whenever nothing else asks it for less.
QProcess* keeper = nullptr;

// The null sink's latency in microseconds, or -1 when the server does not answer.
long SinkLatency() {
  QProcess pactl;
  pactl.setProcessEnvironment(ServerEnvironment());
  pactl.start("pactl", {"list", "sinks"});
  pactl.waitForFinished(-1);
  static const QRegularExpression line(QStringLiteral("\\sLatency: (\\d+) usec"));
  const auto found = line.match(QString::fromUtf8(pactl.readAllStandardOutput()));
  return found.hasMatch() ? found.captured(1).toLong() : -1;
}

void StartServer() {
  server = new QProcess();
  server->setProcessEnvironment(ServerEnvironment());
  server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  server->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  server->start("pulseaudio", {"--daemonize=no", "-n", "--exit-idle-time=-1", "--log-target=stderr",
                               "--log-level=error", "--disable-shm=yes",
                               "--load=module-null-sink sink_name=porune_null",
                               "--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                                   serverDir->filePath("native")});
  ASSERT_TRUE(server->waitForStarted(-1)) << "pulseaudio could not be started";
  QElapsedTimer started;
  started.start();
  while (!QFileInfo::exists(serverDir->filePath("native")) &&
         server->state() == QProcess::Running && started.elapsed() < 30000) {
    QThread::msleep(20);
  }
  ASSERT_TRUE(QFileInfo::exists(serverDir->filePath("native"))) << "no server socket within 30 s";

  keeper = new QProcess();
  keeper->setProcessEnvironment(ServerEnvironment());
  keeper->setStandardOutputFile(QProcess::nullDevice());
  keeper->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  keeper->start("parec", {"--device=porune_null.monitor", "--raw", "--latency-msec=10"});
  ASSERT_TRUE(keeper->waitForStarted(-1));
  // What the idle sink had mixed ahead before the keeper asked for less plays out first.
  QElapsedTimer kept;
  kept.start();
  long latency = SinkLatency();
  for (; (latency < 0 || latency > 50000) && kept.elapsed() < 30000; latency = SinkLatency())
    QThread::msleep(50);
  ASSERT_TRUE(latency >= 0 && latency <= 50000)
      << "the sink's latency never came down to 50 ms within 30 s: " << latency << " us";
}

// Ends the server: politely, or at once when `abruptly` (as a crashing server would).
void StopServer(bool abruptly = false) {
  if (keeper != nullptr) {
    keeper->kill();
    keeper->waitForFinished(5000);
    delete keeper;
    keeper = nullptr;
  }
  if (server == nullptr) return;
  if (abruptly) {
    server->kill();
  } else {
    server->terminate();
  }
  if (!server->waitForFinished(5000)) {
    server->kill();
    server->waitForFinished(5000);
  }
  delete server;
  server = nullptr;
  QFile::remove(serverDir->filePath("native"));
}

class SoundServer : public ::testing::Environment {
 public:
  void SetUp() override {
    serverDir = new QTemporaryDir();
    ASSERT_TRUE(serverDir->isValid());
    qputenv("PULSE_SERVER", ("unix:" + serverDir->filePath("native")).toLocal8Bit());
    StartServer();
  }
  void TearDown() override {
    StopServer();
    delete serverDir;
    serverDir = nullptr;
  }
};

// Runs the event loop until `done` holds, and fails the test naming the place of the wait once
// 30 s have passed: a bound that only a broken player reaches, however busy the machine.
void WaitFor(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 30000) {
      ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
          << "waited 30 s for the state this line waits for, and it never came";
      return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

// Everything the null sink plays, recorded from its monitor as 16-bit mono.
class Recorder {
 public:
  Recorder() {
    process_.setProcessEnvironment(ServerEnvironment());
    process_.start("parec", {"--device=porune_null.monitor", "--raw", "--format=s16le",
                             "--channels=1", "--rate=44100", "--latency-msec=20"});
    started_ = process_.waitForStarted(-1);
  }
  ~Recorder() { Stop(); }
  bool Started() const { return started_; }
  // What was recorded since the last call.
  QByteArray Take() {
    QCoreApplication::processEvents();
    return process_.readAllStandardOutput();
  }
  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    process_.waitForFinished(-1);
  }

 private:
  QProcess process_;
  bool started_ = false;
};

int Peak(const QByteArray& raw) {
  int top = 0;
  const auto* s = reinterpret_cast<const qint16*>(raw.constData());
  for (qsizetype i = 0; i < raw.size() / 2; ++i)
    top = std::max(top, std::abs(int{s[i]}));
  return top;
}

// The buffer latency of every playing stream, in microseconds, as the server reports it.
std::vector<long> BufferLatencies() {
  QProcess pactl;
  pactl.setProcessEnvironment(ServerEnvironment());
  pactl.start("pactl", {"list", "sink-inputs"});
  pactl.waitForFinished(-1);
  std::vector<long> latencies;
  static const QRegularExpression line(QStringLiteral("Buffer Latency: (\\d+) usec"));
  auto found = line.globalMatch(QString::fromUtf8(pactl.readAllStandardOutput()));
  while (found.hasNext())
    latencies.push_back(found.next().captured(1).toLong());
  return latencies;
}

class SoundServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    here_ = std::make_unique<InDirectory>(dir_.path());
    // The game's own sounds, by the bare names the game uses.
    for (const char* name : {"ok.wav", "bad.wav"}) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(PORUNE_ASSET_DIR "/") + name, name)) << name;
    }
  }
  void TearDown() override { here_.reset(); }

  QTemporaryDir dir_;
  std::unique_ptr<InDirectory> here_;
};

TEST_F(SoundServerTest, APlayReachesTheServer) {
  Recorder record;
  ASSERT_TRUE(record.Started());
  // A third of a second of the sink before the play.
  QByteArray before;
  WaitFor([&] {
    before += record.Take();
    return before.size() >= 44100 * 2 / 3;
  });
  EXPECT_LT(Peak(before), 10) << "the null sink was not silent before the play";

  SoundPlayer ok;
  ok.Open("ok.wav");
  ok.Play();
  EXPECT_TRUE(ok.IsPlaying());
  WaitFor([&] { return !ok.IsPlaying(); });  // the sound ends
  EXPECT_GE(ok.PlayedUs(), 400000);
  // The sound reaches the server: its monitor hears it.
  QByteArray heard;
  WaitFor([&] {
    heard += record.Take();
    return Peak(heard) > 4000;
  });
}

// A sound longer than what is decoded when it opens is read from its file as it plays: heard to
// its end, with no gap where one part of it follows another, and again from its start.
TEST_F(SoundServerTest, ALongSoundPlaysWholeFromItsFile) {
  const double seconds = SoundPlayer::kWholeSeconds + 1.5;
  ASSERT_TRUE(testing::WriteTone("long.wav", seconds, 44100, 2));
  SoundPlayer sound;
  sound.Open("long.wav");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Recorder record;
    ASSERT_TRUE(record.Started());
    sound.Play();
    WaitFor([&] { return !sound.IsPlaying(); });  // the sound ends
    EXPECT_GE(sound.PlayedUs(), static_cast<qint64>((seconds - 0.01) * 1e6));
    QByteArray heard;
    int loud = 0;
    WaitFor([&] {
      heard += record.Take();
      const auto* s = reinterpret_cast<const qint16*>(heard.constData());
      loud = 0;
      for (qsizetype i = 0; i < heard.size() / 2; ++i)
        loud += std::abs(int{s[i]}) > 16 ? 1 : 0;
      return loud >= static_cast<int>((seconds - 0.05) * 44100);
    });  // heard for as long as the sound lasts, less a few samples near each zero crossing
  }
}

// The sound waits in the stream for at most 30 ms before it is heard, whatever the sound and
// however often it is played.
TEST_F(SoundServerTest, LittleSoundWaitsInTheStream) {
  SoundPlayer bad, ok;
  bad.Open("bad.wav");
  ok.Open("ok.wav");
  long most = 0;
  int seen = 0;
  for (int round = 0; round < 4; ++round) {
    ok.Play();
    bad.Play();
    while (ok.IsPlaying() || bad.IsPlaying()) {
      for (const long latency : BufferLatencies()) {
        most = std::max(most, latency);
        ++seen;
      }
      QCoreApplication::processEvents();
    }
  }
  ASSERT_GT(seen, 0) << "the server listed no stream while the sounds played";
  EXPECT_GT(most, 0) << "no sound was ever waiting in a stream";
  EXPECT_LE(most, 30000);
}

// The game's first sound, started as soon as the window shows, is heard.
TEST_F(SoundServerTest, FirstPlayRightAfterTheWindowShowsIsHeard) {
  Recorder record;
  ASSERT_TRUE(record.Started());
  {
    TForm1 form;
    form.Timer1.SetEnabled(false);  // no tick: the give-up's end stays pending, no dialog comes up
    form.show();
    form.GiveupClick();  // plays the removal sound, straight after the window shows
    EXPECT_TRUE(form.sOK->IsPlaying());
    QByteArray heard;
    // The first sound is heard.
    WaitFor([&] {
      heard += record.Take();
      return Peak(heard) > 4000;
    });
  }
}

TEST_F(SoundServerTest, PlayWhilePlayingRunsOnAndPlayAfterTheEndStartsAgain) {
  SoundPlayer ok;
  ok.Open("ok.wav");
  ok.Play();
  ASSERT_TRUE(ok.IsPlaying());
  WaitFor([&] { return ok.PlayedUs() >= 150000; });
  const qint64 before = ok.PlayedUs();
  ok.Play();
  EXPECT_TRUE(ok.IsPlaying());
  EXPECT_GE(ok.PlayedUs(), before) << "a play while playing restarted the sound";

  WaitFor([&] { return !ok.IsPlaying(); });  // the sound ends
  const qint64 whole = ok.PlayedUs();
  EXPECT_GE(whole, 400000);  // the chime lasts 0.42 s and played through once
  ok.Play();
  EXPECT_TRUE(ok.IsPlaying());
  EXPECT_LT(ok.PlayedUs(), whole) << "a play after the end did not start from the beginning";
  WaitFor([&] { return !ok.IsPlaying(); });
}

TEST_F(SoundServerTest, PlayersAreIndependentAndClosingStops) {
  SoundPlayer bad, ok;
  bad.Open("bad.wav");
  ok.Open("ok.wav");
  bad.Play();
  ok.Play();
  EXPECT_TRUE(bad.IsPlaying());
  EXPECT_TRUE(ok.IsPlaying());
  RunEventsFor(50);
  ok.Close();
  EXPECT_FALSE(ok.IsPlaying());
  EXPECT_FALSE(ok.IsOpen());
  EXPECT_TRUE(bad.IsPlaying());
  WaitFor([&] { return !bad.IsPlaying(); });
}

// The server going away in the middle of a sound: every play from then on is silent, the
// player still closes, and a player opened afterwards still opens.
TEST_F(SoundServerTest, ServerVanishingWhilePlayingLeavesThePlayersSilent) {
  SoundPlayer ok;
  ok.Open("ok.wav");
  ok.Play();
  WaitFor([&] { return ok.PlayedUs() > 0; });  // the sound starts
  StopServer(/*abruptly=*/true);
  for (int i = 0; i < 5; ++i) {
    ok.Play();
    RunEventsFor(100);
  }
  WaitFor([&] { return !ok.IsPlaying(); });  // and it stops
  SoundPlayer bad;
  EXPECT_NO_THROW(bad.Open("bad.wav"));
  bad.Play();
  ok.Close();
  bad.Close();
  StartServer();  // for whatever runs after
}

}  // namespace
}  // namespace porune

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new porune::SoundServer);
  return RUN_ALL_TESTS();
}
