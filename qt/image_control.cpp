/*
 * Paints either a picture the control holds or one it merely points to, and turns mouse events
 * into signals with whole-pixel positions. SetPicture and Present switch between the two sources
 * and repaint everything, while PresentParts limits the repaint once the same source is showing.
 * The pixels are read only when Qt delivers the paint event, so a presented image must still exist
 * then.
 */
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
  source_ = nullptr;
  // An opaque picture lets Qt skip erasing the background first; one with alpha needs that erased
  // background beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent, !picture_.hasAlphaChannel());
  update();
}

void ImageControl::Present(const QImage& source) {
  source_ = &source;
  setAttribute(Qt::WA_OpaquePaintEvent, !source.hasAlphaChannel());
  update();
}

void CopyPixels(const QImage& from, QImage& to, const QRect& area) {
  const int depth = from.depth() / 8;
  const auto rowBytes = static_cast<std::size_t>(area.width()) * depth;
  // Row strides are taken separately because the two pictures may differ in width.
  const qsizetype fromStride = from.bytesPerLine();
  const qsizetype toStride = to.bytesPerLine();
  const uchar* source = from.constBits() + area.top() * fromStride + area.left() * depth;
  uchar* target = to.bits() + area.top() * toStride + area.left() * depth;
  for (int y = 0; y < area.height(); ++y)
    std::memcpy(target + y * toStride, source + y * fromStride, rowBytes);
}

void ImageControl::PresentParts(const QImage& source, const QRegion& parts) {
  // With another source on show, pixels outside the parts may differ too, so everything is
  // repainted.
  if (source_ != &source) {
    Present(source);
    return;
  }
  // The widget's own pixels: each device rectangle over the ratio, rounded outwards.
  const qreal ratio = source.devicePixelRatio();
  if (ratio == 1) {
    update(parts);
    return;
  }
  QRegion widget;
  for (const QRect& area : parts) {
    const int left = static_cast<int>(std::floor(area.left() / ratio));
    const int top = static_cast<int>(std::floor(area.top() / ratio));
    // QRect's right() is the last column inside, hence the 1. At ratio 1.5, device columns 10 to
    // 19 give left 6 and right 14, so partly covered pixels are included.
    const int right = static_cast<int>(std::ceil((area.right() + 1) / ratio));
    const int bottom = static_cast<int>(std::ceil((area.bottom() + 1) / ratio));
    widget += QRect(left, top, right - left, bottom - top);
  }
  update(widget);
}

void ImageControl::paintEvent(QPaintEvent* event) {
  const QImage& shown = Shown();
  if (shown.isNull()) return;
  QPainter painter(this);
  if (shown.devicePixelRatio() == 1) {
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), shown, area);
  } else {  // a picture of device size: placed whole, the painter's clip keeps to the area
    painter.drawImage(QPointF(0, 0), shown);
  }
}

namespace {

int Pixel(qreal coordinate) {
  // Rounds down below zero too: -0.5 becomes -1, outside the control, where a plain cast would
  // give 0.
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
