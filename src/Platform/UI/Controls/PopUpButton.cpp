// The box keeps the binding's latest writer, which each update replaces; the items are set again
// only when they changed, so the open list is not rebuilt under the user.
//
// Qt's bridge names a pop-up on this desktop by its chosen entry and gives it the accessible name
// set on it nowhere; screen readers take what it is for from the label that labels it, a label
// beside it whose buddy it is. The title is drawn by the view tree, so the box keeps a hidden
// label of its own with the accessibility label's text for them.
#include "Platform/UI/Controls/PopUpButton.h"

#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Windows/HostedLook.h"
#include "Platform/UI/Windows/QtConversions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace tavlo::ui {
namespace {

// The frame and the arrow beside the text, and the frame above and below it.
constexpr double popUpChrome = 36;
constexpr double popUpVerticalChrome = 8;

// A list entry a few points taller than its line, for a list that reads like a menu.
class PopUpEntryDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(entryPadding, entryPadding);
    }

private:
    static constexpr int entryPadding = 8;
};

class PopUpWidget final : public QComboBox {
public:
    explicit PopUpWidget(QWidget& host) : QComboBox(&host), label(new QLabel(&host))
    {
        label->hide();
        label->setBuddy(this);
        // Qt's menu-like entries measure narrower than they paint; plain list entries measure as
        // they paint, so the list below can be made wide enough for them.
        setItemDelegate(new PopUpEntryDelegate(this));
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QComboBox::activated, this, [this](int index) {
            if (index == shownIndex || !writeSelection)
                return;
            shownIndex = index;
            writeSelection(index);
        });
    }

    ~PopUpWidget() override { delete label.data(); }

    // The list shows its entries in the box's font (the list is a window of its own, which the
    // box's font does not reach) and is as wide as its widest entry needs, however narrow the box:
    // Qt would make it the box's width and cut the longer entries short ("For t…onths").
    void showPopup() override
    {
        QAbstractItemView* list = view();
        for (int index = 0; index < count(); ++index)
            setItemData(index, font(), Qt::FontRole);
        const int scrollBar = count() > maxVisibleItems() ? list->verticalScrollBar()->sizeHint().width() : 0;
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar);
        QComboBox::showPopup();
    }

    std::function<void(int)> writeSelection;
    std::vector<std::string> items;
    int shownIndex = -1;
    QPointer<QLabel> label;
};

class PopUpButtonKind final : public HostedWidgetKind {
public:
    explicit PopUpButtonKind(PopUpButtonConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "PopUpButton"; }

    Size measure(Proposal proposal, const EnvironmentValues& environment, const TextMeasurer& measurer) const override
    {
        Size natural = hostedControlSize(configuration_.items, environment, measurer, popUpChrome, popUpVerticalChrome);
        if (proposal.width && *proposal.width < natural.width)
            natural.width = std::max(0.0, *proposal.width);
        return natural;
    }

    QWidget* make(QWidget& host) const override { return new PopUpWidget(host); }

    void update(QWidget& widget, const EnvironmentValues& environment) const override
    {
        auto& box = static_cast<PopUpWidget&>(widget);
        applyHostedLook(box, environment, configuration_.accessibilityLabel);
        if (box.label && box.label->text() != box.accessibleName())
            box.label->setText(box.accessibleName());
        if (box.items != configuration_.items) {
            box.items = configuration_.items;
            QSignalBlocker quiet(box);
            box.clear();
            for (const std::string& item : box.items)
                box.addItem(qtString(item));
        }
        box.writeSelection = configuration_.selection.set;
        int bound = configuration_.selection.get();
        int shown = bound >= 0 && bound < box.count() ? bound : -1;
        if (box.currentIndex() != shown) {
            QSignalBlocker quiet(box);
            box.setCurrentIndex(shown);
        }
        box.shownIndex = shown;
    }

    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        const auto& box = static_cast<const QComboBox&>(widget);
        node.text = LayoutDump::DrawnText{.text = box.currentText().toStdString(), .lineCount = 1};
    }

private:
    PopUpButtonConfiguration configuration_;
};

} // namespace

View PopUpButton(PopUpButtonConfiguration configuration)
{
    return Hosted(std::make_shared<const PopUpButtonKind>(std::move(configuration))).focusable();
}

} // namespace tavlo::ui
