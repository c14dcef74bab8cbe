// A control that shows one picture unscaled at its top-left corner (a picture with a device pixel
// ratio pixel for pixel on the device), and reports mouse presses
// and releases with the pointer position relative to that corner. Where no picture has been set
// yet, the window's face colour shows through.
#pragma once

#include <QImage>
#include <QWidget>

namespace porune {

// Copies `area` (within both pictures, which have the same format) from one picture to the other.
void CopyPixels(const QImage& from, QImage& to, const QRect& area);

class ImageControl : public QWidget {
  Q_OBJECT

 public:
  ImageControl(QWidget* parent, int left, int top, int width, int height);

  // The control's own picture; null until something is put there.
  QImage& Picture() { return picture_; }
  const QImage& Picture() const { return picture_; }

  // Shows a picture as it is (it is expected to have the control's size: in device pixels, with
  // the device pixel ratio set on it, where that ratio is not 1).
  void SetPicture(const QImage& picture);

  // Copies a picture into the control's picture, pixel for pixel, ratio included, and asks for a
  // repaint. The control's picture is made on the first call, and made again only when the size
  // or format of the pictures changes.
  void Present(const QImage& source);
  // Copies one rectangle (in device pixels) of a picture of the control's picture's size and
  // format into it, and asks for a repaint of that rectangle only.
  void PresentPart(const QImage& source, const QRect& part);

 signals:
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace porune
