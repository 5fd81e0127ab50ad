#pragma once

namespace platform {

// Whether a graphical session answers: the X server that DISPLAY names, or
// the Wayland compositor that WAYLAND_DISPLAY (or its default) names.
bool displayAnswers();

} // namespace platform
