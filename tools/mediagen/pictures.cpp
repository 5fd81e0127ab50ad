#include "drawings.h"
#include "paint.h"

#include <QDir>

namespace mediagen {

bool writePictures(const QString &outDir)
{
    const QDir dir(outDir);
    bool ok = true;
    ok = save(renderSupersampled(64, 86, 8, drawHornet), dir.filePath("Frelon_64x86.png"), "PNG") && ok;
    ok = save(renderSupersampled(136, 48, 8, drawGun), dir.filePath("Gun.png"), "PNG") && ok;
    ok = save(renderSupersampled(256, 256, 2, drawExplosion), dir.filePath("Explosion_256x256.png"), "PNG") && ok;
    ok = save(renderSupersampled(1280, 800, 1, drawSky), dir.filePath("Ciel.jpg"), "JPG", 90) && ok;
    ok = save(renderSupersampled(1000, 650, 2, drawDogScene), dir.filePath("A Dog.jpg"), "JPG", 90) && ok;
    ok = save(renderSupersampled(128, 128, 4, drawIcon), dir.filePath("Icon128.jpg"), "JPG", 95) && ok;
    return ok;
}

} // namespace mediagen
