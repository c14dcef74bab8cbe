#include "sound_thread.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "bounded_wait.h"
#include "sound_priority.h"

namespace porune {
namespace {

// How long the program's end waits for the sound thread to finish what it was handed.
constexpr int kEndWaitMs = 300;

struct SoundThread {
  QThread thread;
  QObject home;
};
SoundThread* soundThread = nullptr;

SoundThread& TheSoundThread() {
  if (soundThread == nullptr) {
    soundThread = new SoundThread();
    soundThread->thread.setObjectName(QStringLiteral("sound"));
    soundThread->home.moveToThread(&soundThread->thread);
    soundThread->thread.start();
    QMetaObject::invokeMethod(&soundThread->home, [] { RaiseSoundPriority(gettid()); });
    qAddPostRoutine([] { EndSoundThread(); });
  }
  return *soundThread;
}

}  // namespace

bool EndSoundThread() {
  if (soundThread == nullptr) return true;
  soundThread->thread.quit();
  // Held by a sound server that does not answer, the thread and what it uses are left to the
  // process's end.
  const bool ended = soundThread->thread.wait(QDeadlineTimer(kEndWaitMs));
  if (ended) delete soundThread;
  soundThread = nullptr;
  return ended;
}

QObject& SoundThreadHome() {
  return TheSoundThread().home;
}

void PostToSoundThread(std::function<void()> work) {
  QMetaObject::invokeMethod(&SoundThreadHome(), std::move(work), Qt::QueuedConnection);
}

bool RunOnSoundThread(std::function<void()> work, int ms) {
  return RunWithin(PostToSoundThread, std::move(work), ms);
}

}  // namespace porune
