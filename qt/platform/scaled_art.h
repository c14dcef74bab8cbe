// The board's built-in pictures for a screen's device pixel ratio, made by the rule every edition
// shares (ArtForDpi) at the ratio's density. The pictures carry the ratio, so a painter places them
// at their size in logical pixels.
#pragma once

#include <QImage>
#include <QSize>

namespace porune {

// The density, in dots per inch, of device pixel ratio `ratio`: 96 at ratio 1, 192 at ratio 2.
int DpiForRatio(qreal ratio);

// The scale of the drawing that the art for `ratio` is made from: the drawing at that density, or
// the next larger one the edition carries (up to 4x), never a smaller one (ArtScaleForDpi).
int ArtScaleForRatio(qreal ratio);

// The built-in strip `name` (":/assets/<name>.png", "@2x" for the 2x art and so on) of `count`
// pictures of `picture` logical pixels side by side, for `ratio`: each picture ScaleForDpi(picture,
// DpiForRatio(ratio)) device pixels. Throws std::runtime_error when the resource is missing.
QImage ArtForRatio(const char* name, QSize picture, int count, qreal ratio);

}  // namespace porune
