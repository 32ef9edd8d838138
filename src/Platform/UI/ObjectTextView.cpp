// Objects live in the editor's table under an id that their character's format carries, and stay
// there once made: undo may bring a deleted object back.
#include "Platform/UI/ObjectTextView.h"

#include "Platform/UI/Windows/HostedTextEditing.h"
#include "Platform/UI/Windows/QtConversions.h"
#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Drawing/QtImage.h"
#include "Platform/UI/Input/QtKeyPress.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextObjectInterface>
#include <QToolTip>

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace tavlo::ui {
namespace {

constexpr int objectType = QTextFormat::UserObject + 1;
constexpr int objectIdProperty = QTextFormat::UserProperty + 1;
constexpr QChar objectCharacter(0xFFFC);
constexpr double documentMargin = 12;

class ObjectEdit;

// The layer builds without moc, so the interface is answered by hand: the document layout finds its
// handlers through qobject_cast.
class ObjectDrawing final : public QObject, public QTextObjectInterface {
public:
    explicit ObjectDrawing(ObjectEdit& edit) : QObject(), edit_(edit) { }

    void* qt_metacast(const char* name) override
    {
        if (name != nullptr && std::strcmp(name, qobject_interface_iid<QTextObjectInterface*>()) == 0)
            return static_cast<QTextObjectInterface*>(this);
        return QObject::qt_metacast(name);
    }

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override;

private:
    ObjectEdit& edit_;
};

class ObjectEdit final : public HostedTextEditing<QTextEdit>, public ObjectTextEditor {
public:
    explicit ObjectEdit(QWidget& parent) : HostedTextEditing<QTextEdit>(&parent), drawing_(*this)
    {
        setObjectName("objectTextView");
        setTabChangesFocus(false);
        setAcceptRichText(false);
        setUndoRedoEnabled(true);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(documentMargin);
        document()->documentLayout()->registerHandler(objectType, &drawing_);
        viewport()->setMouseTracking(true);
        connect(document(), &QTextDocument::contentsChanged, this, [this] {
            if (!isApplying_ && delegate_.didChange)
                delegate_.didChange();
        });
    }

    ~ObjectEdit() override
    {
        // The document outlives this part of the editor; its last changes go nowhere.
        QObject::disconnect(document(), nullptr, this, nullptr);
        delegate_ = {};
    }

    std::shared_ptr<void> owner;

    const TextObject* object(const QTextFormat& format) const
    {
        const auto found = objects_.find(format.property(objectIdProperty).toLongLong());
        return found == objects_.end() ? nullptr : &found->second;
    }

    // ObjectTextEditor

    void setDelegate(ObjectTextEditorDelegate delegate) override { delegate_ = std::move(delegate); }

    std::size_t length() const override { return static_cast<std::size_t>(std::max(document()->characterCount() - 1, 0)); }

    std::vector<TextViewRun> runs(TextViewRange range) const override
    {
        std::vector<TextViewRun> result;
        const int begin = static_cast<int>(range.location);
        const int end = static_cast<int>(std::min(range.end(), length()));
        QString text;
        const auto flush = [&] {
            if (!text.isEmpty())
                result.emplace_back(text.toStdString());
            text.clear();
        };
        for (QTextBlock block = document()->findBlock(begin); block.isValid() && block.position() < end; block = block.next()) {
            if (block.position() > begin)
                text += '\n';
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextFragment part = fragment.fragment();
                const int from = std::max(part.position(), begin);
                const int to = std::min(part.position() + part.length(), end);
                if (from >= to)
                    continue;
                const QTextCharFormat format = part.charFormat();
                if (format.objectType() != objectType) {
                    text += part.text().mid(from - part.position(), to - from);
                    continue;
                }
                for (int index = from; index < to; ++index) {
                    flush();
                    const TextObject* found = object(format);
                    result.emplace_back(found ? *found : TextObject{});
                }
            }
        }
        flush();
        return result;
    }

    void setRuns(const std::vector<TextViewRun>& runs) override
    {
        isApplying_ = true;
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        insert(cursor, runs);
        cursor.endEditBlock();
        isApplying_ = false;
    }

    bool replace(TextViewRange range, const std::vector<TextViewRun>& runs) override
    {
        if (delegate_.shouldChange && !delegate_.shouldChange(range, {}))
            return false;
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.setPosition(static_cast<int>(range.location));
        cursor.setPosition(static_cast<int>(std::min(range.end(), length())), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        insert(cursor, runs);
        cursor.endEditBlock();
        return true;
    }

    void redrawObjects(const std::function<TextObject(const TextObject&)>& redraw) override
    {
        bool isResized = false;
        for (auto& [id, object] : objects_) {
            TextObject redrawn = redraw(object);
            isResized = isResized || redrawn.size != object.size || redrawn.baselineOffset != object.baselineOffset;
            object = std::move(redrawn);
        }
        if (isResized)
            document()->markContentsDirty(0, document()->characterCount());
        viewport()->update();
    }

    TextViewRange selection() const override
    {
        const QTextCursor cursor = textCursor();
        return {static_cast<std::size_t>(cursor.selectionStart()),
                static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart())};
    }

    void select(TextViewRange range) override
    {
        QTextCursor cursor = textCursor();
        cursor.setPosition(static_cast<int>(std::min(range.location, length())));
        cursor.setPosition(static_cast<int>(std::min(range.end(), length())), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }

    Rect caretRect(std::size_t position) const override
    {
        QTextCursor cursor(document());
        cursor.setPosition(static_cast<int>(std::min(position, length())));
        const QRect line = cursorRect(cursor).translated(viewport()->pos());
        return {{static_cast<double>(line.x()), static_cast<double>(line.y())},
                {static_cast<double>(line.width()), static_cast<double>(line.height())}};
    }

    void popUpMenu(Point point, const std::vector<std::string>& titles, std::function<void(std::size_t)> picked) override
    {
        auto* menu = new QMenu(this);
        menu->setObjectName("objectTextView.menu");
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (std::size_t index = 0; index < titles.size(); ++index)
            QObject::connect(menu->addAction(qtString(titles[index])), &QAction::triggered, this, [picked, index] { picked(index); });
        menu->popup(mapToGlobal(QPoint(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)))));
    }

    // The colour is the palette's, not the characters': a new colour scheme repaints the text
    // without laying it out again.
    void setTypingStyle(const TextViewStyle& style) override
    {
        typingColor_ = style.color;
        QPalette palette = this->palette();
        palette.setColor(QPalette::Text, qtColor(style.color));
        if (palette != this->palette())
            setPalette(palette);
        QTextCharFormat format;
        QFont font = qtFont(style.font);
        font.setPointSizeF(style.font.size * 72.0 / logicalDpiY());
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.kern);
        format.setFont(font);
        if (format == typing_)
            return;
        typing_ = format;
        setCurrentCharFormat(format);
    }

    const std::optional<Color>& typingColor() const { return typingColor_; }

    void setRightAligned(bool isRightAligned) override
    {
        QTextOption option = document()->defaultTextOption();
        const Qt::Alignment alignment = isRightAligned ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeading;
        if (option.alignment() == alignment)
            return;
        option.setAlignment(alignment);
        document()->setDefaultTextOption(option);
    }

    void takeFocus() override { setFocus(Qt::OtherFocusReason); }
    bool hasFocus() const override { return QWidget::hasFocus(); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (chord != Qt::NoModifier && delegate_.keyEquivalent) {
            if (const std::optional<KeyPress> press = keyPressFromQt(*event); press && delegate_.keyEquivalent(*press)) {
                event->accept();
                return;
            }
        }
        const QString typed = event->text();
        if (chord == Qt::NoModifier && !typed.isEmpty() && typed.front().isPrint() && !allows(typed)) {
            event->accept();
            return;
        }
        HostedTextEditing<QTextEdit>::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (event->commitString().isEmpty() || allows(event->commitString())) {
            HostedTextEditing<QTextEdit>::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        HostedTextEditing<QTextEdit>::inputMethodEvent(&withoutCommit);
    }

    bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }

    void insertFromMimeData(const QMimeData* source) override
    {
        const QString text = source->text();
        if (text.isEmpty() || !allows(text))
            return;
        textCursor().insertText(text, typing_);
    }

    QMimeData* createMimeDataFromSelection() const override
    {
        auto* data = new QMimeData;
        const std::vector<TextViewRun> selected = runs(selection());
        data->setText(qtString(delegate_.copiedText ? delegate_.copiedText(selected) : std::string()));
        return data;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        HostedTextEditing<QTextEdit>::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton || !delegate_.clickedObject)
            return;
        if (const std::optional<int> position = objectAt(event->position().toPoint()))
            delegate_.clickedObject(static_cast<std::size_t>(*position));
    }

    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const std::optional<int> position = objectAt(help->pos());
            QTextCursor cursor(document());
            if (position) {
                cursor.setPosition(*position + 1);
                if (const TextObject* found = object(cursor.charFormat())) {
                    QToolTip::showText(help->globalPos(), qtString(found->tooltip), viewport());
                    return true;
                }
            }
            QToolTip::hideText();
            return true;
        }
        return HostedTextEditing<QTextEdit>::viewportEvent(event);
    }

