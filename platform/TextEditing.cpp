#include "platform/TextEditing.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {
namespace {

    template <class Edit>
    void removeSelectedText(Edit& edit)
    {
        if (edit.isReadOnly())
            return;
        QTextCursor cursor = edit.textCursor();
        cursor.removeSelectedText();
        edit.setTextCursor(cursor);
    }

} // namespace

void ClearSelection(QWidget* focus)
{
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        // Without a selection del() would delete the character after the cursor.
        if (!line->isReadOnly() && line->hasSelectedText())
            line->del();
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        removeSelectedText(*text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        removeSelectedText(*plain);
    }
}

} // namespace platform
