/*
 * Adds find and replace to a plain text editor, using the editor's own selection as the current
 * match. Typing searches from an anchor taken when the bar opens, while the next and previous
 * steps go on from the selection and wrap round at the document's ends. Replacing acts on the
 * selection if it matches, then steps on. Marks and count are rebuilt by a scan of the whole
 * document after a search, a selected match or, while the bar shows, an edit.
 */
#include "Platform/UI/TextFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavlo::ui {
namespace {

QToolButton* button(const QString& title, const QString& name, QWidget& parent)
{
    auto* made = new QToolButton(&parent);
    made->setText(title);
    made->setObjectName(name);
    made->setAutoRaise(true);
    // Focus by Tab only: a click on a button leaves the keyboard focus where it was, so typing can
    // go on in the field.
    made->setFocusPolicy(Qt::TabFocus);
    return made;
}

QLineEdit* field(const QString& placeholder, const QString& name, QWidget& parent)
{
    auto* made = new QLineEdit(&parent);
    made->setPlaceholderText(placeholder);
    made->setAccessibleName(placeholder);
    made->setObjectName(name);
    made->setClearButtonEnabled(true);
    return made;
}

} // namespace

// The bar keeps a reference to the editor, which must outlive it. The widgets made here belong to
// the bar through their parents.
TextFindBar::TextFindBar(QPlainTextEdit& editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName("findBar");
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 4, 0, 0);
    rows->setSpacing(4);

    auto* findRow = new QHBoxLayout;
    findField_ = field("Find", "findBar.find", *this);
    count_ = new QLabel(this);
    count_->setObjectName("findBar.count");
    auto* previous = button("‹", "findBar.previous", *this);
    previous->setToolTip("Previous");
    previous->setAccessibleName("Previous");
    auto* next = button("›", "findBar.next", *this);
    next->setToolTip("Next");
    next->setAccessibleName("Next");
    auto* done = button("Done", "findBar.done", *this);
    findRow->addWidget(findField_, 1);
    findRow->addWidget(count_);
    findRow->addWidget(previous);
    findRow->addWidget(next);
    findRow->addWidget(done);
    rows->addLayout(findRow);

    replaceRow_ = new QWidget(this);
    auto* replaceRow = new QHBoxLayout(replaceRow_);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    // The replace controls are children of replaceRow_, so showing or hiding that one widget
    // switches them together.
    replaceField_ = field("Replace", "findBar.replace", *replaceRow_);
    auto* replaceOne = button("Replace", "findBar.replaceOne", *replaceRow_);
    auto* replaceEvery = button("Replace All", "findBar.replaceAll", *replaceRow_);
    replaceRow->addWidget(replaceField_, 1);
    replaceRow->addWidget(replaceOne);
    replaceRow->addWidget(replaceEvery);
    rows->addWidget(replaceRow_);

    connect(findField_, &QLineEdit::textEdited, this, [this] { searchFromAnchor(); });
    connect(previous, &QToolButton::clicked, this, [this] { findPrevious(); });
    connect(next, &QToolButton::clicked, this, [this] { findNext(); });
    connect(done, &QToolButton::clicked, this, [this] { close(); });
    connect(replaceOne, &QToolButton::clicked, this, [this] { replace(); });
    connect(replaceEvery, &QToolButton::clicked, this, [this] { replaceAll(); });
    // A hidden bar skips the scan; showFind makes up for it when the bar opens again.
    connect(editor_.document(), &QTextDocument::contentsChanged, this, [this] {
        if (isVisible())
            markMatches();
    });
    findField_->installEventFilter(this);
    replaceField_->installEventFilter(this);
    // An explicit hide keeps the bar from appearing along with its parent; it takes showFind to
    // bring it up.
    hide();
}

// The anchor is the selection's start, so a selected word that matches the typed text is itself
// the first hit. The previous search text stays in the field, selected, so typing replaces it.
void TextFindBar::showFind(bool withReplace)
{
    anchor_ = editor_.textCursor().selectionStart();
    replaceRow_->setVisible(withReplace);
    show();
    findField_->setFocus(Qt::ShortcutFocusReason);
    findField_->selectAll();
    markMatches();
}

// Only the marks go: the editor's selection stays on the last match found.
void TextFindBar::close()
{
    hide();
    editor_.setExtraSelections({});
    editor_.setFocus(Qt::OtherFocusReason);
}

QString TextFindBar::searchText() const { return findField_->text(); }

bool TextFindBar::isReplacing() const { return isVisible() && replaceRow_->isVisible(); }

