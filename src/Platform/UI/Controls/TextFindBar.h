// The find bar of a hosted plain-text editor (Qt has none): a find field, the match count,
// previous, next and Done; in replace mode a second row with the replacement field, Replace and
// Replace All. For the layer's Qt code only.
//
// Searching is literal and ignores case. Typing in the find field searches again from where the
// search started, selects the first match from there (wrapping past the end) and marks every match;
// Enter steps to the next match, Shift+Enter to the previous, Esc and Done close the bar and give
// the editor its focus back. Edits of the document while the bar is open mark the matches again.
// Replace replaces the selected match and steps on; Replace All replaces every match as one undo
// step.
#pragma once

#include "Platform/UI/Controls/TextFindBarTexts.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class QPlainTextEdit;
class QTextCursor;

namespace tavlo::ui {

class TextFindBar final : public QWidget {
public:
    TextFindBar(QPlainTextEdit& editor, QWidget* parent);

    void setTexts(const TextFindBarTexts& texts);
    // Shows the bar, with the replacement row or without, and focuses the find field.
    void showFind(bool withReplace);
    void close();
    // Select the next or previous match, wrapping; false (nothing moves) without a search text.
    bool findNext();
    bool findPrevious();
    void replace();
    void replaceAll();

    QString searchText() const;
    int matchCount() const { return matchCount_; }
    bool isReplacing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchFromAnchor();
    bool select(const QTextCursor& match);
    QTextCursor findFrom(int position, bool backward) const;
    void markMatches();
    void showCount(int current);

    QPlainTextEdit& editor_;
    TextFindBarTexts texts_;
    QLineEdit* findField_;
    QLabel* count_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* done_;
    QWidget* replaceRow_;
    QLineEdit* replaceField_;
    QToolButton* replaceOne_;
    QToolButton* replaceEvery_;
    int current_ = 0;
    int anchor_ = 0;
    int matchCount_ = 0;
};

} // namespace tavlo::ui
