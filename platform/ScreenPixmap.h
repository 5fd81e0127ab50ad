#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace platform {

// An empty picture of `size` logical pixels holding as many device pixels as
// a screen of that device pixel ratio shows there, so that it is painted
// there one to one: sharp on HiDPI screens. At a ratio of 1 or less, a plain
// picture of that size.
QPixmap screenPixmap(QSize size, double devicePixelRatio);

// The same as an image of that format, which other threads may paint.
QImage screenImage(QSize size, double devicePixelRatio, QImage::Format format);

} // namespace platform
