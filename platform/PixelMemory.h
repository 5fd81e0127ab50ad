#pragma once

#include <QImage>
#include <QSize>

class QWidget;

namespace platform {

// Memory for pixels about to be written whole. Fresh memory is mapped a page
// at a time as it is first written, a fault each; these map it ahead in a few
// calls instead, in 2 MiB pages where the system has them. On a virtual
// machine a small page still costs at its first write, mapped ahead or not;
// only the large pages spare that (a window-sized picture: 11 ms written
// fresh, 0.2 ms in large pages). No pixel changes. Where the system cannot,
// the first writes map it as before.

// An image of `size` device pixels in `format`, its pixels not set. A large
// one is mapped in 2 MiB pages where the system has them; it is given back
// when the last copy of the image (or a pixmap made from it) goes.
QImage mappedImage(QSize size, QImage::Format format);

// A shown window's backing store, sized now to the window, where its first
// paint would size it, and mapped ahead; on X11 (and Qt's offscreen
// platform) only.
void prefaultBackingStore(QWidget& window);

} // namespace platform
