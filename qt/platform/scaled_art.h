// The board's built-in pictures for a screen's device pixel ratio, made by the rule every edition
// shares (ArtForDpi) at the ratio's density. The pictures carry the ratio, so a painter places them
// at their size in logical pixels.
#pragma once

#include <QImage>
#include <QSize>

namespace porune {

// The density, in dots per inch, of device pixel ratio `ratio`: 96 at ratio 1, 192 at ratio 2.
int DpiForRatio(qreal ratio);

// The built-in strip `name` (":/assets/<name>.png", "@2x" for the 2x art) of `count` pictures of
// `picture` logical pixels side by side, for `ratio`: each picture ScaleForDpi(picture,
// DpiForRatio(ratio)) device pixels. Throws std::runtime_error when the resource is missing.
QImage ArtForRatio(const char* name, QSize picture, int count, qreal ratio);

}  // namespace porune
