#pragma once

#include <QImage>
#include <QSize>

namespace platform {

// An image of `size` logical pixels, its pixels not set, holding as many
// device pixels as a screen of that device pixel ratio shows there, so that
// it is painted there one to one: sharp on HiDPI screens. At a ratio of 1 or
// less, a plain image of that size. Made to be painted over whole (its
// memory is mapped ahead), on any thread; a pixmap made from it takes its
// pixels as they are.
QImage screenImage(QSize size, double devicePixelRatio, QImage::Format format);

// Turns a picture with transparency into the premultiplied format a pixmap
// keeps it in, so that a pixmap made from it takes it as it is: on the
// thread that read it rather than on the one making the pixmap.
void premultiplyAsPixmapsKeep(QImage& image);

} // namespace platform
