#include "about/LabelFit.h"

#include <QLabel>

#include <algorithm>

namespace {
// Room kept between a grown label and its window's edges.
constexpr int kEdgeMargin = 8;
constexpr int kSmallestPixelSize = 10;

int textWidth(const QLabel& label)
{
    // The contents margins, indent and frame are what the label keeps around
    // its text.
    return label.fontMetrics().horizontalAdvance(label.text()) + label.width() - label.contentsRect().width()
        + 2 * std::max(0, label.margin());
}
} // namespace

namespace about {

void fitLabel(QLabel& label, int designLeft, int designWidth, int designPixelSize)
{
    QFont font = label.font();
    font.setPixelSize(designPixelSize);
    label.setFont(font);
    label.setGeometry(designLeft, label.y(), designWidth, label.height());

    const int parentWidth = label.parentWidget() ? label.parentWidget()->width() : designWidth;
    const int centre = designLeft + designWidth / 2;
    const int widest = std::max(designWidth, 2 * std::min(centre - kEdgeMargin, parentWidth - kEdgeMargin - centre));
    const int wanted = std::clamp(textWidth(label), designWidth, widest);
    if (wanted > designWidth)
        label.setGeometry(centre - wanted / 2, label.y(), wanted, label.height());

    while (!labelFits(label) && font.pixelSize() > kSmallestPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        label.setFont(font);
    }
}

bool labelFits(const QLabel& label)
{
    return textWidth(label) <= label.width();
}

} // namespace about
