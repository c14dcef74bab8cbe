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
  if (picture_.size() != source.size() || picture_.format() != source.format()) {
    picture_ = QImage(source.size(), source.format());
    setAttribute(Qt::WA_OpaquePaintEvent, true);
  }
  if (picture_.devicePixelRatio() != source.devicePixelRatio())
    picture_.setDevicePixelRatio(source.devicePixelRatio());
  std::memcpy(picture_.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
  update();
}

void ImageControl::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  if (picture_.devicePixelRatio() == 1) {
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), picture_, area);
  } else {  // a picture of device size: placed whole, the painter's clip keeps to the area
    painter.drawImage(QPointF(0, 0), picture_);
  }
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
