#pragma once

#include <QRect>

#include <cstdint>

class QWidget;

// What start-up keeps free above the main window.
inline constexpr std::int32_t kWindowBarHeight = 20;

namespace shell {

// The main window's place: the screen's available area (without the menu bar
// and the dock) less a window bar of the given height at its top.
QRect mainWindowRect(const QRect& available, int windowBarHeight);

// mainWindowRect for that window on this windowing system. Where the
// compositor places the windows and Qt draws their frames inside what they
// ask for (Wayland), the whole window fits the area, wherever it is put.
QRect mainWindowRectFor(const QWidget& window, const QRect& available, int windowBarHeight);

// Whether mainWindowRectFor needs the window shown first: on Wayland the
// frame it takes off is known only then.
bool placementNeedsShownWindow();

// The part of a picture that fills a window without distortion: the middle of
// the picture, cut to the window's proportions.
QRect cropToFill(QSize picture, QSize window);

} // namespace shell
