#pragma once

#include <QImage>
#include <QSize>

class QWidget;

namespace platform {

// Memory for pixels about to be written whole. Fresh memory is mapped a page
// at a time as it is first written, and where that is dear (a virtual
// machine: 11 ms for a window-sized picture, against 0.2 ms to write it once
// mapped) these map it ahead in a few calls instead; no pixel changes. Where
// the system cannot, the first writes map it as before.

// An image of `size` device pixels in `format`, its pixels not set. A large
// one is mapped in 2 MiB pages where the system has them; it is given back
// when the last copy of the image (or a pixmap made from it) goes.
QImage mappedImage(QSize size, QImage::Format format);

// A shown window's backing store, sized now to the window, where its first
// paint would size it, and mapped ahead; on X11 (and Qt's offscreen
// platform) only.
void prefaultBackingStore(QWidget& window);

} // namespace platform
