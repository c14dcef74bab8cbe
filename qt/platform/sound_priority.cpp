/*
 * Asks for a nice level of -11 for a thread, first from the kernel and, if that is refused, by a
 * message to RealtimeKit on the system bus. The sound library's threads are found by name under
 * /proc/self/task and go the same way.
 */
#include "sound_priority.h"

#include <sys/resource.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QList>

namespace porune {
namespace {

constexpr int kSoundNice = -11;

}  // namespace

void RaiseSoundPriority(pid_t thread) {
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(thread), kSoundNice) == 0) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.RealtimeKit1"),
      QStringLiteral("/org/freedesktop/RealtimeKit1"),
      QStringLiteral("org.freedesktop.RealtimeKit1"), QStringLiteral("MakeThreadHighPriority"));
  call << static_cast<quint64>(thread) << static_cast<qint32>(kSoundNice);
  QDBusConnection::systemBus().call(call, QDBus::NoBlock);
}

void RaiseSoundLibraryThreads() {
  // Kept between calls, so repeated scans ask only for threads that are new.
  static QList<pid_t> raised;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& entry : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const pid_t thread = entry.toInt();
    QFile name(tasks.filePath(entry + QStringLiteral("/comm")));
    // A thread that ended after the listing has no file to open and is skipped.
    if (raised.contains(thread) || !name.open(QIODevice::ReadOnly)) continue;
    // The kernel ends the name with a newline, hence the trim.
    if (name.readAll().trimmed() == "threaded-ml") {
      RaiseSoundPriority(thread);
      raised.append(thread);
    }
  }
}

}  // namespace porune
