// A child window that shows one picture unscaled at its top-left corner and reports mouse presses
// and releases with the pointer's position relative to that corner. Until a picture is set, the
// window's face colour shows.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "picture.h"

namespace porune {

enum class MouseButton { Left, Right, Middle };

// Modifier keys held during a press, and the mark of a double click's second press.
enum ShiftState : unsigned { ssShift = 1, ssCtrl = 2, ssAlt = 4, ssDouble = 8 };

class ImageControl {
 public:
  ImageControl(HWND parent, int left, int top, int width, int height, bool visible = true);
  ~ImageControl();
  ImageControl(const ImageControl&) = delete;
  ImageControl& operator=(const ImageControl&) = delete;

  HWND Handle() const { return hwnd_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Moves the control to this place in its parent's client area. A new size drops the picture,
  // which is made again at the new size or set anew.
  void SetBounds(int left, int top, int width, int height);

  // The control's picture; null until one is set or made.
  Picture* GetPicture() const { return picture_.get(); }
  // Shows a picture as it is; pictures may be shared between controls.
  void SetPicture(std::shared_ptr<Picture> picture);
  // The control's picture, made at the control's size on the first call.
  Picture& EnsurePicture();
  // The same picture, for another control to show as it is (see SetPicture).
  std::shared_ptr<Picture> SharedPicture() {
    EnsurePicture();
    return picture_;
  }
  // Copies one rectangle of the picture, drawn on since it last showed, straight onto the screen
  // through the window's own device context, with no repaint to wait for and nothing copied
  // before. Where the window does not show, nothing is drawn; its paint shows the picture.
  void PaintPart(const RECT& part);

  std::function<void(MouseButton, unsigned shift, int x, int y)> OnMouseDown;
  std::function<void(MouseButton, unsigned shift, int x, int y)> OnMouseUp;

  // The window's messages.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint();

  HWND hwnd_ = nullptr;
  HDC screen_ = nullptr;  // the window's own device context, for its whole life
  int width_;
  int height_;
  std::shared_ptr<Picture> picture_;
};

}  // namespace porune
