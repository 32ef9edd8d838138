// The field widget keeps what a delegate of the field would: the requests it acted on, the marked
// text of the input method, and the binding's latest writer, which each update replaces.
#include "Platform/UI/Controls/TextField.h"

#include "Platform/UI/Controls/AccentCaret.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/ForegroundPaint.h"
#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Windows/HostedLook.h"
#include "Platform/UI/Windows/QtConversions.h"
#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/TextFieldTruncation.h"
#include "Platform/UI/Text/TextMeasurer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>

#include <cmath>
#include <optional>
#include <variant>

namespace tavlo::ui {
namespace {

// The width a field asks for when it is offered none.
constexpr double idealWidth = 120;
// QLineEdit keeps one pixel above and below its line and two beside it.
constexpr double verticalMargin = 1;
constexpr int horizontalMargin = 2;
// The rounded-border style's room around the text and its corner radius.
constexpr Size borderedInset{6, 3};
constexpr double borderedRadius = 5;

Color colorOf(const Paint& paint, ColorScheme scheme)
{
    if (const auto* color = std::get_if<Color>(&paint))
        return *color;
    return primaryLabelColor(scheme);
}

// Qt's line edit takes its caret's width from the style; at zero it draws none, and the field
// draws its own in the accent colour. One style serves every field.
class NoCaretStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }

    static QStyle* shared()
    {
        static QPointer<NoCaretStyle> style;
        if (style.isNull()) {
            style = new NoCaretStyle;
            style->setParent(qApp);
        }
        return style;
    }
};

class FieldWidget final : public QLineEdit {
public:
    explicit FieldWidget(QWidget& host) : QLineEdit(&host), caret([this] { update(caretLine().adjusted(-1, -1, 1, 1)); })
    {
        setFrame(false);
        setAutoFillBackground(false);
        setStyle(NoCaretStyle::shared());
        connect(this, &QLineEdit::cursorPositionChanged, this, [this] { showCaret(); });
        connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (auto write = writeText)
                write(text.toStdString());
            // The binding may take the edit as something else (a query field turns a word into a
            // chip); the field shows that before the next key arrives, not a turn later.
            if (auto read = readText; read && markedText.isEmpty()) {
                const QString bound = QString::fromStdString(read());
                if (bound != this->text())
                    setText(bound);
            }
        });
        connect(this, &QLineEdit::returnPressed, this, [this] {
            if (auto submit = onSubmit; submit && markedText.isEmpty())
                submit();
        });
    }

    // What the field shows: its text, or while it is not being edited and the text is too long,
    // the end of it after "…".
    QString shownText() const
    {
        if (hasFocus() || text().isEmpty())
            return text();
        return fontMetrics().elidedText(text(), elideMode, textArea().width());
    }

    std::function<void(std::string)> writeText;
    std::function<std::string()> readText;
    std::function<void(const std::string&)> onMarkedTextChange;
    int selectAllRequest = 0;
    std::optional<std::int64_t> focusRequest;
    std::function<void()> onSubmit;
    std::function<void()> onEditingBegan;
    std::function<void()> onEditingEnded;
    Qt::TextElideMode elideMode = Qt::ElideLeft;
    bool editing = false;
    QString markedText;
    AccentCaret caret;

protected:
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        QLineEdit::inputMethodEvent(event);
        if (event->preeditString() == markedText)
            return;
        markedText = event->preeditString();
        setProperty(composingProperty, !markedText.isEmpty());
        if (auto report = onMarkedTextChange)
            report(markedText.toStdString());
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // Focus handed over by the view tree or by code, not by a click or by Qt's own Tab.
        if (event->reason() == Qt::OtherFocusReason)
            setCursorPosition(static_cast<int>(text().size()));
        showCaret();
        if (editing || event->reason() == Qt::ActiveWindowFocusReason)
            return;
        editing = true;
        if (auto began = onEditingBegan)
            began();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        caret.hide();
        if (!editing || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
            return;
        editing = false;
        if (auto ended = onEditingEnded)
            ended();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QString shown = shownText();
        if (shown == text()) {
            QLineEdit::paintEvent(event);
            QPainter painter(this);
            caret.paint(painter, caretLine(), hasFocus() && !isReadOnly() && markedText.isEmpty());
            return;
        }
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }

private:
    QRect textArea() const { return contentsRect().adjusted(horizontalMargin, 0, -horizontalMargin, 0); }

    // Qt reports the caret's rectangle with 5 pixels of room before the caret and a pixel below it.
    QRect caretLine() const
    {
        QRect reported = cursorRect();
        return {reported.x() + 5, reported.y(), AccentCaret::width, reported.height() - 1};
    }

    void showCaret()
    {
        caret.show(hasFocus());
        update();
    }
};

Qt::TextElideMode elideMode(TruncationMode mode)
{
    switch (mode) {
    case TruncationMode::head:
        return Qt::ElideLeft;
    case TruncationMode::middle:
        return Qt::ElideMiddle;
    case TruncationMode::tail:
        break;
    }
    return Qt::ElideRight;
}

