#pragma once

#include <QString>

// Which file a picture of the resources is drawn from, for the screens' device
// pixel ratio: sharp on HiDPI screens, the scene's geometry unchanged.
namespace Media {

struct PictureSource {
    QString fileName;
    // Given to the pixmap, so that it keeps the 1x picture's logical size.
    double devicePixelRatio = 1.0;

    bool operator==(const PictureSource&) const = default;
};

// The 1x file up to a ratio of 1; above it, the twice-as-fine twin named by
// Qt's convention ("Gun.png" gives "Gun@2x.png"), also at 1.25 or 1.5, where
// it is scaled down rather than the 1x file scaled up.
PictureSource pictureSourceFor(const QString& fileName, double screenRatio);

// The highest device pixel ratio among the screens (1 without any): a picture
// is kept once, for the finest screen.
double screenRatio();

} // namespace Media
