/*
 * Searches and replaces in a QPlainTextEdit's document, using the editor's own selection as the
 * current match. Stepping starts from that selection, so a caret the user moves also moves the
 * next search, while typing in the find field searches from a position fixed when the bar was
 * opened. A match that is found becomes the selection, and then all matches are marked and counted
 * afresh. The marks are the editor's extra selections, which leave the document and its undo
 * history alone.
 */
#include "Platform/UI/Controls/TextFindBar.h"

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

QToolButton* button(const QString& name, QWidget& parent)
{
    auto* made = new QToolButton(&parent);
    made->setObjectName(name);
    made->setAutoRaise(true);
    // Reachable by Tab but not focused by a click, so clicking a step button leaves the focus in
    // the find field.
    made->setFocusPolicy(Qt::TabFocus);
    return made;
}

QLineEdit* field(const QString& name, QWidget& parent)
{
    auto* made = new QLineEdit(&parent);
    made->setObjectName(name);
    made->setClearButtonEnabled(true);
    return made;
}

void name(QLineEdit& field, const std::string& text)
{
    field.setPlaceholderText(QString::fromStdString(text));
    field.setAccessibleName(QString::fromStdString(text));
}

// A step button draws an arrow; its name is for the tooltip and assistive technologies.
void name(QToolButton& button, const std::string& text)
{
    button.setToolTip(QString::fromStdString(text));
    button.setAccessibleName(QString::fromStdString(text));
}

} // namespace

TextFindBar::TextFindBar(QPlainTextEdit& editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName("findBar");
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 4, 0, 0);
    rows->setSpacing(4);

    auto* findRow = new QHBoxLayout;
    findField_ = field("findBar.find", *this);
    count_ = new QLabel(this);
    count_->setObjectName("findBar.count");
    previous_ = button("findBar.previous", *this);
    previous_->setText("‹");
    next_ = button("findBar.next", *this);
    next_->setText("›");
    done_ = button("findBar.done", *this);
    findRow->addWidget(findField_, 1);
    findRow->addWidget(count_);
    findRow->addWidget(previous_);
    findRow->addWidget(next_);
    findRow->addWidget(done_);
    rows->addLayout(findRow);

    replaceRow_ = new QWidget(this);
    auto* replaceRow = new QHBoxLayout(replaceRow_);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    replaceField_ = field("findBar.replace", *replaceRow_);
    replaceOne_ = button("findBar.replaceOne", *replaceRow_);
    replaceEvery_ = button("findBar.replaceAll", *replaceRow_);
    replaceRow->addWidget(replaceField_, 1);
    replaceRow->addWidget(replaceOne_);
    replaceRow->addWidget(replaceEvery_);
    rows->addWidget(replaceRow_);

    connect(findField_, &QLineEdit::textEdited, this, [this] { searchFromAnchor(); });
    connect(previous_, &QToolButton::clicked, this, [this] { findPrevious(); });
    connect(next_, &QToolButton::clicked, this, [this] { findNext(); });
    connect(done_, &QToolButton::clicked, this, [this] { close(); });
    connect(replaceOne_, &QToolButton::clicked, this, [this] { replace(); });
    connect(replaceEvery_, &QToolButton::clicked, this, [this] { replaceAll(); });
    // Bound to the document the editor has at this moment, so the editor must keep that document.
    // A hidden bar skips the search, and `showFind` catches up.
    connect(editor_.document(), &QTextDocument::contentsChanged, this, [this] {
        if (isVisible())
            markMatches();
    });
    findField_->installEventFilter(this);
    replaceField_->installEventFilter(this);
    // Comes after all the widgets exist, since it names each of them and refreshes the count.
    setTexts(texts_);
    // An explicit hide keeps the bar out of sight when its parent is shown; otherwise Qt would
    // show it along with the parent.
    hide();
}

void TextFindBar::setTexts(const TextFindBarTexts& texts)
{
    texts_ = texts;
    name(*findField_, texts_.findField);
    name(*replaceField_, texts_.replaceField);
    name(*previous_, texts_.previous);
    name(*next_, texts_.next);
    done_->setText(QString::fromStdString(texts_.done));
    replaceOne_->setText(QString::fromStdString(texts_.replace));
    replaceEvery_->setText(QString::fromStdString(texts_.replaceAll));
    // Words the count again in the new texts without searching.
    showCount(current_);
}

