/*
 * Shows the stored per-kind ages as rows and turns edits into proposals. Data runs one way round:
 * a row or menu entry passes a change to edit, which hands it to the proposal, and the list stays
 * as it is until the stored policy reports a new value and show rebuilds everything. A kind from
 * the fixed list is either a row or an entry of the add menu, depending on whether the policy
 * holds an age for it.
 */
#include "TavloSettingsUI/PerTypeRetention.h"

#include "TavloSettingsUI/RetentionProposal.h"
#include "TavloSettingsUI/SettingsChoices.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// A picker entry's index is its position in this array, both when the stored age is selected and
// when a choice is read back, so the order may change but must stay shared. An entry must have a
// finite maxAge, because the handler dereferences it unchecked.
constexpr std::array<KeepHistoryChoice, 7> ages{
    KeepHistoryChoice::thirtyMinutes, KeepHistoryChoice::eightHours,  KeepHistoryChoice::oneDay, KeepHistoryChoice::oneWeek,
    KeepHistoryChoice::oneMonth,      KeepHistoryChoice::threeMonths, KeepHistoryChoice::oneYear};
// One week: 7 days of 86400 seconds make 604800.
constexpr Duration addedAge = Duration::seconds(604800);

std::string kindKey(ContentKind kind)
{
    return "settings.kind." + std::string(rawValue(kind));
}

class PerTypeRetentionList final : public QWidget {
public:
    PerTypeRetentionList(SettingBinding<RetentionPolicy> stored, std::shared_ptr<RetentionProposal> proposal, Locale locale)
        : stored_(std::move(stored)), proposal_(std::move(proposal)), locale_(std::move(locale))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->addWidget(new QLabel(settingsText("settings.history.perType", locale_), this));
        rows_ = new QVBoxLayout;
        layout->addLayout(rows_);
        addMenu_ = new QToolButton(this);
        addMenu_->setObjectName("add");
        addMenu_->setText(settingsText("settings.history.perType.add", locale_));
        addMenu_->setPopupMode(QToolButton::InstantPopup);
        addMenu_->setMenu(new QMenu(addMenu_));
        layout->addWidget(addMenu_, 0, Qt::AlignLeft);
        // Comes after rows_ and addMenu_ are created, since show uses both. The direct call that
        // follows fills the list for the first time, whether or not observing reports the current
        // value.
        subscription_ = stored_.observe([this](const RetentionPolicy& policy) { show(policy); });
        show(stored_.get());
    }

private:
    // Takes a change to apply rather than a finished policy, so an edit touches just its own kind
    // and carries no copy of the other settings.
    void edit(std::function<void(RetentionPolicy&)> change) { proposal_->propose(change); }

    void show(const RetentionPolicy& policy)
    {
        // The old rows and menu may be running the signal that led here: they go when it is over.
        while (QLayoutItem* item = rows_->takeAt(0)) {
            // Taking an item out of a layout does not remove its widget. Hiding and detaching it
            // clears the screen at once, while deleteLater waits for the event loop. The widget is
            // not checked for null because rows_ receives widgets and no spacers or nested
            // layouts.
            item->widget()->hide();
            item->widget()->setParent(nullptr);
            item->widget()->deleteLater();
            delete item;
        }
        addMenu_->menu()->deleteLater();
        addMenu_->setMenu(new QMenu(addMenu_));
        if (policy.perKindMaxAge.empty()) {
            QLabel* empty = makeSettingsFootnote("settings.history.perType.empty", locale_);
            rows_->addWidget(empty);
        }
        for (ContentKind kind : perTypeRetentionKinds) {
            const auto age = policy.perKindMaxAge.find(kind);
            // A kind without its own age becomes a menu entry instead of a row. Choosing it
            // proposes the starting age, and the row appears once the stored policy holds it.
            if (age == policy.perKindMaxAge.end()) {
                addMenu_->menu()->addAction(settingsText(kindKey(kind), locale_), [this, kind] {
                    edit([kind](RetentionPolicy& edited) { edited.perKindMaxAge[kind] = addedAge; });
                });
                continue;
            }
            rows_->addWidget(row(kind, keepHistoryChoice(age->second)));
        }
        // When all 16 kinds have an age, the menu is empty and the button would open nothing, so
        // it is disabled.
        addMenu_->setEnabled(!addMenu_->menu()->isEmpty());
    }

    QWidget* row(ContentKind kind, KeepHistoryChoice shown)
    {
        auto* row = new QWidget;
        row->setObjectName(QString::fromStdString(std::string(rawValue(kind))));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        const QString name = settingsText(kindKey(kind), locale_);
        layout->addWidget(new QLabel(name, row));
        layout->addStretch();
        auto* picker = new QComboBox(row);
        picker->setAccessibleName(settingsText("settings.history.perType.keepFor", locale_));
        for (KeepHistoryChoice age : ages)
            picker->addItem(settingsText(labelKey(age), locale_));
        // Longer than a year has no entry here: the picker then shows none.
        const auto position = std::ranges::find(ages, shown);
        // For oneWeek the position is 3. A choice outside the array gives -1, which leaves the box
        // blank instead of showing a wrong age.
        picker->setCurrentIndex(position == ages.end() ? -1 : static_cast<int>(position - ages.begin()));
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // building a row proposes nothing.
        QObject::connect(picker, &QComboBox::activated, row, [this, kind](int index) {
            const Duration age = *maxAge(ages[static_cast<std::size_t>(index)]);
            edit([kind, age](RetentionPolicy& edited) { edited.perKindMaxAge[kind] = age; });
        });
        layout->addWidget(picker);
        auto* remove = new QToolButton(row);
        remove->setObjectName("remove");
        remove->setText(QStringLiteral("−"));
        remove->setAutoRaise(true);
        remove->setAccessibleName(
            QString::fromStdString(SettingsUIStrings::shared().formatted("settings.list.remove %@", {name.toStdString()}, locale_)));
        // Erasing the entry, rather than storing some long age, is what moves the kind back into
        // the add menu on the next rebuild.
        QObject::connect(remove, &QToolButton::clicked, row,
                         [this, kind] { edit([kind](RetentionPolicy& edited) { edited.perKindMaxAge.erase(kind); }); });
        layout->addWidget(remove);
        return row;
    }

    SettingBinding<RetentionPolicy> stored_;
    std::shared_ptr<RetentionProposal> proposal_;
    Locale locale_;
    QVBoxLayout* rows_;
    QToolButton* addMenu_;
    // Declared last and so destroyed first: the observer, which uses this object, ends before the
    // members it touches are gone.
    Subscription subscription_;
};

} // namespace

QWidget* makePerTypeRetention(SettingBinding<RetentionPolicy> stored, std::shared_ptr<RetentionProposal> proposal, const Locale& locale)
{
    auto* anchor = new SettingsSearchAnchor("settings.history.perType");
    auto* layout = new QVBoxLayout(anchor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PerTypeRetentionList(std::move(stored), std::move(proposal), locale));
    return anchor;
}

} // namespace tavlo::settingsui
