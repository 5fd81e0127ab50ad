#pragma once

#include <QImage>
#include <QSize>

class QWidget;

namespace platform {

// Memory for pixels about to be written whole, mapped ahead in a few calls
// (in 2 MiB pages where the system has them) rather than a fault per page at
// the first write. No pixel changes; where the system cannot, the first
// writes map it as before.
// Buys about 15 ms of start-up where fresh memory is slow (virtual machines).

// An image of `size` device pixels in `format`, its pixels not set. A large
// one is mapped in 2 MiB pages where the system has them; it is given back
// when the last copy of the image (or a pixmap made from it) goes.
QImage mappedImage(QSize size, QImage::Format format);

// A shown window's backing store, sized now to the window, where its first
// paint would size it, and mapped ahead; on X11 (and Qt's offscreen
// platform) only.
void prefaultBackingStore(QWidget& window);

} // namespace platform
