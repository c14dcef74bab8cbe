// The yardstick for the game's start-up and idle cost: a bare Qt window of the game's client
// size, centred on the screen. With --timer it runs a 30 ms timer that does nothing, as the
// game's tick does while nothing changes; with --careless it presents a 648 x 376 picture every
// 30 ms without checking whether anything changed.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

class Careless : public QWidget {
 public:
  explicit Careless(QWidget* parent) : QWidget(parent), picture_(648, 376, QImage::Format_RGB32) {
    setGeometry(32, 32, 648, 376);
    picture_.fill(QColor(0, 80, 0));
    connect(&timer_, &QTimer::timeout, this, [this] { update(); });
    timer_.start(30);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
  QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(712, 440);
  if (app.arguments().contains(QStringLiteral("--careless"))) new Careless(&window);
  QTimer idle;
  if (app.arguments().contains(QStringLiteral("--timer"))) {
    QObject::connect(&idle, &QTimer::timeout, &window, [] {});
    idle.start(30);
  }
  QRect area(QPoint(0, 0), window.size());
  area.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
  window.move(area.topLeft());
  window.show();
  return QApplication::exec();
}
