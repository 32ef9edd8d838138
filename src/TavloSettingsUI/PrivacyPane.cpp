#include "TavloSettingsUI/PrivacyPane.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/AnchoredSection.h"
#include "TavloSettingsUI/CaptureControls.h"
#include "TavloSettingsUI/ChoicePicker.h"
#include "TavloSettingsUI/ExcludedAppsList.h"
#include "TavloSettingsUI/FixedSwitchRow.h"
#include "TavloSettingsUI/RetentionConfirmation.h"
#include "TavloSettingsUI/SettingsChoices.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/StringListEditor.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

template <typename Enum> std::vector<std::pair<Enum, std::string>> choices(const std::string& prefix)
{
    std::vector<std::pair<Enum, std::string>> options;
    for (Enum value : allCases<Enum>())
        options.emplace_back(value, prefix + std::string(rawValue(value)));
    return options;
}

std::string lockSecondLine(AuthenticationAvailability availability)
{
    switch (availability) {
    case AuthenticationAvailability::biometricsOrPassword:
        return "settings.privacy.appLock.touchID";
    case AuthenticationAvailability::passwordOnly:
        return "settings.privacy.appLock.password";
    case AuthenticationAvailability::unavailable:
        break;
    }
    return "settings.privacy.appLock.unavailable";
}

// The switch shows the stored flag; a flip goes to the lock model, which asks for authentication
// before turning it off and writes the flag when it may.
QWidget* lockSection(AppModel& app, MainExecutor& main, const Locale& locale)
{
    Preferences& preferences = *app.preferences;
    AppLockModel& lock = *app.appLock;
    const std::string reason = SettingsUIStrings::shared().string("settings.privacy.appLock.disableReason", locale);
    SettingBinding<bool> enabled{
        [&preferences] { return preferences.appLockEnabled.get(); },
        [&lock, &main, reason](bool on) {
            spawnDetached(main, [](AppLockModel* model, bool on, std::string reason) -> Task<void> {
                co_await model->setEnabled(on, std::move(reason));
            }(&lock, on, reason));
        },
        [&preferences](std::function<void(const bool&)> observer) { return preferences.appLockEnabled.observe(std::move(observer)); }};
    QWidget* toggleRow = makeToggleRow("settings.privacy.appLock", enabled, locale, lockSecondLine(lock.availability.get()));
    auto* toggle = toggleRow->findChild<QCheckBox*>();
    // The model keeps the flag when it refuses: the switch goes back to what is stored.
    QObject::connect(toggle, &QCheckBox::toggled, toggle, [toggle, &preferences] {
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(preferences.appLockEnabled.get());
    });
    auto* secondLine = toggleRow->findChildren<QLabel*>().value(1);
    followChanges(toggleRow, {changeOf(lock.availability)}, [&lock, toggle, secondLine, locale] {
        const AuthenticationAvailability availability = lock.availability.get();
        toggle->setEnabled(availability != AuthenticationAvailability::unavailable);
        if (secondLine) {
            secondLine->setText(QString::fromStdString(SettingsUIStrings::shared().string(lockSecondLine(availability), locale)));
            toggle->setAccessibleDescription(secondLine->text());
        }
    });
    QWidget* timeout = makeChoicePicker<AppLockTimeout>("settings.privacy.appLock.timeout", bindingTo(preferences.appLockTimeout),
                                                        choices<AppLockTimeout>("settings.privacy.appLock."), locale);
    enableWhen(timeout,
               condition(
                   [&preferences, &lock] {
                       return preferences.appLockEnabled.get() && lock.availability.get() != AuthenticationAvailability::unavailable;
                   },
                   {changeOf(preferences.appLockEnabled), changeOf(lock.availability)}));
    return makeSettingsSection(std::nullopt, {toggleRow, timeout}, locale);
}

QWidget* listEditor(Setting<std::vector<std::string>>& setting, const std::string& placeholderKey, const std::string& emptyKey,
                    const Locale& locale)
{
    return new StringListEditor(bindingTo(setting), placeholderKey, emptyKey, locale);
}

QWidget* markedSection(Preferences& preferences, const Locale& locale)
{
    // Capture always honours the concealed and transient markers; the row only says so.
    QWidget* respectRow = makeFixedSwitchRow("settings.privacy.respectMarkers", true, "settings.privacy.respectMarkers.footnote", locale);

    Setting<std::int64_t>& seconds = preferences.keepConcealedInMemorySeconds;
    SettingBinding<bool> keeps{[&seconds] { return seconds.get() > 0; }, [&seconds](bool on) { seconds.set(on ? 300 : 0); },
                               [&seconds](std::function<void(const bool&)> observer) {
                                   return seconds.observe(
                                       [observer = std::move(observer)](const std::int64_t& value) { observer(value > 0); });
                               }};
    QWidget* duration = makeChoicePicker<std::int64_t>(
        "settings.privacy.keepConcealed.duration", bindingTo(seconds),
        {{60, "settings.privacy.otp.oneMinute"}, {300, "settings.privacy.otp.fiveMinutes"}, {600, "settings.privacy.otp.tenMinutes"}},
        locale);
    enableWhen(duration, keeps);
    return makeSettingsSection(
        "settings.privacy.section.marked",
        {respectRow, makeToggleRow("settings.privacy.keepConcealed", keeps, locale, "settings.privacy.keepConcealed.footnote"), duration},
        locale);
}

