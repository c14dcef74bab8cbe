#include "image_control.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <cstring>

namespace porune {

ImageControl::ImageControl(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent) {
  setGeometry(left, top, width, height);
}

void ImageControl::SetPicture(const QImage& picture) {
  picture_ = picture;
  setAttribute(Qt::WA_OpaquePaintEvent, !picture_.hasAlphaChannel());
  update();
}

void ImageControl::Present(const QImage& source) {
  if (picture_.isNull()) {
    picture_ = QImage(source.size(), source.format());
    setAttribute(Qt::WA_OpaquePaintEvent, true);
  }
  std::memcpy(picture_.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
  update();
}

void ImageControl::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area.topLeft(), picture_, area);
}

namespace {

int Pixel(qreal coordinate) {
  return static_cast<int>(std::floor(coordinate));
}

}  // namespace

void ImageControl::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->button(), event->modifiers(), Pixel(event->position().x()),
                 Pixel(event->position().y()));
}

// The second press of a double click is an ordinary press.
void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(event->button(), event->modifiers(), Pixel(event->position().x()),
               Pixel(event->position().y()));
}

}  // namespace porune
