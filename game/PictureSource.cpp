/*
 * Picks the file and device pixel ratio a picture is loaded at from a screen ratio, and reads that
 * ratio from the running GUI application, falling back to 1 without one.
 */
#include "game/PictureSource.h"

#include <QGuiApplication>

namespace Media {
namespace {
    constexpr double kTwinRatio = 2.0;
}

PictureSource pictureSourceFor(const QString& fileName, double screenRatio)
{
    // Written as a negated comparison, so a NaN ratio also falls to the 1x file.
    if (!(screenRatio > 1.0))
        return { fileName, 1.0 };
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    return { stem + QStringLiteral("@2x") + extension, kTwinRatio };
}

double screenRatio()
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? app->devicePixelRatio() : 1.0;
}

} // namespace Media