QWidget* secretsSection(const AppModel& app, Preferences& preferences, const std::shared_ptr<RetentionProposal>& proposal,
                        const Locale& locale)
{
    const auto secretKinds = allCases<SecretKind>();
    QWidget* grid = makeKindGrid<SecretKind>(bindingTo(preferences.secretKinds), secretKinds, "settings.privacy.secret.", locale);
    enableWhen(grid, bindingTo(preferences.hideSecrets));
    QWidget* lifetime = makeChoicePicker<SecretLifetimeChoice>(
        "settings.privacy.secretLifetime",
        proposedChoice<SecretLifetimeChoice>(
            bindingTo(preferences.retention), proposal,
            [](const RetentionPolicy& policy) { return secretLifetimeChoice(policy.sensitiveMaxAge); },
            &RetentionProposal::proposeSecretLifetime),
        choices<SecretLifetimeChoice>("settings.privacy.secretLifetime."), locale);
    auto* notSensitive = new SettingsSearchAnchor("settings.privacy.notSensitive");
    auto* column = new QVBoxLayout(notSensitive);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new QLabel(QString::fromStdString(SettingsUIStrings::shared().string("settings.privacy.notSensitive", locale))));
    column->addWidget(listEditor(preferences.notSensitivePatterns, "settings.privacy.notSensitive.placeholder",
                                 "settings.privacy.notSensitive.empty", locale));
    // Without a keyring the key lives in a file beside the settings: the user should know.
    const bool keyInFile = app.sealingKeyInFile && app.sealingKeyInFile();
    return makeSettingsSection(
        "settings.privacy.section.secrets",
        {makeToggleRow("settings.privacy.hideSecrets", bindingTo(preferences.hideSecrets), locale), grid, lifetime, notSensitive}, locale,
        keyInFile ? std::optional<std::string>("settings.privacy.sealingKeyInFile") : std::nullopt);
}

QWidget* oneTimeCodesSection(Preferences& preferences, const Locale& locale)
{
    QWidget* deleteAfterPaste =
        makeToggleRow("settings.privacy.otp.deleteAfterPaste", bindingTo(preferences.deleteOneTimeCodesAfterPaste), locale);
    enableWhen(deleteAfterPaste, bindingTo(preferences.detectOneTimeCodes));
    QWidget* lifetime = makeChoicePicker<OneTimeCodeLifetime>("settings.privacy.otp.lifetime", bindingTo(preferences.oneTimeCodeLifetime),
                                                              choices<OneTimeCodeLifetime>("settings.privacy.otp."), locale);
    enableWhen(lifetime, bindingTo(preferences.detectOneTimeCodes));
    return makeAnchoredSection(
        "settings.privacy.oneTimeCodes",
        {makeToggleRow("settings.privacy.otp.detect", bindingTo(preferences.detectOneTimeCodes), locale), deleteAfterPaste, lifetime},
        locale);
}

// X11 lets any client read the screen: a switch shown on would promise a protection the user does
// not have. Off and disabled, with the note; the stored value stays for a desktop that can honour it.
QWidget* networkSection(const Locale& locale)
{
    return makeAnchoredSection(
        "settings.privacy.network",
        {makeFixedSwitchRow("settings.privacy.screenCapture", false, "settings.privacy.screenCapture.unsupported", locale)}, locale);
}

QWidget* ledgerSection(Preferences& preferences, const SettingsActions& actions, const Locale& locale)
{
    auto* open = new QPushButton(QString::fromStdString(SettingsUIStrings::shared().string("settings.privacy.ledger.open", locale)));
    QObject::connect(open, &QPushButton::clicked, open, [show = actions.show] {
        if (show)
            show(SettingsDestination{SettingsDestination::Place::privacyLedger});
    });
    return makeSettingsSection(std::nullopt,
                               {makeSettingsRow("settings.privacy.ledger", open, locale, "settings.privacy.ledger.footnote"),
                                makeChoicePicker<LedgerRetention>("settings.privacy.ledger.keep", bindingTo(preferences.ledgerRetention),
                                                                  choices<LedgerRetention>("settings.privacy.ledger."), locale)},
                               locale);
}

} // namespace

QWidget* makePrivacyPane(const SettingsPaneEnvironment& environment)
{
    AppModel& app = environment.context->app();
    Preferences& preferences = *app.preferences;
    MainExecutor& main = *environment.main;
    const Locale& locale = environment.locale;
    const std::shared_ptr<RetentionProposal> proposal = RetentionProposal::forApp(app, main);

    QWidget* form = makeSettingsForm({
        lockSection(app, main, locale),
        makeAnchoredSection("settings.privacy.neverSave", {makeExcludedAppsList(*app.profiles, main, locale)}, locale),
        makeAnchoredSection("settings.privacy.windowTitles",
                            {listEditor(preferences.ignoredWindowTitlePatterns, "settings.privacy.windowTitles.placeholder",
                                        "settings.list.empty", locale)},
                            locale),
        makeAnchoredSection(
            "settings.privacy.content",
            {listEditor(preferences.ignoredContentPatterns, "settings.privacy.content.placeholder", "settings.list.empty", locale)}, locale,
            "settings.privacy.content.footnote"),
        markedSection(preferences, locale),
        secretsSection(app, preferences, proposal, locale),
        oneTimeCodesSection(preferences, locale),
        networkSection(locale),
        ledgerSection(preferences, environment.context->actions(), locale),
    });
    attachRetentionConfirmation(form, proposal, locale);
    return form;
}

} // namespace tavlo::settingsui
