/*
 * Builds two settings rows whose contents come from a SettingBinding. Button clicks and slider
 * moves write the binding, and a callback passed to followChanges reads it back and redraws, so
 * the edit handlers leave the list rows and the value label alone. A change made elsewhere
 * therefore takes the same path to the screen as an edit made here. The lambdas hold copies of the
 * binding and the locale, since they run after the builder's reference parameters are gone.
 */
#include "TavloSettingsUI/HotkeyBehaviorRows.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettingsUI/AccessibleValue.h"
#include "TavloSettingsUI/AppLabel.h"
#include "TavloSettingsUI/InstalledApp.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/ShortcutLists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavlo::settingsui {

namespace {

// In milliseconds. The slider's limits, 150 and 400, must stay multiples of it; otherwise rounding
// in makePeekDelayRow could give a position outside the range, which setValue would clamp to one
// that is not a multiple.
constexpr int delayStep = 10;

QWidget* passThroughRow(const std::string& bundleID, const SettingBinding<std::vector<std::string>>& bundleIDs, const Locale& locale)
{
    auto* row = new QWidget;
    row->setObjectName(QString::fromStdString(bundleID));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeAppLabel(bundleID, locale, row));
    layout->addStretch();
    auto* remove = new QToolButton(row);
    remove->setObjectName("remove");
    remove->setAutoRaise(true);
    remove->setIcon(settingsSymbolIcon("minus.circle", TavloColor::glyphSecondary(), 14, *row));
    // The name includes the application's, so that a screen reader can tell the remove buttons of
    // several rows apart.
    remove->setAccessibleName(QString::fromStdString(
        SettingsUIStrings::shared().formatted("settings.list.remove %@", {InstalledApp::lookUp(bundleID).displayName()}, locale)));
    QObject::connect(remove, &QToolButton::clicked, row, [bundleIDs, bundleID] {
        // Reads the list at click time, because it may have changed since this row was built.
        // std::erase drops each equal entry, so an id that was stored twice goes with one click.
        std::vector<std::string> kept = bundleIDs.get();
        std::erase(kept, bundleID);
        bundleIDs.set(std::move(kept));
    });
    layout->addWidget(remove);
    return row;
}

} // namespace

QWidget* makePassThroughAppsList(SettingBinding<std::vector<std::string>> bundleIDs, const Locale& locale, ApplicationChooser choose)
{
    auto* list = new QWidget;
    list->setObjectName("passThroughApps");
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    layout->addLayout(rows);
    auto* addRow = new QHBoxLayout;
    addRow->addStretch();
    auto* add = new QPushButton(settingsText("settings.shortcuts.passThrough.add", locale), list);
    add->setObjectName("add");
    QObject::connect(add, &QPushButton::clicked, list, [list, bundleIDs, choose] {
        for (const std::filesystem::path& file : choose(list, false)) {
            const std::optional<std::string> id = applicationIDOf(file);
            // Read again for each file, so that an id added a moment ago in this loop counts as
            // listed. If two chosen files give the same id, the first is appended and the second
            // skipped. A file without an id is skipped too, and the rest are still added.
            std::vector<std::string> listed = bundleIDs.get();
            if (!id || std::ranges::find(listed, *id) != listed.end())
                continue;
            listed.push_back(*id);
            bundleIDs.set(std::move(listed));
        }
    });
    addRow->addWidget(add);
    layout->addLayout(addRow);
    // Rebuilds the whole list instead of patching it, so the rows keep the stored order and the
    // footnote for an empty list comes and goes by itself.
    followChanges(list, {changeOfBinding(bundleIDs)}, [rows, bundleIDs, locale] {
        clearRows(rows);
        const std::vector<std::string> listed = bundleIDs.get();
        if (listed.empty())
            rows->addWidget(makeSettingsFootnote("settings.shortcuts.passThrough.empty", locale));
        for (const std::string& bundleID : listed)
            rows->addWidget(passThroughRow(bundleID, bundleIDs, locale));
    });
    return list;
}

QWidget* makePeekDelayRow(SettingBinding<Duration> delay, const Locale& locale)
{
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* slider = new QSlider(Qt::Horizontal, content);
    slider->setObjectName("delay");
    // Before anything asks for its accessible interface, which Qt makes once.
    setAccessibleValue(slider, QString());
    slider->setRange(150, 400);
    slider->setSingleStep(delayStep);
    slider->setPageStep(5 * delayStep);
    slider->setMinimumWidth(140);
    layout->addWidget(slider);
    auto* value = new QLabel(content);
    value->setObjectName("value");
    value->setFont(tokenFont(TavloFont::meta));
    value->setMinimumWidth(56);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(value);
    QObject::connect(slider, &QSlider::valueChanged, content, [slider, delay](int position) {
        // A drag passes through every value; only multiples of the step are stored.
        const int snapped = static_cast<int>(std::lround(position / static_cast<double>(delayStep))) * delayStep;
        // setValue emits valueChanged again, and that nested call does the storing. At 237,
        // lround(23.7) is 24, so the slider moves to 240; the nested call finds 240 already
        // rounded and stores it, while this one returns. Without the return, the value would be
        // stored twice.
        if (snapped != position) {
            slider->setValue(snapped);
            return;
        }
        delay.set(delayForSlider(snapped));
    });
    followChanges(content, {changeOfBinding(delay)}, [slider, value, delay, locale] {
        const double milliseconds = delayMilliseconds(delay.get());
        const auto whole = static_cast<std::int64_t>(std::trunc(milliseconds));
        {
            // Showing a stored value must not store it again. Unblocked, a stored 237 would be
            // rounded by the handler above and written back as 240, and a stored 500 would be
            // overwritten with 400. The label still shows the unclamped value, so 500 reads as 500
            // with the slider at its right end. Clamping happens in 64 bits, before the narrowing
            // to int.
            const QSignalBlocker blocker(slider);
            slider->setValue(static_cast<int>(std::clamp<std::int64_t>(whole, 150, 400)));
        }
        const SettingsUIStrings& strings = SettingsUIStrings::shared();
        value->setText(QString::fromStdString(strings.formatCount("settings.common.milliseconds %lld", whole, locale)));
        setAccessibleValue(slider, QString::fromStdString(strings.formatCount("settings.common.milliseconds.spoken %lld", whole, locale)));
    });
    return makeSettingsRow("settings.shortcuts.peekDelay", content, locale);
}

} // namespace tavlo::settingsui
