/*
 * Assembles the updates section from two toggles, a check row and two rows for an update that is
 * ready or found. The widgets hold no update state: clicks and toggles call the update model, and
 * changes of the model run closures that read it again to set texts, enabled states and
 * visibility. Those closures keep the model by reference and copy the locale. The status line is
 * chosen by a function of its own that needs no widget.
 */
#include "TavloSettingsUI/UpdatesSection.h"

#include "Platform/Text/DateFormatting.h"
#include "Platform/Text/ISO8601Writer.h"
#include "TavloAppCore/BuildVersion.h"
#include "TavloAppCore/UpdateModel.h"
#include "TavloSettingsUI/SettingConditions.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSupport/Timestamp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// The keys used here carry the placeholder %@ in their own text, which marks where the argument
// goes.
QString formatted(const std::string& key, const std::string& argument, const Locale& locale)
{
    return QString::fromStdString(SettingsUIStrings::shared().formatted(key, {argument}, locale));
}

// A short version of 1.2 with build 34 gives "1.2 (34)".
std::string appVersion()
{
    return std::string(BuildVersion::shortVersion) + " (" + std::string(BuildVersion::build) + ")";
}

// The conditions below read availability and the found and ready versions again on this trigger,
// so a change of one of those shows only when the state changes with it.
ChangeTrigger stateChanges(UpdateModel& update)
{
    return changeOf(update.state);
}

QWidget* checkRow(UpdateModel& update, const Locale& locale)
{
    auto* row = new SettingsSearchAnchor("settings.general.updates.checkNow");
    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    auto* version = new QLabel(formatted("settings.general.updates.version %@", appVersion(), locale), row);
    labels->addWidget(version);
    // Starts with the text for no check yet; showStatus replaces it with the line that fits the
    // model.
    QLabel* status = makeSettingsFootnote("settings.general.updates.lastChecked.never", locale, row);
    status->setObjectName(QStringLiteral("settings.general.updates.status"));
    labels->addWidget(status);
    auto* check = new QPushButton(settingsText("settings.general.updates.checkNow", locale), row);
    // The button's own text does not name the version, so a screen reader gets it as the
    // description.
    check->setAccessibleDescription(version->text());
    QObject::connect(check, &QPushButton::clicked, check, [&update] { update.checkForUpdates(); });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(labels, 1);
    layout->addWidget(check, 0, Qt::AlignTop);
    const auto showStatus = [status, &update, locale] {
        status->setText(QString::fromStdString(updateStatusLine(update.state.get(), update.lastChecked.get(), locale)));
    };
    // The line depends on two values that can change separately, so it follows both; with the
    // state alone, a new check date could stay unseen.
    followChanges(status, {stateChanges(update), changeOf(update.lastChecked)}, showStatus);
    // The button is off while a check runs, so it cannot ask for a second one in the meantime.
    enableWhen(check,
               condition([&update] { return update.isAvailable() && update.state.get().kind != UpdateState::Kind::checking; },
                         {stateChanges(update)}));
    return row;
}

// A found or ready update: its line and the button that leads to it.
QWidget* updateRow(UpdateModel& update, const Locale& locale, bool ready)
{
    // Called once for each value of `ready`; the flag picks the name, the texts, the version that
    // is read and the action, so the two rows cannot drift apart in layout.
    auto* row = new QWidget;
    row->setObjectName(ready ? QStringLiteral("settings.general.updates.ready") : QStringLiteral("settings.general.updates.available"));
    auto* line = new QLabel(row);
    auto* button =
        new QPushButton(settingsText(ready ? "settings.general.updates.relaunch" : "settings.general.updates.show", locale), row);
    // In a dialog the Enter key presses the default button; only the row of a ready update claims
    // that.
    button->setDefault(ready);
    // A ready update is installed, while the button for a found one makes the same call as the
    // check button.
    QObject::connect(button, &QPushButton::clicked, button, [&update, ready] {
        if (ready)
            update.installUpdate();
        else
            update.checkForUpdates();
    });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line, 1);
    layout->addWidget(button);
    const auto version = [&update, ready] { return ready ? update.readyVersion() : update.pendingVersion(); };
    // A ready version hides the row of the found one. With 2.1 both pending and ready, only the
    // ready row shows; with 2.1 just pending, only the other does.
    const auto shows = [&update, version, ready] { return version().has_value() && (ready || !update.readyVersion()); };
    showWhen(row, condition(shows, {stateChanges(update)}));
    // Without a version the old text stays in the label, which nobody sees because the same
    // missing version hides the row.
    const auto showLine = [line, version, locale, ready] {
        if (const auto shown = version())
            line->setText(formatted(ready ? "settings.general.updates.ready %@" : "settings.general.updates.available %@", *shown, locale));
    };
    followChanges(line, {stateChanges(update)}, showLine);
    return row;
}

} // namespace

