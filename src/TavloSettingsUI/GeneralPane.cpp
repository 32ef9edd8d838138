/*
 * Assembles the General pane from sections of rows, most of them bound directly to a preference so
 * that the control shows and edits the stored value. Rows that depend on more than one preference
 * are built by small helpers: one note follows live state, another is chosen once while the pane
 * is built, and the haptics switch is disabled after construction. The language row works through
 * the settings actions and the updates section through the update model, so neither is handed the
 * preferences.
 */
#include "TavloSettingsUI/GeneralPane.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/ChoicePicker.h"
#include "TavloSettingsUI/FixedSwitchRow.h"
#include "TavloSettingsUI/LanguagePicker.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/UpdatesSection.h"

#include <QCheckBox>
#include <QLabel>

namespace tavlo::settingsui {

namespace {

// Shown while Return would paste but Tavlo can only copy.
QWidget* copyOnlyNote(AppModel& app, const Locale& locale)
{
    // The condition below captures the app and its preferences by reference, so both have to
    // outlive this note.
    QLabel* note = makeSettingsFootnote("settings.general.returnAction.copyOnly", locale);
    Preferences& preferences = *app.preferences;
    // The condition reads two observables and both are listed as triggers; with one left out, the
    // note would stay stale after that one changed. With copy-only in effect and Return set to
    // copy the note is hidden, and switching Return to paste brings it up.
    showWhen(
        note,
        condition([&app, &preferences] { return app.copyOnly->inEffect.get() && preferences.returnAction.get() == ReturnKeyAction::paste; },
                  {changeOf(preferences.returnAction), changeOf(app.copyOnly->inEffect)}));
    return note;
}

// Nothing on this desktop gives haptic feedback: the switch would read as working. It shows the
// stored value, greyed, and never writes it.
QWidget* hapticsRow(Preferences& preferences, const Locale& locale)
{
    // The row is built with the real binding so that it shows what is stored; a fixed switch row
    // would need a state passed in and could not follow the preference.
    QWidget* row =
        makeToggleRow("settings.general.haptics", bindingTo(preferences.hapticFeedback), locale, "settings.general.haptics.unsupported");
    // This relies on the row containing a QCheckBox: findChild searches all descendants and gives
    // null when there is none, so a toggle row built from another control needs another lookup
    // here.
    row->findChild<QCheckBox*>()->setEnabled(false);
    return row;
}

// Sounds keep quiet while the screen is shared, as far as the desktop says it is: the line says
// whether this one does.
QWidget* sharingNote(const SettingsActions& actions, const Locale& locale)
{
    // A missing callback counts as a desktop that cannot tell. The answer is taken once, while the
    // pane is built, and picks between two fixed footnotes.
    const bool tells = actions.tellsScreenSharing && actions.tellsScreenSharing();
    return makeSettingsFootnote(tells ? "settings.general.sounds.quietWhileSharing" : "settings.general.sounds.whileSharing", locale);
}

} // namespace

QWidget* makeGeneralPane(const SettingsPaneEnvironment& environment)
{
    // These are references rather than copies, so the bindings made below refer to the app's live
    // preferences and not to a snapshot.
    AppModel& app = environment.context->app();
    Preferences& preferences = *app.preferences;
    const Locale& locale = environment.locale;
    // This section passes no heading key; its single row stands first in the form.
    QWidget* login = makeSettingsSection(
        std::nullopt, {makeToggleRow("settings.general.launchAtLogin", bindingTo(preferences.launchAtLogin), locale)}, locale);
    // The copy-only note comes directly after the Return picker because it qualifies that choice.
    // The picker for what follows a paste edits a plain bool, worded as two options: true closes
    // the panel and false keeps it open. Each option pairs a value with the key of its label, so a
    // new enum case shows up here only when a pair is added for it.
    QWidget* pasting = makeSettingsSection(
        "settings.general.section.pasting",
        {makeChoicePicker<ReturnKeyAction>("settings.general.returnAction", bindingTo(preferences.returnAction),
                                           {{ReturnKeyAction::paste, "settings.general.returnAction.paste"},
                                            {ReturnKeyAction::copy, "settings.general.returnAction.copy"}},
                                           locale),
         copyOnlyNote(app, locale),
         makeChoicePicker<ClickBehavior>(
             "settings.general.click", bindingTo(preferences.clickBehavior),
             {{ClickBehavior::select, "settings.general.click.select"}, {ClickBehavior::paste, "settings.general.click.paste"}}, locale),
         makeChoicePicker<bool>("settings.general.afterPaste", bindingTo(preferences.closePanelAfterPaste),
                                {{true, "settings.general.afterPaste.close"}, {false, "settings.general.afterPaste.keepOpen"}}, locale),
         makeChoicePicker<ClipboardRestorePolicy>("settings.general.restore", bindingTo(preferences.clipboardRestore),
                                                  {{ClipboardRestorePolicy::afterAlteredPastes, "settings.general.restore.afterAltered"},
                                                   {ClipboardRestorePolicy::always, "settings.general.restore.always"},
                                                   {ClipboardRestorePolicy::never, "settings.general.restore.never"}},
                                                  locale),
         makeToggleRow("settings.general.moveToTop", bindingTo(preferences.moveToTopAfterPaste), locale),
         makeChoicePicker<SearchMemory>("settings.general.searchMemory", bindingTo(preferences.searchMemory),
                                        {{SearchMemory::off, "settings.general.searchMemory.off"},
                                         {SearchMemory::thirtySeconds, "settings.general.searchMemory.thirtySeconds"},
                                         {SearchMemory::fiveMinutes, "settings.general.searchMemory.fiveMinutes"}},
                                        locale)},
        locale);
    // Footnotes stand next to the control they explain, so the order of this list matters: the
    // notice line belongs to the capture picker above it, and the sharing note to the sounds
    // switch.
    QWidget* feedback = makeSettingsSection(
        "settings.general.section.feedback",
        // No notice window of Tavlo's own stands behind `hud` on this desktop: only the tray tick
        // reads the setting, so the choice is not offered and the line under it says why.
        {makeChoicePicker<CaptureFeedback>("settings.general.captureFeedback", bindingTo(preferences.captureFeedback),
                                           {{CaptureFeedback::menuBarTick, "settings.general.captureFeedback.menuBarTick"},
                                            {CaptureFeedback::none, "settings.general.captureFeedback.none"}},
                                           locale),
         makeSettingsFootnote("settings.general.captureFeedback.noNotice", locale),
         makeToggleRow("settings.general.menuBarIcon", bindingTo(preferences.showMenuBarIcon), locale,
                       "settings.general.menuBarIcon.footnote"),
         makeChoicePicker<MenuBarRecentCount>("settings.general.recentCount", bindingTo(preferences.menuBarRecentCount),
                                              {{MenuBarRecentCount::five, "settings.general.recentCount.five"},
                                               {MenuBarRecentCount::ten, "settings.general.recentCount.ten"},
                                               {MenuBarRecentCount::twenty, "settings.general.recentCount.twenty"}},
                                              locale),
         makeToggleRow("settings.general.sounds", bindingTo(preferences.soundsEnabled), locale, "settings.general.sounds.footnote"),
         sharingNote(environment.context->actions(), locale), hapticsRow(preferences, locale)},
        locale);
    // The announcement switch is given a literal false, so its position says nothing about the
    // stored preference, unlike the haptics row, which shows its own.
    QWidget* language = makeSettingsSection(
        "settings.general.section.languageAccessibility",
        {makeLanguageRow(environment.context->actions(), locale),
         // The desktop's announcer only logs (Platform/UI/Accessibility/ScreenReaderAnnouncer.h): shown off, so it
         // promises nothing, and the stored value is left as it is.
         makeFixedSwitchRow("settings.general.announceCaptures", false, "settings.general.announceCaptures.unsupported", locale)},
        locale);
    // The order in this list is the order of the sections. The update model is dereferenced here,
    // so it must exist before the pane is built.
    return makeSettingsForm({login, pasting, feedback, language, makeUpdatesSection(*app.update, locale)});
}

} // namespace tavlo::settingsui
