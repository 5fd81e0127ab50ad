/*
 * Entry point that takes one output directory, creates it, then writes pictures, sounds and icons
 * there; exit code 2 means bad usage, and 1 means a directory or file failure.
 */
#include "mediagen.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // No display is needed: everything is painted into QImages.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: mediagen OUTPUT_DIR\n");
        return 2;
    }
    const QString outDir = args.at(1);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(outDir));
        return 1;
    }

    bool ok = mediagen::writePictures(outDir);
    // Each writer runs even if an earlier one failed.
    ok = mediagen::writeSounds(outDir) && ok;
    ok = mediagen::writeIcons(outDir) && ok;
    return ok ? 0 : 1;
}
