// The start-up benchmark's baseline: the least a Qt Widgets program does to
// show a window, linked with Qt Widgets alone. Given --rect X Y W H it takes
// that place and size (the game's window, which the benchmark measured);
// without it, the screen's available area.
#include "FirstPaint.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QRect place;
    if (argc == 6 && std::strcmp(argv[1], "--rect") == 0)
        place = QRect(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    int qtArgc = 1;
    QWidget* window = nullptr;
    bench::FirstPaint<QApplication> app(qtArgc, argv, [&] { return window; });
    bench::mark("application");
    QWidget widget;
    window = &widget;
    // As large as the game's window: filling the pixels is no cost of the game's.
    if (place.isEmpty()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            place = screen->availableGeometry();
    }
    widget.setGeometry(place);
    widget.show();
    return app.exec();
}
