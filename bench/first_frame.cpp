// Starts a program and measures, from the moment it is started: the time until a screen pixel
// shows a given colour (or, with "changed", any colour other than the one it had); the CPU time
// the program then uses over an idle period; and its peak resident memory. Then ends it.
// Prints one line: "first_ms=<ms> idle_cpu_percent=<p> peak_kib=<k>".
// Usage: first_frame <x> <y> <r,g,b | changed> <idle seconds> <program> [arguments...]
#include <unistd.h>
#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdio>

namespace {

QColor PixelAt(QScreen* screen, int x, int y) {
  return screen->grabWindow(0, x, y, 1, 1).toImage().pixelColor(0, 0);
}

// utime + stime of a process in clock ticks.
long long CpuTicks(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = file.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  return fields.value(11).toLongLong() + fields.value(12).toLongLong();  // fields 14 and 15
}

long long PeakKib(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/status").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 6) {
    std::fprintf(stderr, "usage: first_frame x y r,g,b|changed idle-seconds program [args...]\n");
    return 2;
  }
  const int x = args[1].toInt();
  const int y = args[2].toInt();
  QScreen* screen = QGuiApplication::primaryScreen();
  const QColor before = PixelAt(screen, x, y);
  QColor wanted;
  const bool anyChange = args[3] == QStringLiteral("changed");
  if (!anyChange) {
    const QStringList rgb = args[3].split(',');
    wanted = QColor(rgb.value(0).toInt(), rgb.value(1).toInt(), rgb.value(2).toInt());
  }
  const int idleSeconds = args[4].toInt();

  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  program.start(args[5], args.mid(6));
  if (!program.waitForStarted(5000)) return 1;
  qint64 firstMs = -1;
  while (clock.elapsed() < 10000) {
    const QColor now = PixelAt(screen, x, y);
    if (anyChange ? now != before : now == wanted) {
      firstMs = clock.elapsed();
      break;
    }
    QThread::usleep(500);
  }
  QThread::sleep(2);  // let start-up settle before measuring idle use
  const long long ticksBefore = CpuTicks(program.processId());
  QThread::sleep(static_cast<unsigned long>(idleSeconds));
  const long long ticksAfter = CpuTicks(program.processId());
  const double cpuPercent = 100.0 * static_cast<double>(ticksAfter - ticksBefore) /
                            static_cast<double>(sysconf(_SC_CLK_TCK)) / idleSeconds;
  const long long peak = PeakKib(program.processId());
  program.terminate();
  program.waitForFinished(3000);
  std::printf("first_ms=%lld idle_cpu_percent=%.2f peak_kib=%lld\n",
              static_cast<long long>(firstMs), cpuPercent, peak);
  return firstMs < 0 ? 1 : 0;
}
