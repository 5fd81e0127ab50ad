#pragma once

#include <QRect>

namespace platform {

// A control of a designed window at its place: new QLabel(this) at { x, y, w, h },
// as the window's initialiser list builds it.
template <class Widget>
Widget* place(Widget* widget, QRect geometry)
{
    widget->setGeometry(geometry);
    return widget;
}

} // namespace platform
