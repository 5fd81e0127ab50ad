#pragma once

class QWidget;

namespace platform {

// Deletes the selection of a text control (a line edit, a text edit or a
// plain-text edit), like Cut without the clipboard. Read-only controls and
// other widgets are left alone.
void ClearSelection(QWidget* focus);

} // namespace platform
