// What every hosted multi-line editor (a QPlainTextEdit, a QTextEdit) does the same way, so the
// hosted kinds only bring their document and their binding. For the layer's Qt code only.
//
// - Composition: while an input method composes (its preedit is not document text), the editor
//   carries `composingProperty`, so the window's key handlers leave every key to it, and
//   `isComposing` tells its kind to leave the document alone.
// - Caret: the accent's (AccentCaret.h).
// - Focus: `requestFocus` with a value it has not acted on takes the keyboard focus one turn of
//   the event loop later (the view that made the editor is then in its window); an editor that has
//   the focus keeps its caret.
// - Look: `applyEditorLook` gives it the environment's font, text colour and accent caret over a
//   transparent background.
#pragma once

#include "Platform/UI/Controls/AccentCaret.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Drawing/ForegroundPaint.h"
#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Windows/HostedLook.h"
#include "Platform/UI/Windows/QtConversions.h"

#include <QFocusEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace tavlo::ui {

template <class Editor> class HostedTextEditing : public Editor {
public:
    explicit HostedTextEditing(QWidget* parent) : Editor(parent), caret_([this] { updateCaret(); })
    {
        this->setFrameShape(QFrame::NoFrame);
        this->setAutoFillBackground(false);
        this->viewport()->setAutoFillBackground(false);
        // Qt's own caret is off; paintEvent draws ours.
        this->setCursorWidth(0);
        QObject::connect(this, &Editor::cursorPositionChanged, this, [this] { showCaret(); });
    }

    bool isComposing() const { return !preedit_.isEmpty(); }
    QColor caretColor() const { return caret_.color(); }

    void requestFocus(std::optional<std::int64_t> request)
    {
        if (!request || request == focusRequest_)
            return;
        focusRequest_ = request;
        QTimer::singleShot(0, this, [this] {
            if (!this->hasFocus())
                this->setFocus(Qt::OtherFocusReason);
        });
    }

    // `textColor`, when given, is the editor's own text colour in place of the environment's.
    void applyEditorLook(const EnvironmentValues& environment, const std::string& accessibilityLabel,
                         std::optional<Color> textColor = std::nullopt)
    {
        applyHostedLook(*this, environment, accessibilityLabel, textColor);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        if (palette != this->palette())
            this->setPalette(palette);
        caret_.setColor(qtColor(accentOf(environment[env::tint], environment[env::accentColor])));
    }

    // Where the caret is drawn, in the viewport's coordinates.
    QRect caretRect() const
    {
        QRect line = this->cursorRect();
        return {line.x(), line.y(), AccentCaret::width, line.height()};
    }

protected:
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        Editor::inputMethodEvent(event);
        if (event->preeditString() == preedit_)
            return;
        preedit_ = event->preeditString();
        this->setProperty(composingProperty, !preedit_.isEmpty());
    }

    void paintEvent(QPaintEvent* event) override
    {
        Editor::paintEvent(event);
        QPainter painter(this->viewport());
        caret_.paint(painter, caretRect(), this->hasFocus() && !this->isReadOnly());
    }

    void focusInEvent(QFocusEvent* event) override
    {
        Editor::focusInEvent(event);
        showCaret();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        Editor::focusOutEvent(event);
        caret_.hide();
    }

private:
    void showCaret()
    {
        caret_.show(this->hasFocus());
        this->viewport()->update();
    }

    void updateCaret() { this->viewport()->update(caretRect().adjusted(-1, -1, 1, 1)); }

    QString preedit_;
    std::optional<std::int64_t> focusRequest_;
    AccentCaret caret_;
};

} // namespace tavlo::ui
