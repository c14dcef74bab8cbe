#include "sound_player.h"

#include "sound_decoder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace porune {

namespace {

// The threads that carry the sound to the server wake every few milliseconds and must run at
// once even when every core is busy: with so small a buffer, waiting 20 ms for a core empties it.
// They ask for the priority the sound server itself runs at: directly where the system allows
// it, or else through the desktop's priority broker (RealtimeKit); where neither is there, they
// run as any other thread.
constexpr int kSoundNice = -11;

void RaisePriority(pid_t thread) {
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(thread), kSoundNice) == 0) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.RealtimeKit1"),
      QStringLiteral("/org/freedesktop/RealtimeKit1"),
      QStringLiteral("org.freedesktop.RealtimeKit1"), QStringLiteral("MakeThreadHighPriority"));
  call << static_cast<quint64>(thread) << static_cast<qint32>(kSoundNice);
  QDBusConnection::systemBus().call(call, QDBus::NoBlock);
}

// The sound library's own threads, which hand the written sound on to the server.
void RaiseSoundLibraryThreads() {
  static QList<pid_t> raised;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& entry : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const pid_t thread = entry.toInt();
    QFile name(tasks.filePath(entry + QStringLiteral("/comm")));
    if (raised.contains(thread) || !name.open(QIODevice::ReadOnly)) continue;
    if (name.readAll().trimmed() == "threaded-ml") {
      RaisePriority(thread);
      raised.append(thread);
    }
  }
}

// Every player's stream lives on this one thread, away from the user-interface thread, so that
// topping up a small buffer never waits for a tick, a dialog or the game's pause. It runs from
// the first sound opened until the application object goes away.
struct SoundThread {
  QThread thread;
  QObject home;  // the thread's own object: the context for work handed to the thread
};
SoundThread* soundThread = nullptr;

SoundThread& TheSoundThread() {
  if (soundThread == nullptr) {
    soundThread = new SoundThread();
    soundThread->thread.setObjectName(QStringLiteral("sound"));
    soundThread->home.moveToThread(&soundThread->thread);
    soundThread->thread.start();
    QMetaObject::invokeMethod(&soundThread->home, [] { RaisePriority(gettid()); });
    qAddPostRoutine([] {
      soundThread->thread.quit();
      soundThread->thread.wait();
      delete soundThread;
      soundThread = nullptr;
    });
  }
  return *soundThread;
}

// Runs `work` on the sound thread and waits for it.
template <typename Work>
void RunOnSoundThread(Work work) {
  QMetaObject::invokeMethod(&TheSoundThread().home, work, Qt::BlockingQueuedConnection);
}

}  // namespace

// One sound and its output stream, used only on the sound thread apart from the atomics, which
// the player reads from its own thread.
class SoundStream : public QObject {
 public:
  // How often the stream is topped up: the server asks for more in steps of about a quarter of
  // the buffer, and a busy machine can wake a thread late by as much again.
  static constexpr int kFeedMs = 2;
  // A stream whose output stops moving counts as ended after this long past the sound's end.
  static constexpr qint64 kStallMs = 5000;

  SoundStream(QByteArray pcm, const QAudioFormat& format, const QAudioDevice& device)
      : pcm_(std::move(pcm)), format_(format), device_(device) {
    durationUs_ = format_.durationForBytes(static_cast<qint32>(pcm_.size()));
    feed_.setParent(this);  // moves to the sound thread with the stream
    feed_.setTimerType(Qt::PreciseTimer);
    feed_.setInterval(kFeedMs);
    connect(&feed_, &QTimer::timeout, this, [this] { Feed(); });
  }

  ~SoundStream() override {
    feed_.stop();
    if (sink_) sink_->stop();
  }

  // Opens the output stream, paused, unless it is open; false when there is no output to open.
  bool Connect() {
    connected.store(OpenOutput());
    if (connected.load()) RaiseSoundLibraryThreads();
    return connected.load();
  }

  // Starts the sound from its beginning; the player has already marked it as playing.
  void Start() {
    if (!Connect()) {
      Finish();
      return;
    }
    if (paused_) {
      // The output's state may have moved on after the pause (the server's notice that the last
      // sound drained can come later), and resuming acts only on a paused output: pause again
      // first, so that the stream is surely running.
      if (sink_->state() != QAudio::SuspendedState) sink_->suspend();
      sink_->resume();
      paused_ = false;
    }
    startUs_ = format_.durationForBytes(static_cast<qint32>(written_));
    pos_ = 0;
    since_.start();
    Feed();
    if (playing.load()) feed_.start();
  }

