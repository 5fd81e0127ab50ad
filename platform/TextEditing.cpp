/*
 * Gives the editing commands one view of three Qt text controls. textState reads a QLineEdit
 * directly, and a QTextEdit or QPlainTextEdit through its document, into a TextState.
 * editAbilities turns that state into the commands that apply. clearSelection deletes the
 * selection in any of the three and leaves read-only controls untouched.
 */
#include "platform/TextEditing.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace platform {
namespace {

    template <class Edit>
    void removeSelectedText(Edit& edit)
    {
        if (edit.isReadOnly())
            return;
        // textCursor() returns a copy, so the removal is done on it and the copy is set back as
        // the edit's cursor.
        QTextCursor cursor = edit.textCursor();
        cursor.removeSelectedText();
        edit.setTextCursor(cursor);
    }

    struct TextState {
        bool editable = false;
        bool canUndo = false;
        bool hasSelection = false;
        bool hasText = false;
    };

    template <class Edit>
    TextState documentState(const Edit& edit)
    {
        const bool editable = !edit.isReadOnly();
        // Undo counts only for an editable control, but selection and text are read for read-only
        // ones too, so copy and select all still apply there.
        return { editable, editable && edit.document()->isUndoAvailable(), edit.textCursor().hasSelection(),
            !edit.document()->isEmpty() };
    }

    std::optional<TextState> textState(const QWidget* widget)
    {
        if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
            const bool editable = !line->isReadOnly();
            return TextState { editable, editable && line->isUndoAvailable(), line->hasSelectedText(), !line->text().isEmpty() };
        }
        if (const auto* text = qobject_cast<const QTextEdit*>(widget))
            return documentState(*text);
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            return documentState(*plain);
        // Any other widget, or null, gives nothing, which isTextControl and editAbilities both
        // rely on.
        return std::nullopt;
    }

} // namespace

void clearSelection(QWidget* focus)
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

bool isTextControl(const QWidget* widget)
{
    return textState(widget).has_value();
}

EditAbilities editAbilities(const QWidget* control, const std::function<bool()>& clipboardHasText)
{
    const std::optional<TextState> state = textState(control);
    // For a widget that is not a text control, every ability stays false.
    if (!state)
        return {};
    EditAbilities can;
    can.undo = state->canUndo;
    // Cut and clear need an editable control with a selection; copy needs only the selection.
    can.cut = state->hasSelection && state->editable;
    can.clear = can.cut;
    can.copy = state->hasSelection;
    // The editable test comes first, so && never calls clipboardHasText for a read-only control.
    can.paste = state->editable && clipboardHasText();
    can.selectAll = state->hasText;
    return can;
}

} // namespace platform
