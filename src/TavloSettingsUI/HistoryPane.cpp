/*
 * Builds the History pane from toggles that write straight to preferences and from controls that
 * go through a proposal first. The retention controls share one RetentionProposal and the forget
 * buttons one ForgetProposal; each has a confirmation attached to the page, which follows the
 * proposal's state and reports the answer back. Erasing the whole history uses a separate sheet,
 * whose answer starts a task on the main executor. Callbacks hold the forget proposal by shared
 * pointer, so it lives as long as the widgets that use it.
 */
#include "TavloSettingsUI/HistoryPane.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Writer.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/ChoicePicker.h"
#include "TavloSettingsUI/EraseHistorySheet.h"
#include "TavloSettingsUI/ForgetProposal.h"
#include "TavloSettingsUI/PerTypeRetention.h"
#include "TavloSettingsUI/RetentionConfirmation.h"
#include "TavloSettingsUI/SettingsChoices.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace tavlo::settingsui {

namespace {

ForgetProposal::Actions forgetActions(AppModel& app)
{
    // The callbacks below capture these shared pointers by value, so they keep both objects alive
    // without holding on to the app reference.
    const std::shared_ptr<CaptureStatusModel> capture = app.capture;
    const std::shared_ptr<const TimeSource> time = app.time;
    return {
        [time](ForgetChoice choice) {
            // Clock, time zone and locale are read on each call, so a span measured at
            // confirmation takes account of the time that passed since the count, even across
            // midnight.
            return forgetSpan(choice, time->now(), Calendar(currentTimeZoneIdentifier(), Locale::current().identifier()));
        },
        [capture](Duration span) { return capture->countForgettable(span); },
        [capture](Duration span) { return capture->forget(span); },
    };
}

// The question shown while a forget is pending; its message gains the count once it arrives.
void attachForgetConfirmation(QWidget* page, const std::shared_ptr<ForgetProposal>& proposal, const Locale& locale)
{
    // The five-minute title only fills the box while it is built; the follower below sets the
    // title of the pending choice before the box opens.
    QMessageBox* box = makeConfirmationBox(page, "settings.history.forget.fiveMinutes.title", "settings.history.forget.confirm", locale,
                                           [proposal](bool confirmed) { confirmed ? proposal->confirm() : proposal->cancel(); });
    // The text joins two parts, the count sentence shared with the retention question and a fixed
    // sentence about forgetting. With no count yet, or one that could not be told, the first part
    // is asked for without a number.
    const auto showMessage = [box, locale](std::optional<std::int64_t> count) {
        box->setInformativeText(QString::fromStdString(RetentionProposal::message(count, locale)
                                                       + SettingsUIStrings::shared().string("settings.history.forget.message", locale)));
    };
    // One callback serves both observables, so it runs for a new question, for an arriving count
    // and for an answer, and has to derive the whole state of the box each time.
    followChanges(box, {changeOf(proposal->pending), changeOf(proposal->count)}, [box, proposal, showMessage, locale] {
        const std::optional<ForgetChoice> pending = proposal->pending.get();
        showMessage(proposal->count.get());
        // No pending choice means the question was answered or dropped; confirm and cancel both
        // clear it, and that is what hides the box.
        if (!pending) {
            box->hide();
            return;
        }
        // The raw name of the choice selects the title, so hour reads
        // settings.history.forget.hour.title.
        box->setText(settingsText("settings.history.forget." + std::string(rawValue(*pending)) + ".title", locale));
        box->setWindowTitle(box->text());
        // A count that arrives while the box is showing only changes its text; opening is left to
        // the case where it is hidden.
        if (!box->isVisible())
            box->open();
    });
}

QWidget* forgetRow(const std::shared_ptr<ForgetProposal>& proposal, const Locale& locale)
{
    auto* buttons = new QWidget;
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (ForgetChoice choice : {ForgetChoice::fiveMinutes, ForgetChoice::fifteenMinutes, ForgetChoice::hour, ForgetChoice::today}) {
        auto* button = new QPushButton(settingsText("settings.history.forget." + std::string(rawValue(choice)), locale), buttons);
        button->setObjectName(QString::fromStdString("forget." + std::string(rawValue(choice))));
        // A click only asks the question; nothing is deleted until the box is confirmed. Clicking
        // another span replaces the pending one.
        QObject::connect(button, &QPushButton::clicked, buttons, [proposal, choice] { proposal->request(choice); });
        layout->addWidget(button);
    }
    return makeSettingsRow("settings.history.forget", buttons, locale);
}

QWidget* eraseRow(AppModel& app, MainExecutor& main, const Locale& locale)
{
    auto* row = new SettingsSearchAnchor("settings.history.eraseAll");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* button = new QPushButton(settingsText("settings.history.eraseAll", locale), row);
    button->setObjectName("eraseAll");
    layout->addWidget(button);
    // The capture model is held by shared pointer but the executor by plain pointer, so the
    // executor must outlive this row and the erase it starts.
    QObject::connect(button, &QPushButton::clicked, row, [row, capture = app.capture, main = &main, locale] {
        QDialog* sheet = makeEraseHistorySheet(row, locale, [capture, main](bool includeProtected, std::function<void()> done) {
            // The coroutine lambda captures nothing and takes its data as parameters. Parameters
            // are copied into the coroutine frame, whereas captures stay in the lambda object, a
            // temporary that is gone once the coroutine has suspended and this statement has
            // ended.
            spawnDetached(*main, [](std::shared_ptr<CaptureStatusModel> capture, bool all, std::function<void()> done) -> Task<void> {
                co_await capture->eraseHistory(all);
                // Called after the erase has been awaited, so the sheet hears of its end and not
                // of its start.
                done();
            }(capture, includeProtected, std::move(done)));
        });
        // Each click makes a new sheet; without this, closed ones would pile up under the row
        // until the pane is destroyed.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    });
    return row;
}

} // namespace

QWidget* makeHistoryPane(const SettingsPaneEnvironment& environment)
{
    AppModel& app = environment.context->app();
    Preferences& preferences = *app.preferences;
    const Locale& locale = environment.locale;
    // One proposal serves both pickers and the per-type controls, so a single confirmation covers
    // them all.
    const std::shared_ptr<RetentionProposal> proposal = RetentionProposal::forApp(app, *environment.main);
    const SettingBinding<RetentionPolicy> stored = bindingTo(preferences.retention);

    std::vector<std::pair<KeepHistoryChoice, std::string>> ages;
    for (KeepHistoryChoice choice : allCases<KeepHistoryChoice>())
        ages.emplace_back(choice, labelKey(choice));
    std::vector<std::pair<KeepAtMostChoice, std::string>> counts;
    // The number itself ends the label key, so a case whose raw value is 500 needs the text
    // settings.history.keepAtMost.500.
    for (KeepAtMostChoice choice : RawValues<KeepAtMostChoice>::cases)
        counts.emplace_back(choice, "settings.history.keepAtMost." + std::to_string(rawValue(choice)));

    // The pickers read the stored policy through a converter but send a new choice to the
    // proposal's method instead of writing the preference themselves.
    QWidget* keeping =
        makeSettingsSection("settings.history.section.keeping",
                            {makeChoicePicker<KeepHistoryChoice>(
                                 "settings.history.keepFor",
                                 proposedChoice<KeepHistoryChoice>(
                                     stored, proposal, [](const RetentionPolicy& policy) { return keepHistoryChoice(policy.maxAge); },
                                     &RetentionProposal::proposeKeepHistory),
                                 ages, locale),
                             makeChoicePicker<KeepAtMostChoice>(
                                 "settings.history.keepAtMost",
                                 proposedChoice<KeepAtMostChoice>(
                                     stored, proposal, [](const RetentionPolicy& policy) { return keepAtMostChoice(policy.maxCount); },
                                     &RetentionProposal::proposeKeepAtMost),
                                 counts, locale),
                             makePerTypeRetention(stored, proposal, locale),
                             makeToggleRow("settings.history.protectTagged", bindingTo(preferences.protectTaggedClips), locale)},
                            locale, "settings.history.protectedFootnote");

    // The page exists apart from the form so that both confirmations have a widget to attach to.
    auto* page = new QWidget;
    const std::shared_ptr<ForgetProposal> forget = ForgetProposal::make(forgetActions(app), *environment.main);
    QWidget* erasing =
        makeSettingsSection("settings.history.section.erasing",
                            {makeToggleRow("settings.history.clearOnQuit", bindingTo(preferences.clearHistoryOnQuit), locale),
                             makeToggleRow("settings.history.clearOnRestart", bindingTo(preferences.clearHistoryOnRestart), locale),
                             makeToggleRow("settings.history.clearClipboard", bindingTo(preferences.clearClipboardOnErase), locale),
                             forgetRow(forget, locale), eraseRow(app, *environment.main, locale)},
                            locale);
    QWidget* form = makeSettingsForm({keeping, erasing});
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
    attachRetentionConfirmation(page, proposal, locale);
    attachForgetConfirmation(page, forget, locale);
    return page;
}

} // namespace tavlo::settingsui
