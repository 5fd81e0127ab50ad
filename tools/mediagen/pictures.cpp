/*
 * Renders each picture in kPictures at its normal size and at twice that size under Qt's @2x name,
 * by running its drawing function through renderSupersampled and then save.
 */
#include "drawings.h"
#include "paint.h"

#include <QDir>
#include <QPainter>

namespace mediagen {
namespace {

struct Picture {
    const char *name; // without its extension
    const char *extension;
    int width;
    int height;
    // Factor passed to renderSupersampled: the canvas is this many times the output size.
    int supersampling;
    void (*draw)(QPainter &);
    const char *format;
    int quality;
};

const Picture kPictures[] = {
    {"Frelon_64x86", ".png", 64, 86, 8, drawHornet, "PNG", -1},
    {"Gun", ".png", 136, 48, 8, drawGun, "PNG", -1},
    {"Explosion_256x256", ".png", 256, 256, 2, drawExplosion, "PNG", -1},
    {"Ciel", ".jpg", 1280, 800, 1, drawSky, "JPG", 90},
    {"A Dog", ".jpg", 1000, 650, 2, drawDogScene, "JPG", 90},
    {"Icon128", ".jpg", 128, 128, 4, drawIcon, "JPG", 95},
};

// Qt's name for a picture `scale` times as fine: "Gun@2x.png".
QString fileName(const Picture &picture, int scale)
{
    const QString name = QString::fromUtf8(picture.name);
    const QString extension = QString::fromUtf8(picture.extension);
    // Example: "A Dog" at scale 1 gives "A Dog.jpg".
    return scale == 1 ? name + extension : QStringLiteral("%1@%2x%3").arg(name).arg(scale).arg(extension);
}

// Drawn again at the finer scale, so that the twin has real detail rather
// than enlarged pixels.
bool write(const QDir &dir, const Picture &picture, int scale)
{
    // The picture is captured by reference; draw runs only inside renderSupersampled below, while
    // the picture still exists.
    const DrawFn draw = [&picture, scale](QPainter &p) {
        p.scale(scale, scale);
        picture.draw(p);
    };
    const QImage image = renderSupersampled(picture.width * scale, picture.height * scale, picture.supersampling, draw);
    return save(image, dir.filePath(fileName(picture, scale)), picture.format, picture.quality);
}

} // namespace

bool writePictures(const QString &outDir)
{
    const QDir dir(outDir);
    bool ok = true;
    for (const Picture &picture : kPictures) {
        // write is called before && ok, so every file is attempted even after a failure.
        ok = write(dir, picture, 1) && ok;
        ok = write(dir, picture, 2) && ok;
    }
    return ok;
}

} // namespace mediagen
