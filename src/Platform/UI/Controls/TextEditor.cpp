// The hosted widget is a column of the editor and its find bar, so the bar scrolls, clips and hides
// with the editor's view.
#include "Platform/UI/Controls/TextEditor.h"

#include "Platform/UI/Windows/HostedTextEditing.h"
#include "Platform/UI/Controls/TextFindBar.h"
#include "Platform/UI/Controls/TextFinderAction.h"

#include <QApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <cmath>

namespace tavlo::ui {
namespace {

// The size an editor asks for when it is offered none.
constexpr Size idealSize{240, 120};

// Two-way link between the document and the binding. Both directions compare against
// `documentText`, so text that came from the binding is not echoed back, and typed text that
// returns in the next update changes nothing.
class PlainEditor final : public HostedTextEditing<QPlainTextEdit> {
public:
    explicit PlainEditor(QWidget& parent) : HostedTextEditing<QPlainTextEdit>(&parent)
    {
        setObjectName("textEditor");
        setTabChangesFocus(false);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { documentChanged(); });
    }

    // Sets the document from the binding when it differs and nothing composes.
    void show(const std::string& bound)
    {
        // A replacement during a composition would discard it. `documentText` stays as it was, so
        // a later update still sees the difference and applies it.
        if (bound == documentText || isComposing())
            return;
        // Stored before `setPlainText`, which fires textChanged while it runs: `documentChanged`
        // then finds the same text and does not write it back.
        documentText = bound;
        setPlainText(QString::fromStdString(bound));
    }

    std::function<void(std::string)> writeText;
    // What the document held at its last change: a preedit is not in it.
    std::string documentText;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText() || source->hasHtml(); }

    void insertFromMimeData(const QMimeData* source) override
    {
        // Plain text wins when a source offers both; HTML is the fallback and loses its
        // formatting.
        if (source->hasText()) {
            insertPlainText(source->text());
            return;
        }
        insertPlainText(QTextDocumentFragment::fromHtml(source->html()).toPlainText());
    }

private:
    void documentChanged()
    {
        std::string text = toPlainText().toStdString();
        // textChanged also fires for changes of format alone, which must not reach the binding.
        if (text == documentText)
            return;
        documentText = std::move(text);
        // Calls a copy, since the write may lead to an update that assigns `writeText` while it is
        // still running.
        if (auto write = writeText)
            write(documentText);
    }
};

class EditorHost final : public QWidget {
public:
    // The bar's constructor uses the editor, so `editor` must stay declared before `findBar`:
    // members are initialised in order of declaration.
    explicit EditorHost(QWidget& host) : QWidget(&host), editor(new PlainEditor(*this)), findBar(new TextFindBar(*editor, this))
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(editor, 1);
        column->addWidget(findBar);
        setFocusProxy(editor);
    }

    PlainEditor* editor;
    TextFindBar* findBar;
};

class TextEditorKind final : public HostedWidgetKind {
public:
    explicit TextEditorKind(TextEditorConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "TextEditor"; }

    Size measure(Proposal proposal, const EnvironmentValues&, const TextMeasurer&) const override
    {
        // Each axis falls back on its own when the offer is missing or infinite: 500 by infinity
        // gives 500 by 120.
        auto offered = [](std::optional<double> length, double ideal) { return length && std::isfinite(*length) ? *length : ideal; };
        return {offered(proposal.width, idealSize.width), offered(proposal.height, idealSize.height)};
    }

    QWidget* make(QWidget& host) const override { return new EditorHost(host); }

    void update(QWidget& widget, const EnvironmentValues& environment) const override
    {
        // The cast relies on `make` having created the widget.
        auto& host = static_cast<EditorHost&>(widget);
        host.findBar->setTexts(configuration_.findBarTexts);
        auto& editor = *host.editor;
        editor.applyEditorLook(environment, configuration_.accessibilityLabel);
        // The writer is replaced before the text is shown, so a write that `show` sets off reaches
        // the current binding.
        editor.writeText = configuration_.text.set;
        editor.show(configuration_.text.get());
        editor.requestFocus(configuration_.focusRequest);
    }

    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        const auto& editor = *static_cast<const EditorHost&>(widget).editor;
        // Blocks are paragraphs, not wrapped lines: "a\nb" counts 2 however narrow the editor, and
        // an empty document counts 1.
        node.text = LayoutDump::DrawnText{.text = editor.documentText, .lineCount = static_cast<std::size_t>(editor.blockCount())};
    }

private:
    TextEditorConfiguration configuration_;
};

// Walks up from the focus widget, so the host is found whether the editor or one of the bar's own
// fields has the focus. Null when the focus is elsewhere or nowhere.
EditorHost* focusedEditorHost()
{
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr; widget = widget->parentWidget())
        if (auto* host = dynamic_cast<EditorHost*>(widget))
            return host;
    return nullptr;
}

} // namespace

View TextEditor(TextEditorConfiguration configuration)
{
    return Hosted(std::make_shared<const TextEditorKind>(std::move(configuration))).focusable();
}

// Returns whether the action was taken. Stepping works with the bar hidden too, because the find
// field keeps its text after closing; it reports false only when that text is empty, not when
// nothing matches.
bool performTextFinderAction(TextFinderAction action)
{
    EditorHost* host = focusedEditorHost();
    if (host == nullptr)
        return false;
    switch (action) {
    case TextFinderAction::showFindInterface:
        host->findBar->showFind(false);
        return true;
    case TextFinderAction::showReplaceInterface:
        host->findBar->showFind(true);
        return true;
    case TextFinderAction::nextMatch:
        return host->findBar->findNext();
    case TextFinderAction::previousMatch:
        return host->findBar->findPrevious();
    case TextFinderAction::hideFindInterface:
        if (!host->findBar->isVisible())
            return false;
        host->findBar->close();
        return true;
    }
    return false;
}

} // namespace tavlo::ui
