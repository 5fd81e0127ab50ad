#pragma once

class QLabel;

namespace about {

// Makes a one-line label's text fit its width: the label first grows about
// its centre, up to the room its parent leaves beside it, then its font
// shrinks, never below a readable size.
void fitLabel(QLabel& label, int designLeft, int designWidth, int designPixelSize);

// Whether the label shows its whole text on one line.
bool labelFits(const QLabel& label);

} // namespace about