// Nothing when the field has the focus already, so its caret stays where the user put it.
// A field that is its window's focus widget has the focus already, though `hasFocus` says so only
// once the window is active: a panel that selects its restored query while it maps must not see
// the selection undone by this step when the window becomes active.
void focusWithCaretAtEnd(FieldWidget& field)
{
    if (field.hasFocus() || field.window()->focusWidget() == &field)
        return;
    field.setFocus(Qt::OtherFocusReason);
    field.setCursorPosition(static_cast<int>(field.text().size()));
}

class TextFieldKind final : public HostedWidgetKind {
public:
    explicit TextFieldKind(TextFieldConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "TextField"; }

    Size measure(Proposal proposal, const EnvironmentValues& environment, const TextMeasurer& measurer) const override
    {
        double width = proposal.width && std::isfinite(*proposal.width) ? *proposal.width : idealWidth;
        return {width, std::ceil(measurer.lineHeight(environment[env::font])) + 2 * verticalMargin};
    }

    QWidget* make(QWidget& host) const override { return new FieldWidget(host); }

    void update(QWidget& widget, const EnvironmentValues& environment) const override
    {
        auto& field = static_cast<FieldWidget&>(widget);
        field.writeText = configuration_.text.set;
        field.readText = configuration_.text.get;
        field.onMarkedTextChange = configuration_.onMarkedTextChange;
        applyLook(field, environment);
        if (field.accessibleName() != qtString(configuration_.accessibilityLabel))
            field.setAccessibleName(qtString(configuration_.accessibilityLabel));
        field.onSubmit = configuration_.onSubmit;
        field.onEditingBegan = configuration_.onEditingBegan;
        field.onEditingEnded = configuration_.onEditingEnded;
        field.elideMode = elideMode(environment[env::textFieldTruncation]);
        syncText(field);
        if (configuration_.focusRequest && configuration_.focusRequest != field.focusRequest) {
            field.focusRequest = configuration_.focusRequest;
            QTimer::singleShot(0, &field, [&field] { focusWithCaretAtEnd(field); });
        }
        if (configuration_.selectAllRequest != field.selectAllRequest) {
            field.selectAllRequest = configuration_.selectAllRequest;
            if (!field.hasFocus())
                field.setFocus(Qt::OtherFocusReason);
            field.selectAll();
        }
    }

    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        const auto& field = static_cast<const FieldWidget&>(widget);
        QString shown = field.shownText();
        node.text = LayoutDump::DrawnText{.text = shown.toStdString(), .truncated = shown != field.text(), .lineCount = 1};
    }

private:
    void applyLook(FieldWidget& field, const EnvironmentValues& environment) const
    {
        applyHostedFont(field, environment);
        ColorScheme scheme = environment[env::colorScheme];
        Rect bounds{{0, 0}, {static_cast<double>(field.width()), static_cast<double>(field.height())}};
        Color text = hostedTextColor(field, environment);
        Color placeholder = configuration_.placeholderStyle ? colorOf(configuration_.placeholderStyle->resolve(environment, bounds), scheme)
                                                            : Color{text.red, text.green, text.blue, text.alpha / 3};
        QPalette palette = field.palette();
        palette.setColor(QPalette::Text, qtColor(text));
        palette.setColor(QPalette::PlaceholderText, qtColor(placeholder));
        palette.setColor(QPalette::Base, Qt::transparent);
        if (palette != field.palette())
            field.setPalette(palette);
        field.caret.setColor(qtColor(accentOf(environment[env::tint], environment[env::accentColor])));
        if (field.placeholderText() != qtString(configuration_.placeholder))
            field.setPlaceholderText(qtString(configuration_.placeholder));
    }

    void syncText(FieldWidget& field) const
    {
        QString bound = qtString(configuration_.text.get());
        if (field.text() == bound)
            return;
        if (field.hasFocus() && !field.markedText.isEmpty())
            return;
        // Setting the text puts the caret at its end.
        field.setText(bound);
    }

    TextFieldConfiguration configuration_;
};

} // namespace

View TextField(TextFieldConfiguration configuration)
{
    const TextFieldConfiguration::Style style = configuration.style;
    View field = Hosted(std::make_shared<const TextFieldKind>(std::move(configuration))).focusable();
    if (style == TextFieldConfiguration::Style::plain)
        return field;
    // Mid grey at low opacity reads as a well on light and dark backgrounds alike.
    return field
        .padding(EdgeInsets{
            .top = borderedInset.height, .leading = borderedInset.width, .bottom = borderedInset.height, .trailing = borderedInset.width})
        .background(RoundedRectangle(borderedRadius).fill(Color{0.5, 0.5, 0.5, 0.08}))
        .overlay(RoundedRectangle(borderedRadius).strokeBorder(Color{0.5, 0.5, 0.5, 0.45}, 1).allowsHitTesting(false));
}

} // namespace tavlo::ui