void TextFindBar::showFind(bool withReplace)
{
    // The start of the selection, not its end, so that typing can find the selected text itself.
    anchor_ = editor_.textCursor().selectionStart();
    replaceRow_->setVisible(withReplace);
    show();
    findField_->setFocus(Qt::ShortcutFocusReason);
    findField_->selectAll();
    // The document may have changed while the bar was hidden, and `close` removed the marks.
    markMatches();
}

void TextFindBar::close()
{
    hide();
    editor_.setExtraSelections({});
    editor_.setFocus(Qt::OtherFocusReason);
}

QString TextFindBar::searchText() const
{
    return findField_->text();
}

bool TextFindBar::isReplacing() const
{
    return isVisible() && replaceRow_->isVisible();
}

// Starts at the selection's end so the current match is not found again. In "ab ab" with 0–2
// selected, "ab" gives 3–5, and the next step wraps to 0–2. True means there was a text to search
// for, even if nothing matched.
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
    // The selection may be anything the user made, so it is replaced only if it equals the search
    // text, ignoring case as the search does. Otherwise this call only steps to the next match.
    if (!searchText().isEmpty() && selected.hasSelection() && selected.selectedText().compare(searchText(), Qt::CaseInsensitive) == 0) {
        selected.insertText(replaceField_->text());
        // `selected` is a copy of the editor's cursor. Handing it back leaves the caret after the
        // replacement, where `findNext` goes on.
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
    // Besides making one undo step, the block holds back the document's contentsChanged until it
    // ends, so listeners hear one change rather than one per match.
    edit.beginEditBlock();
    // Replacing "a" with "aa" in "aba": the match 0–1 gives "aaba" and the search resumes at 2,
    // then 3–4 gives "aabaa" and the loop ends.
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

bool TextFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Handled for both fields, and consumed so that the line edit does not see the key.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    if (watched == findField_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Tested as a bit, since Enter on the keypad carries a modifier of its own. Return in the
        // replacement field is not handled here.
        if (key->modifiers() & Qt::ShiftModifier)
            findPrevious();
        else
            findNext();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Searching from the anchor lets the match grow or move back as the text changes. In "cat car"
// from 0, "ca" selects 0–2, "car" selects 4–7, and deleting the "r" returns to 0–2.
void TextFindBar::searchFromAnchor()
{
    if (!searchText().isEmpty())
        select(findFrom(anchor_, false));
    // `select` marks nothing when the text is empty or has no match; without this call the old
    // marks and count would stay.
    markMatches();
}

bool TextFindBar::select(const QTextCursor& match)
{
    if (match.isNull())
        return false;
    // Must precede `markMatches`, which works out the current match from the editor's selection.
    editor_.setTextCursor(match);
    editor_.ensureCursorVisible();
    markMatches();
    return true;
}

QTextCursor TextFindBar::findFrom(int position, bool backward) const
{
    const QTextDocument& document = *editor_.document();
    QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = document.find(searchText(), position, flags);
    // Wraps once: forward from 0, backward from `characterCount()`, which lies past the last
    // character. Still null if the document has no match.
    if (found.isNull())
        found = document.find(searchText(), backward ? document.characterCount() : 0, flags);
    return found;
}

// Searches the whole document on each call, so its cost grows with the text.
void TextFindBar::markMatches()
{
    QList<QTextEdit::ExtraSelection> marks;
    int current = 0;
    if (!searchText().isEmpty()) {
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlphaF(0.3F);
        const QTextDocument& document = *editor_.document();
        const int selectionStart = editor_.textCursor().selectionStart();
        for (QTextCursor match = document.find(searchText(), 0); !match.isNull(); match = document.find(searchText(), match)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = match;
            mark.format.setBackground(fill);
            marks.append(mark);
            // The list's size after appending is the match's number counted from 1: in "ab ab"
            // with 3–5 selected, `current` becomes 2. It stays 0 when no match starts where the
            // selection does.
            if (match.selectionStart() == selectionStart)
                current = static_cast<int>(marks.size());
        }
    }
    matchCount_ = static_cast<int>(marks.size());
    editor_.setExtraSelections(marks);
    showCount(current);
}

// Reads `matchCount_`, so that must be up to date first. With 5 matches, `current` 2 shows the
// position text for 2 of 5, and 0 shows just "5".
void TextFindBar::showCount(int current)
{
    current_ = current;
    if (searchText().isEmpty())
        count_->clear();
    else if (matchCount_ == 0)
        count_->setText(QString::fromStdString(texts_.noMatches));
    else if (current > 0)
        count_->setText(QString::fromStdString(texts_.position(current, matchCount_)));
    else
        count_->setText(QString::number(matchCount_));
}

} // namespace tavlo::ui
