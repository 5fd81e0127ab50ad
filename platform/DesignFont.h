#pragma once

#include <QFont>

class QWidget;

namespace platform {

// The windows were designed with font sizes in screen pixels (their screens
// drew 72 points to the inch) and a face as wide as Arial. Set in pixels, a
// text fits its control as designed at any dpi; Qt's high-DPI scaling still
// scales the whole window.
inline constexpr int kSystemFontPixels = 13;

QFont designFont(int pixels, bool bold = false, bool italic = false);

// The widget's font (and so its children's, unless they set their own).
void setDesignFont(QWidget& widget, int pixels, bool bold = false, bool italic = false);

} // namespace platform
