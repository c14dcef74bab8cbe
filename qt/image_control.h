// A control that shows one picture unscaled at its top-left corner (a picture with a device pixel
// ratio pixel for pixel on the device), and reports mouse presses
// and releases with the pointer position relative to that corner. Where no picture has been set
// yet, the window's face colour shows through.
#pragma once

#include <QImage>
#include <QRegion>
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
  // What the control shows: the picture it presents (see Present) or else its own.
  const QImage& Shown() const { return source_ != nullptr ? *source_ : picture_; }

  // Shows a picture as it is (it is expected to have the control's size: in device pixels, with
  // the device pixel ratio set on it, where that ratio is not 1).
  void SetPicture(const QImage& picture);

  // Shows `source` (a picture of the control's size, ratio included, that outlives the control
  // or is presented again after it changes), and asks for a repaint. The control paints straight
  // from it: the window system's copy to the screen is the only copy, so what a tick drew into
  // its hidden picture costs no second copy of its own.
  void Present(const QImage& source);
  // The same, asking for a repaint of only the rectangles (in device pixels) of `parts`: all that
  // changed since it was last presented. One request for them all costs the window system less
  // than one for each.
  void PresentParts(const QImage& source, const QRegion& parts);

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
  const QImage* source_ = nullptr;  // the picture presented, painted from where it lies
};

}  // namespace porune
