// The button keeps the entries its menu was built from and the latest toggle, which each update
// replaces, so an item chosen after a redraw reaches the current row.
#include "Platform/UI/Controls/ChoiceMenu.h"

#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Windows/HostedLook.h"
#include "Platform/UI/Windows/QtConversions.h"

#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace tavlo::ui {
namespace {

// The frame and the arrow beside the label, and the frame above and below it.
constexpr double menuChrome = 36;
constexpr double menuVerticalChrome = 8;

class ChoiceMenuWidget final : public QToolButton {
public:
    // The button is the menu's parent and so deletes it; setMenu by itself does not take
    // ownership.
    explicit ChoiceMenuWidget(QWidget& host) : QToolButton(&host), menu_(new QMenu(this))
    {
        setFocusPolicy(Qt::StrongFocus);
        setPopupMode(QToolButton::InstantPopup);
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        setMenu(menu_);
    }

    void setEntries(const std::vector<ChoiceMenuEntry>& entries)
    {
        // Equal entries leave the existing items in place, so a redraw that changes nothing does
        // not empty a menu the user has open.
        if (entries == entries_)
            return;
        entries_ = entries;
        // The menu owns the actions added by title, so this deletes them along with their
        // connections, and no item with an old index stays behind.
        menu_->clear();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            QAction* action = menu_->addAction(qtString(entries[index].title));
            action->setCheckable(true);
            action->setChecked(entries[index].isChecked);
            // Captures the position rather than the handler, which is looked up when the item is
            // chosen. The index stays right because a change in the order of the entries makes
            // them unequal and rebuilds the menu.
            connect(action, &QAction::triggered, this, [this, index] {
                if (toggle)
                    toggle(static_cast<int>(index));
            });
        }
    }

    // Keeps the whole label apart from the shown text, because cutting already cut text again
    // could not bring letters back when the button widens. A width of 136 leaves 100 pixels for
    // the text, and a width under 36 leaves 0.
    void setLabel(const std::string& label)
    {
        label_ = qtString(label);
        QString shown = fontMetrics().elidedText(label_, Qt::ElideMiddle, std::max(0, width() - static_cast<int>(menuChrome)));
        if (text() != shown)
            setText(shown);
    }

    std::function<void(int)> toggle;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QToolButton::resizeEvent(event);
        // The room for the text depends on the width, so a label set before the button got its
        // final size is cut afresh here.
        setLabel(label_.toStdString());
    }

private:
    QMenu* menu_;
    std::vector<ChoiceMenuEntry> entries_;
    QString label_;
};

class ChoiceMenuKind final : public HostedWidgetKind {
public:
    explicit ChoiceMenuKind(ChoiceMenuConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "ChoiceMenu"; }

    Size measure(Proposal proposal, const EnvironmentValues& environment, const TextMeasurer& measurer) const override
    {
        // The button gives way to a narrower offer but does not stretch to a wider one: with a
        // natural width of 180, an offer of 120 gives 120 and one of 300 gives 180. A negative
        // offer gives 0, and without an offer the natural width stands.
        Size natural = hostedControlSize({configuration_.label}, environment, measurer, menuChrome, menuVerticalChrome);
        if (proposal.width && *proposal.width < natural.width)
            natural.width = std::max(0.0, *proposal.width);
        return natural;
    }

    QWidget* make(QWidget& host) const override { return new ChoiceMenuWidget(host); }

    void update(QWidget& widget, const EnvironmentValues& environment) const override
    {
        auto& button = static_cast<ChoiceMenuWidget&>(widget);
        // The look goes first because setLabel measures with the widget's font; a label cut with
        // the previous font could come out too long or too short.
        applyHostedLook(button, environment, configuration_.accessibilityLabel);
        button.toggle = configuration_.toggle;
        button.setEntries(configuration_.entries);
        button.setLabel(configuration_.label);
    }

    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        const auto& button = static_cast<const QToolButton&>(widget);
        std::string shown = button.text().toStdString();
        node.text = LayoutDump::DrawnText{.text = shown, .truncated = shown != configuration_.label, .lineCount = 1};
    }

private:
    ChoiceMenuConfiguration configuration_;
};

} // namespace

View ChoiceMenu(ChoiceMenuConfiguration configuration)
{
    return Hosted(std::make_shared<const ChoiceMenuKind>(std::move(configuration))).focusable();
}

} // namespace tavlo::ui
