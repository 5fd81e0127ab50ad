#include "platform/DesignFont.h"

#include <QWidget>

namespace platform {

QFont designFont(int pixels, bool bold, bool italic)
{
    // Font configuration maps Arial to a face of the same widths (Liberation
    // Sans); without one, to the desktop's sans-serif.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setDesignFont(QWidget& widget, int pixels, bool bold, bool italic)
{
    widget.setFont(designFont(pixels, bold, italic));
}

} // namespace platform
