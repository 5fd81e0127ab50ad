/*
 * Styles a label as a link when it is made, and turns a left press into the pressed signal;
 * presses with any other button go to QLabel's own handling.
 */
#include "about/LinkLabel.h"

#include <QMouseEvent>

namespace {
constexpr QColor kLinkColour { 0x00, 0x00, 0xFF };
} // namespace

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, kLinkColour);
    setPalette(palette);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    // Qt puts the arrow back when the mouse leaves.
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Once accepted, the press does not go on to the parent widget.
    event->accept();
    Q_EMIT pressed();
}