private:
    // Asks the owner about an insertion over the selection.
    bool allows(const QString& text) const { return !delegate_.shouldChange || delegate_.shouldChange(selection(), text.toStdString()); }

    // The position of the object under a point of the viewport.
    std::optional<int> objectAt(QPoint point) const
    {
        const QPointF inDocument = QPointF(point) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
        const int hit = document()->documentLayout()->hitTest(inDocument, Qt::FuzzyHit);
        for (const int candidate : {hit, hit - 1}) {
            if (candidate < 0 || candidate >= static_cast<int>(length()))
                continue;
            QTextCursor cursor(document());
            cursor.setPosition(candidate + 1);
            if (cursor.charFormat().objectType() != objectType)
                continue;
            QTextCursor start(document());
            start.setPosition(candidate);
            const QRect from = cursorRect(start);
            const QRect to = cursorRect(cursor);
            const QRect span(QPoint(std::min(from.left(), to.left()), std::min(from.top(), to.top())),
                             QPoint(std::max(from.left(), to.left()), std::max(from.bottom(), to.bottom())));
            if (span.contains(point))
                return candidate;
        }
        return std::nullopt;
    }

    void insert(QTextCursor& cursor, const std::vector<TextViewRun>& runs)
    {
        for (const TextViewRun& run : runs) {
            if (const auto* text = std::get_if<std::string>(&run)) {
                cursor.insertText(qtString(*text), typing_);
                continue;
            }
            const auto id = nextObjectId_++;
            objects_.emplace(id, std::get<TextObject>(run));
            QTextCharFormat format = typing_;
            format.setObjectType(objectType);
            // An int, which the document's format collection hashes by value (a long long hashes by
            // its type name alone, and a thousand objects then cost a million comparisons).
            format.setProperty(objectIdProperty, static_cast<int>(id));
            cursor.insertText(QString(objectCharacter), format);
        }
    }

    ObjectDrawing drawing_;
    ObjectTextEditorDelegate delegate_;
    QTextCharFormat typing_;
    std::optional<Color> typingColor_;
    std::unordered_map<qlonglong, TextObject> objects_;
    qlonglong nextObjectId_ = 1;
    bool isApplying_ = false;
};

