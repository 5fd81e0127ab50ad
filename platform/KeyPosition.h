#pragma once

#include <QString>

class QKeyEvent;

namespace platform {

// The key's text, or, when its text is none of the letters asked for (a
// Russian or Greek layout), the letter a US layout has at the key's place.
// The place is the key's scan code as X11 and Wayland give it (an evdev code
// plus 8), whatever the layout. Empty when neither matches.
QString letterOrPlace(const QKeyEvent& event, QStringView letters);

} // namespace platform