// The order of the tests is the priority: a running or failed check hides the date of an earlier
// one, so a failed state with a date still gives the failure text.
std::string updateStatusLine(const UpdateState& state, const std::optional<Timestamp>& lastChecked, const Locale& locale)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    if (state.kind == UpdateState::Kind::checking)
        return strings.string("settings.general.updates.checking", locale);
    if (state.kind == UpdateState::Kind::failed)
        return strings.string("settings.general.updates.failed", locale);
    if (!lastChecked)
        return strings.string("settings.general.updates.lastChecked.never", locale);
    // The zone is asked for at each call, so a changed system time zone counts from the next time
    // the line is written.
    const std::string zone = currentTimeZoneIdentifier();
    // A skeleton names the fields and leaves their order and the hour cycle to the locale: the
    // same moment may read 18:05 in one and 6:05 PM in another.
    const std::string date = formattedDateFromSkeleton(lastChecked->milliseconds, "dMMMMyjmm", {locale.identifier(), zone});
    return strings.formatted("settings.general.updates.lastChecked %@", {date}, locale);
}

QWidget* makeUpdatesSection(UpdateModel& update, const Locale& locale)
{
    // Each binding bundles reading, writing and observing one model setting, so the toggle keeps
    // no copy that could differ from the model.
    const SettingBinding<bool> checks{
        [&update] { return update.automaticChecks(); }, [&update](bool on) { update.setAutomaticChecks(on); },
        [&update](std::function<void(const bool&)> observer) { return update.observeAutomaticChecks(std::move(observer)); }};
    const SettingBinding<bool> install{
        [&update] { return update.automaticInstall(); }, [&update](bool on) { update.setAutomaticInstall(on); },
        [&update](std::function<void(const bool&)> observer) { return update.observeAutomaticInstall(std::move(observer)); }};
    QWidget* checksRow = makeToggleRow("settings.general.updates.automaticChecks", checks, locale);
    QWidget* installRow =
        makeToggleRow("settings.general.updates.automaticInstall", install, locale, "settings.general.updates.automaticInstall.footnote");
    enableWhen(checksRow, condition([&update] { return update.isAvailable(); }, {stateChanges(update)}));
    // Installing by itself makes sense only when checks run by themselves, so this toggle is off
    // while the other is unset. The setting is not part of the update state and needs a trigger of
    // its own.
    enableWhen(installRow,
               condition([&update] { return update.isAvailable() && update.automaticChecks(); },
                         {stateChanges(update), [&update](std::function<void()> changed) {
                              // The new value is dropped because the condition reads both of its
                              // inputs again. What the observer call returns is passed on to
                              // whoever holds the trigger.
                              return update.observeAutomaticChecks([changed](const bool&) { changed(); });
                          }}));
    // Without an update driver the package manager updates Tavlo, which itself makes no network
    // request: the section is not offered at all rather than shown greyed.
    QWidget* section = makeSettingsSection(
        "settings.general.section.updates",
        {checksRow, installRow, checkRow(update, locale), updateRow(update, locale, true), updateRow(update, locale, false)}, locale);
    showWhen(section, condition([&update] { return update.isAvailable(); }, {stateChanges(update)}));
    return section;
}

} // namespace tavlo::settingsui
