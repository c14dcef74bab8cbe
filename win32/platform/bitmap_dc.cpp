#include "bitmap_dc.h"

#include <new>

namespace porune {
namespace {

// A new memory device context for `bitmap`; deletes `bitmap` and throws when there is none.
HDC ContextFor(HBITMAP bitmap) {
  HDC dc = bitmap != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
  if (dc == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    throw std::bad_alloc();
  }
  return dc;
}

}  // namespace

BitmapDc::BitmapDc(HBITMAP bitmap) : dc_(ContextFor(bitmap), Release{nullptr, bitmap}) {
  dc_.get_deleter().previous = SelectObject(dc_.get(), bitmap);
}

void BitmapDc::Release::operator()(HDC dc) const {
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

}  // namespace porune