QSizeF ObjectDrawing::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    const TextObject* found = edit_.object(format);
    return found ? QSizeF(found->size.width, found->size.height) : QSizeF();
}

void ObjectDrawing::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format)
{
    const TextObject* found = edit_.object(format);
    if (!found || !found->image)
        return;
    // Qt sets an object's bottom on the baseline; the owner's offset lowers it below.
    painter->drawImage(rect.translated(0, found->baselineOffset), decodedImage(*found->image));
}

class ObjectTextViewKind final : public HostedWidgetKind {
public:
    explicit ObjectTextViewKind(ObjectTextViewConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "ObjectTextView"; }

    Size measure(Proposal proposal, const EnvironmentValues&, const TextMeasurer&) const override
    {
        auto offered = [](std::optional<double> length, double ideal) { return length && std::isfinite(*length) ? *length : ideal; };
        return {offered(proposal.width, 240), offered(proposal.height, 160)};
    }

    QWidget* make(QWidget& host) const override
    {
        auto* edit = new ObjectEdit(host);
        if (configuration_.makeOwner)
            edit->owner = configuration_.makeOwner(*edit);
        return edit;
    }

    void update(QWidget& widget, const EnvironmentValues& environment) const override
    {
        auto& edit = static_cast<ObjectEdit&>(widget);
        edit.applyEditorLook(environment, configuration_.accessibilityLabel, edit.typingColor());
        if (configuration_.update)
            configuration_.update(edit.owner.get(), edit, environment);
    }

    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        const auto& edit = static_cast<const ObjectEdit&>(widget);
        node.text = LayoutDump::DrawnText{.text = edit.toPlainText().toStdString(),
                                          .lineCount = static_cast<std::size_t>(edit.document()->blockCount())};
    }

private:
    ObjectTextViewConfiguration configuration_;
};

} // namespace

View ObjectTextView(ObjectTextViewConfiguration configuration)
{
    return Hosted(std::make_shared<const ObjectTextViewKind>(std::move(configuration))).focusable();
}

} // namespace tavlo::ui