  std::atomic<bool> connected{false};
  std::atomic<bool> playing{false};
  std::atomic<qint64> playedUs{0};

 private:
  bool OpenOutput() {
    if (device_.isNull()) return false;
    if (!sink_) {
      sink_ = std::make_unique<QAudioSink>(device_, format_);
      sink_->setBufferSize(format_.bytesForDuration(SoundPlayer::kOutputLatencyMs * 1000));
    }
    if (sink_->state() == QAudio::StoppedState) {
      out_ = sink_->start();
      written_ = 0;
      if (out_ == nullptr || sink_->state() == QAudio::StoppedState) return false;
      Pause();
    }
    return true;
  }

  // Hands the output as much of the sound as it has room for, and notices the end.
  void Feed() {
    if (sink_->state() == QAudio::StoppedState) {  // the output went away
      connected.store(false);
      Finish();
      return;
    }
    const qsizetype left = pcm_.size() - pos_;
    if (left > 0) {
      const qsizetype frame = std::max(1, format_.bytesPerFrame());
      qsizetype room = std::min<qsizetype>(sink_->bytesFree(), left);
      room -= room % frame;
      if (room > 0) {
        const qint64 done = out_->write(pcm_.constData() + pos_, room);
        if (done > 0) {
          pos_ += done;
          written_ += done;
        }
      }
    }
    const qint64 heard = std::clamp<qint64>(sink_->processedUSecs() - startUs_, 0, durationUs_);
    playedUs.store(heard);
    const bool allHeard = pos_ == pcm_.size() && heard >= durationUs_;
    if (allHeard || since_.elapsed() > durationUs_ / 1000 + kStallMs) {
      Pause();
      Finish();
    }
  }

  // Silent between sounds: a paused stream lets the output device rest.
  void Pause() {
    sink_->suspend();
    paused_ = true;
  }

  void Finish() {
    feed_.stop();
    playing.store(false);
  }

  const QByteArray pcm_;
  const QAudioFormat format_;
  const QAudioDevice device_;
  qint64 durationUs_ = 0;
  std::unique_ptr<QAudioSink> sink_;
  QIODevice* out_ = nullptr;  // the sink's own, valid while it is started
  qint64 written_ = 0;        // bytes written since the stream was opened
  qint64 startUs_ = 0;        // the stream's time at which the current playback began
  qsizetype pos_ = 0;
  bool paused_ = false;
  QElapsedTimer since_;
  QTimer feed_;
};

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() {
  Close();
}

void SoundPlayer::Open(const QString& fileName) {
  DecodedSound decoded =
      DecodeSoundFile(fileName);  // throws before anything of the old sound is touched
  Close();

  QAudioFormat format;
  format.setSampleRate(decoded.rate);
  format.setChannelCount(decoded.channels);
  format.setSampleFormat(QAudioFormat::Int16);
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (!device.isNull() && !device.isFormatSupported(format)) format = device.preferredFormat();
  if (!format.isValid()) format.setSampleFormat(QAudioFormat::Int16);

  stream_ = new SoundStream(ConvertSound(decoded, format), format, device);
  stream_->moveToThread(&TheSoundThread().thread);
  // The stream is opened now, while the window is built, so that the first play only starts it.
  SoundStream* stream = stream_;
  RunOnSoundThread([stream] { stream->Connect(); });
}

void SoundPlayer::Play() {
  if (stream_ == nullptr || stream_->playing.load()) return;  // a playing sound runs on
  SoundStream* stream = stream_;
  if (!stream->connected.load()) {
    // No output now: this play is silent, and the output is looked for again for the next one.
    QMetaObject::invokeMethod(
        stream, [stream] { stream->Connect(); }, Qt::QueuedConnection);
    return;
  }
  stream->playing.store(true);
  stream->playedUs.store(0);
  QMetaObject::invokeMethod(
      stream, [stream] { stream->Start(); }, Qt::QueuedConnection);
}

void SoundPlayer::Close() {
  if (stream_ == nullptr) return;
  SoundStream* stream = stream_;
  stream_ = nullptr;
  RunOnSoundThread([stream] { delete stream; });
}

bool SoundPlayer::IsPlaying() const {
  return stream_ != nullptr && stream_->playing.load();
}

qint64 SoundPlayer::PlayedUs() const {
  return stream_ != nullptr ? stream_->playedUs.load() : 0;
}

}  // namespace porune
