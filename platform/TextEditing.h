#pragma once

#include <functional>

class QWidget;

namespace platform {

// Deletes the selection of a text control (a line edit, a text edit or a
// plain-text edit), like Cut without the clipboard. Read-only controls and
// other widgets are left alone.
void clearSelection(QWidget* focus);

// A line edit, a text edit or a plain-text edit.
bool isTextControl(const QWidget* widget);

// What the editing commands can do with a text control; nothing for any
// other widget, or none. The clipboard is asked only about an editable
// control: on X11 asking means a round trip to the program that owns the
// clipboard, which may be slow to answer.
struct EditAbilities {
    bool undo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool clear = false;
    bool selectAll = false;
};
EditAbilities editAbilities(const QWidget* control, const std::function<bool()>& clipboardHasText);

} // namespace platform
