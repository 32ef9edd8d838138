// The row keeps the binding's latest writer, which each update replaces; the buttons are made again
// only when the titles changed.
#include "Platform/UI/Controls/SegmentedControl.h"

#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Windows/HostedLook.h"
#include "Platform/UI/Windows/QtConversions.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace tavlo::ui {
namespace {

// The frame on either side of a segment's title, and above and below it.
constexpr double segmentChrome = 16;
constexpr double segmentVerticalChrome = 8;

// The segment index serves as each button's id in `group_`, so clicks, `show` and the binding all
// speak of the same number. `shownIndex` is the choice last shown or clicked, and both paths
// compare against it before doing anything.
class SegmentedWidget final : public QWidget {
public:
    explicit SegmentedWidget(QWidget& host) : QWidget(&host), layout_(new QHBoxLayout(this)), group_(new QButtonGroup(this))
    {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(0);
        group_->setExclusive(true);
        // `idClicked` comes from a click, not from `setChecked`, so the changes `show` makes never
        // reach the writer. Clicking the segment already on still emits it, which the comparison
        // with `shownIndex` filters out.
        connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
            if (index == shownIndex || !writeSelection)
                return;
            // Recorded before the write, so an update that runs during it and brings the same
            // index finds nothing to do. If the presenter keeps its old value, say 0 after a click
            // on 2, the next `show(0)` differs from 2 and turns the old segment back on.
            shownIndex = index;
            writeSelection(index);
        });
    }

    void setSegments(const std::vector<std::string>& titles)
    {
        segments = titles;
        // `buttons()` returns a list of its own, so removing and deleting inside the loop does not
        // disturb the iteration.
        for (QAbstractButton* button : group_->buttons()) {
            group_->removeButton(button);
            delete button;
        }
        for (std::size_t index = 0; index < titles.size(); ++index) {
            auto* button = new QToolButton(this);
            button->setText(qtString(titles[index]));
            button->setAccessibleName(button->text());
            button->setCheckable(true);
            button->setFocusPolicy(Qt::StrongFocus);
            button->setAutoRaise(false);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            group_->addButton(button, static_cast<int>(index));
            layout_->addWidget(button);
        }
        // -2 is neither an index nor the -1 that stands for no choice, so the next `show` always
        // goes through, even `show(-1)`. Keeping the old index would make `show` return early and
        // leave the new buttons all off.
        shownIndex = -2;
    }

    void show(int index)
    {
        if (index == shownIndex)
            return;
        shownIndex = index;
        // An exclusive group keeps one button on: none on needs it lifted for a moment.
        group_->setExclusive(false);
        // Ids start at 0, so an index of -1 matches no button and turns all of them off.
        for (QAbstractButton* button : group_->buttons())
            button->setChecked(group_->id(button) == index);
        group_->setExclusive(true);
    }

    void applyFont(const QFont& font)
    {
        for (QAbstractButton* button : group_->buttons())
            button->setFont(font);
    }

    std::vector<QAbstractButton*> buttons() const
    {
        const QList<QAbstractButton*> all = group_->buttons();
        return {all.begin(), all.end()};
    }

    std::function<void(int)> writeSelection;
    std::vector<std::string> segments;
    int shownIndex = -2;

private:
    QHBoxLayout* layout_;
    QButtonGroup* group_;
};

class SegmentedControlKind final : public HostedWidgetKind {
public:
    explicit SegmentedControlKind(SegmentedControlConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "SegmentedControl"; }

    Size measure(Proposal, const EnvironmentValues& environment, const TextMeasurer& measurer) const override
    {
        Size total{0, 0};
        for (const std::string& segment : configuration_.segments) {
            // Segments are measured one at a time because their widths add up while the tallest
            // sets the height: 40 by 24 and 60 by 24 give 100 by 24. No segments give a zero size.
            const Size one = hostedControlSize({segment}, environment, measurer, segmentChrome, segmentVerticalChrome);
            total.width += one.width;
            total.height = std::max(total.height, one.height);
        }
        return total;
    }

    QWidget* make(QWidget& host) const override { return new SegmentedWidget(host); }

    void update(QWidget& widget, const EnvironmentValues& environment) const override
    {
        auto& row = static_cast<SegmentedWidget&>(widget);
        // Comes before the font and the selection are applied, since rebuilt buttons have neither.
        if (row.segments != configuration_.segments)
            row.setSegments(configuration_.segments);
        applyHostedLook(row, environment, configuration_.accessibilityLabel);
        row.applyFont(row.font());
        row.writeSelection = configuration_.selection.set;
        const int bound = configuration_.selection.get();
        // With three segments, a bound 2 turns the last one on, while 3 or -4 becomes -1 and shows
        // none. The binding itself is not corrected.
        row.show(bound >= 0 && bound < static_cast<int>(row.segments.size()) ? bound : -1);
    }

    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        const auto& row = static_cast<const SegmentedWidget&>(widget);
        std::string shown;
        // The text stays empty when no segment is on.
        for (const QAbstractButton* button : row.buttons())
            if (button->isChecked())
                shown = button->text().toStdString();
        node.text = LayoutDump::DrawnText{.text = shown, .lineCount = 1};
    }

private:
    SegmentedControlConfiguration configuration_;
};

} // namespace

View SegmentedControl(SegmentedControlConfiguration configuration)
{
    return Hosted(std::make_shared<const SegmentedControlKind>(std::move(configuration)));
}

} // namespace tavlo::ui