// The result tells whether there was a text to search for, not whether it was found. Starting at
// the selection's end steps past the current match; findPrevious starts at its beginning for the
// same reason.
bool TextFindBar::findNext()
{
    if (searchText().isEmpty())
        return false;
    select(findFrom(editor_.textCursor().selectionEnd(), false));
    return true;
}

bool TextFindBar::findPrevious()
{
    if (searchText().isEmpty())
        return false;
    select(findFrom(editor_.textCursor().selectionStart(), true));
    return true;
}

void TextFindBar::replace()
{
    QTextCursor selected = editor_.textCursor();
    // Case is ignored as in the searches, which pass no case-sensitive flag. If the selection is
    // no match, nothing is replaced and the call just moves to the next match, so a first press
    // may only select.
    if (!searchText().isEmpty() && selected.hasSelection() && selected.selectedText().compare(searchText(), Qt::CaseInsensitive) == 0) {
        selected.insertText(replaceField_->text());
        // textCursor() returned a copy; setting it back puts the editor's cursor after the
        // inserted text, where findNext goes on.
        editor_.setTextCursor(selected);
    }
    findNext();
}

void TextFindBar::replaceAll()
{
    if (searchText().isEmpty())
        return;
    QTextDocument& document = *editor_.document();
    QTextCursor edit(&document);
    // The edit block makes all the replacements a single undo step.
    edit.beginEditBlock();
    // One pass from the document's start, without wrapping. Replacing "a" by "aa" in "aba" gives
    // "aaba", goes on from position 2, finds the last "a" at 3 and ends with "aabaa".
    for (QTextCursor match = document.find(searchText(), 0); !match.isNull(); match = document.find(searchText(), match)) {
        edit.setPosition(match.selectionStart());
        edit.setPosition(match.selectionEnd(), QTextCursor::KeepAnchor);
        edit.insertText(replaceField_->text());
        // Searching on from the replacement's end never finds text the replacement brought.
        match.setPosition(edit.position());
    }
    edit.endEditBlock();
    markMatches();
}

// Sees the keys of both fields before they do; returning true keeps a key from the field. Escape
// closes the bar from either one, but Return steps through matches only from the find field.
bool TextFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    if (watched == findField_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (key->modifiers() & Qt::ShiftModifier)
            findPrevious();
        else
            findNext();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Searching from the fixed anchor lets the match follow the text both ways. In "car cat" with the
// anchor at 0, "ca" selects position 0, "cat" selects 4, and deleting the "t" returns to 0.
void TextFindBar::searchFromAnchor()
{
    if (!searchText().isEmpty())
        select(findFrom(anchor_, false));
    // Needed even after select: with an empty text or no match, nothing else refreshes the marks
    // and the count.
    markMatches();
}

bool TextFindBar::select(const QTextCursor& match)
{
    if (match.isNull())
        return false;
    editor_.setTextCursor(match);
    editor_.ensureCursorVisible();
    // Must follow setTextCursor, since the current match's number is worked out from the editor's
    // selection.
    markMatches();
    return true;
}

QTextCursor TextFindBar::findFrom(int position, bool backward) const
{
    const QTextDocument& document = *editor_.document();
    QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = document.find(searchText(), position, flags);
    // The second search wraps round to the other end, so a lone match is found again from itself.
    // The result is null only if that fails too.
    if (found.isNull())
        found = document.find(searchText(), backward ? document.characterCount() : 0, flags);
    return found;
}

// With matches at 0, 4 and 9, a selection starting at 4 shows "2 of 3"; one starting at 5 is on no
// match and shows just "3".
void TextFindBar::markMatches()
{
    QList<QTextEdit::ExtraSelection> marks;
    int current = 0;
    if (!searchText().isEmpty()) {
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlphaF(0.3F);
        const QTextDocument& document = *editor_.document();
        const int selectionStart = editor_.textCursor().selectionStart();
        // Each search goes on from the end of the match before, so matches never overlap: "aa"
        // counts twice in "aaaa".
        for (QTextCursor match = document.find(searchText(), 0); !match.isNull(); match = document.find(searchText(), match)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = match;
            mark.format.setBackground(fill);
            marks.append(mark);
            if (match.selectionStart() == selectionStart)
                current = static_cast<int>(marks.size());
        }
    }
    matchCount_ = static_cast<int>(marks.size());
    // This replaces the editor's whole list of extra selections, including those set by other
    // code.
    editor_.setExtraSelections(marks);
    if (searchText().isEmpty())
        count_->clear();
    else if (matchCount_ == 0)
        count_->setText("No matches");
    else if (current > 0)
        count_->setText(QString("%1 of %2").arg(current).arg(matchCount_));
    else
        count_->setText(QString::number(matchCount_));
}

} // namespace tavlo::ui
