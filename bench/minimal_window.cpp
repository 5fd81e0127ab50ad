// The start-up benchmark's baseline: the least a Qt Widgets program does to
// show a window, linked with Qt Widgets alone.
#include "FirstPaint.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QWidget* window = nullptr;
    bench::FirstPaint<QApplication> app(argc, argv, [&] { return window; });
    bench::mark("application");
    QWidget widget;
    window = &widget;
    // As large as the game's window: filling the pixels is no cost of the game's.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        widget.setGeometry(screen->availableGeometry());
    widget.show();
    return app.exec();
}
