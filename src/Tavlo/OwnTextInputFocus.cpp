/*
 * Records the focused editable text input of the active window and later hands the focus back to
 * it. remember() must come first; it replaces what was stored, and restore() works from that
 * record. Both kinds of input are kept in textView_, with line edits in field_ as well, and the
 * checks for a still-focused input go through textView(). The pointers are weak, so an input
 * destroyed in between makes restore() return false.
 */
#include "Tavlo/OwnTextInputFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace tavlo {
namespace {

// A null widget gives false, since qobject_cast passes null through; callers hand over
// focusWidget() unchecked.
bool isTextInput(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

bool isEditable(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly() && line->isEnabled();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly() && rich->isEnabled();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly() && plain->isEnabled();
    return false;
}

OwnTextInputFocus::TextRange selectedRange(const QWidget* input)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(input)) {
        // Without a selection QLineEdit reports a start of -1, so the cursor position with length
        // 0 is used instead.
        if (line->hasSelectedText())
            return {line->selectionStart(), line->selectionLength()};
        return {line->cursorPosition(), 0};
    }
    QTextCursor cursor;
    if (const auto* rich = qobject_cast<const QTextEdit*>(input))
        cursor = rich->textCursor();
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(input))
        cursor = plain->textCursor();
    // Start never exceeds end, whichever way the user selected: anchor 9 and cursor 4 give
    // location 4, length 5. The direction is not kept.
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

// Panels float above the application's windows and are never the place a clip is pasted into.
bool isPanel(const QWidget& window)
{
    return window.windowType() == Qt::Tool;
}

} // namespace

bool OwnTextInputFocus::remember()
{
    // Cleared before the checks, so a call that returns false leaves nothing for restore() to act
    // on.
    window_.clear();
    field_.clear();
    textView_.clear();
    selection.reset();
    QWidget* key = QApplication::activeWindow();
    if (QGuiApplication::applicationState() != Qt::ApplicationActive || !key)
        return false;
    if (isPanel(*key) || !key->isVisible())
        return false;
    QWidget* focused = key->focusWidget();
    if (!isTextInput(focused) || !isEditable(focused))
        return false;
    window_ = key;
    textView_ = focused;
    // Null for the two text views; restore() tells the kinds apart by this.
    field_ = qobject_cast<QLineEdit*>(focused);
    selection = selectedRange(focused);
    return true;
}

bool OwnTextInputFocus::restore()
{
    if (!window_ || !window_->isVisible())
        return false;
    window_->raise();
    window_->activateWindow();
    // The window still has the remembered input as its focus widget, so its selection is left as
    // it is.
    if (QWidget* current = textView(*window_))
        return isEditable(current);
    if (field_) {
        field_->setFocus(Qt::OtherFocusReason);
        // Asked again because setFocus() can be refused, for example by a disabled field.
        if (textView(*window_) != field_)
            return false;
        // The text may have become shorter meanwhile: location 4 with length 5 needs at least 9
        // characters. Otherwise the focus still returns, without the selection.
        if (selection && selection->location + selection->length <= field_->text().size())
            field_->setSelection(selection->location, selection->length);
        return true;
    }
    // A view that was moved to another window is left alone. Its own text cursor keeps the
    // selection, so the focus is all it needs.
    if (textView_ && textView_->window() == window_) {
        textView_->setFocus(Qt::OtherFocusReason);
        return window_->focusWidget() == textView_;
    }
    return false;
}

QWidget* OwnTextInputFocus::textView(QWidget& window) const
{
    QWidget* focused = window.focusWidget();
    if (!isTextInput(focused))
        return nullptr;
    // Tested before textView_, which is set for a line edit too.
    if (field_)
        return focused == field_ ? focused : nullptr;
    if (textView_)
        return focused == textView_ ? focused : nullptr;
    return nullptr;
}

} // namespace tavlo
