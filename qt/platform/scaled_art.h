// The board's built-in pictures for a screen's device pixel ratio, by the rule of frontend/art.h:
// a ratio of a drawn scale (1, 2, 3, 4) gets that drawing as it is; any other ratio gets the next
// larger drawing shrunk once, smoothly, to the device size (each picture of a strip on its own,
// so that no picture bleeds into the next), never a smaller one enlarged up to ratio 4.
// The pictures carry the ratio, so a painter places them at their size in logical pixels.
#pragma once

#include <QImage>
#include <QSize>

namespace porune {

// `logical` pixels at `ratio`, rounded to whole device pixels. Exact for ratios 1 and 2.
int DevicePixels(int logical, qreal ratio);
QSize DevicePixels(QSize logical, qreal ratio);

// The scale of the drawing that the art for `ratio` is made from (ArtScaleForDpi).
int ArtScaleForRatio(qreal ratio);

// The built-in strip `name` (":/assets/<name>.png", "@2x" for the 2x art and so on) of `count` pictures of
// `picture` logical pixels side by side, for `ratio`: each picture DevicePixels(picture, ratio)
// device pixels. Throws std::runtime_error when the resource is missing.
QImage ArtForRatio(const char* name, QSize picture, int count, qreal ratio);

}  // namespace porune
