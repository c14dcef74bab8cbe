// A bitmap selected into a memory device context of its own, both owned for the object's whole
// life: GDI draws on the bitmap and copies from it through Dc(). Moving it moves both.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace porune {

class BitmapDc {
 public:
  // Takes `bitmap`, deleting it with the object. Throws std::bad_alloc, deleting `bitmap`, when
  // `bitmap` is null (its creation failed) or no device context can be made.
  explicit BitmapDc(HBITMAP bitmap);

  HDC Dc() const { return dc_.get(); }

 private:
  // Puts back what the context held before the bitmap, deletes the context, then the bitmap.
  struct Release {
    HGDIOBJ previous;
    HBITMAP bitmap;
    void operator()(HDC dc) const;
  };

  std::unique_ptr<std::remove_pointer_t<HDC>, Release> dc_;
};

}  // namespace porune
