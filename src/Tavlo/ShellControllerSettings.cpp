// The settings actions: what the Settings and Privacy Ledger windows may ask of the application,
// built afresh for each window. The places a pane can send the user, the command-line tool's link,
// backing up now, clearing the ledger and the language chosen for this application.
//
// On this desktop the Shortcuts application and the script editor have no counterpart, so those
// two places do nothing; folders open in the file manager through xdg-open.
#include "Platform/Desktop/DesktopKeyBindings.h"
#include "Platform/Desktop/ScreenShareWatcher.h"
#include "Platform/Process/OwnProgram.h"
#include "Platform/Text/FileURL.h"
#include "Platform/Text/MessageLanguage.h"
#include "Tavlo/AppStrings.h"
#include "Tavlo/PanelWindowController.h"
#include "Tavlo/ShellController.h"
#include "Tavlo/ShellDialogs.h"
#include "Tavlo/XdgOpen.h"
#include "TavloAppCore/AppLanguageOverride.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CommandLineToolLink.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/OnboardingEntry.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloHotkeys/DesktopHeldShortcuts.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/KeyboardLayoutResolving.h"
#include "TavloWindowing/SystemScreenEnvironment.h"

#include <algorithm>
#include <cstdlib>

namespace tavlo {

namespace {

// Builds a set of closures for the settings windows and carries out what they ask. The closures
// that call back into the shell hold it weakly and lock it per call, so an open window does not
// keep the shell alive, and once it is gone they do nothing or give a neutral answer. Work that
// awaits goes through the small free coroutines, which hold a strong reference until the shell's
// own method has finished. The state of the command-line tool's link is not cached here: it is
// looked up from HOME and PATH whenever it is asked for.
std::filesystem::path homeFolder()
{
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// The three kinds that found a link carry its path along; notInstalled leaves the switch and
// carries none.
CommandLineToolStatus statusOf(const CommandLineToolLink::State& state)
{
    switch (state.kind) {
    case CommandLineToolLink::Kind::installed:
        return {CommandLineToolStatus::Kind::installed, state.link.string()};
    case CommandLineToolLink::Kind::outdated:
        return {CommandLineToolStatus::Kind::outdated, state.link.string()};
    case CommandLineToolLink::Kind::onCommandPath:
        return {CommandLineToolStatus::Kind::onCommandPath, state.link.string()};
    case CommandLineToolLink::Kind::notInstalled:
        break;
    }
    return CommandLineToolStatus::notInstalled();
}

CommandLineToolLink::State toolLinkState(const std::filesystem::path& tool, const std::filesystem::path& home)
{
    // getenv returns null for an unset variable, so that case is replaced by empty text before the
    // path is split into directories.
    const char* searched = std::getenv("PATH");
    return CommandLineToolLink::state(tool, CommandLineToolLink::candidateDirectories(home),
                                      CommandLineToolLink::commandPath(searched != nullptr ? searched : ""));
}

void openFolder(const std::filesystem::path& folder)
{
    XdgOpen::open(FileURL::fromPath(folder, true));
}

// A free coroutine with by-value parameters, not a coroutine lambda: parameters are copied into
// the coroutine frame, whereas a lambda's captures stay in the closure object and could be
// destroyed during the await.
Task<std::string> displayStringOf(std::shared_ptr<KeyboardLayoutResolving> keyboard, KeyCombo combo)
{
    std::string text = co_await keyboard->displayString(combo);
    co_return text;
}

Task<bool> isOffLayoutIn(std::shared_ptr<KeyboardLayoutResolving> keyboard, KeyCombo combo)
{
    const KeyboardLayoutResolving::PressedCombo pressed = co_await keyboard->pressedCombo(combo);
    co_return pressed.isSymbolMissing;
}

// The shell is locked once and held across the await. If it is already gone, the caller hears "not
// installed" and nothing is changed.
Task<CommandLineToolStatus> toolStatusOf(std::weak_ptr<ShellController> weak, bool installed)
{
    const std::shared_ptr<ShellController> shell = weak.lock();
    if (!shell)
        co_return CommandLineToolStatus::notInstalled();
    CommandLineToolStatus status = co_await shell->setCommandLineToolInstalled(installed);
    co_return status;
}

// False covers both a backup that was not done and a shell that no longer exists; the caller
// cannot tell them apart.
Task<bool> backedUpBy(std::weak_ptr<ShellController> weak)
{
    const std::shared_ptr<ShellController> shell = weak.lock();
    if (!shell)
        co_return false;
    const bool done = co_await shell->backUpNow();
    co_return done;
}

Task<bool> ledgerClearedBy(std::weak_ptr<ShellController> weak)
{
    const std::shared_ptr<ShellController> shell = weak.lock();
    if (!shell)
        co_return false;
    const bool done = co_await shell->clearLedger();
    co_return done;
}

} // namespace

// Callbacks that depend on an optional service are assigned only if that service exists at the
// time of this call; otherwise they keep their default. A service that appears later is picked up
// only by the next set of actions.
SettingsActions ShellController::settingsActions()
{
    const std::weak_ptr<ShellController> weak = weak_from_this();
    SettingsActions actions;
    actions.appURL = OwnProgram::executableToStart();
    actions.keyboardLayout = [] { return KeyboardLayoutInfo::current(); };
    actions.hotkeysDidChange = [] {};
    if (hotkeyCenter)
        actions.isHeldByDesktop = desktopHeldShortcuts(hotkeyCenter->dispatcher().shared_from_this());
    // The closure shares ownership of the bindings themselves, so it works without locking the
    // shell, and it reads them afresh at each call.
    if (desktopKeyBindings)
        actions.desktopBindings = [bindings = desktopKeyBindings] {
            std::unordered_map<KeyCombo, std::string> named;
            // emplace keeps the entry already there, so when two bindings use the same key
            // combination the first one listed supplies the name.
            for (DesktopKeyBinding& binding : bindings->current())
                named.emplace(KeyCombo{binding.keyCode, KeyCombo::Modifiers(binding.modifiers)}, std::move(binding.action));
            return named;
        };
    if (environment && environment->keyboard) {
        actions.displayString = [keyboard = environment->keyboard](KeyCombo combo) { return displayStringOf(keyboard, combo); };
        actions.isOffLayout = [keyboard = environment->keyboard](KeyCombo combo) { return isOffLayoutIn(keyboard, combo); };
    }
    actions.show = [weak](SettingsDestination destination) {
        if (const auto shell = weak.lock())
            shell->showSettingsDestination(destination);
    };
    actions.commandLineToolStatus = [weak] {
        const auto shell = weak.lock();
        return shell ? shell->commandLineToolStatus() : CommandLineToolStatus::notInstalled();
    };
    actions.setCommandLineToolInstalled = [weak](bool installed) { return toolStatusOf(weak, installed); };
    actions.backUpNow = [weak] { return backedUpBy(weak); };
    // The screens are read when the pane asks, not when the actions are built, so later calls
    // follow changes in the list. Without a shell or a screen source the list is empty.
    actions.screenIDs = [weak] {
        std::vector<std::string> ids;
        if (const auto shell = weak.lock(); shell && shell->screens) {
            for (const ScreenGeometry& screen : shell->screens->screens())
                ids.push_back(screen.id);
        }
        return ids;
    };
    actions.tellsScreenSharing = [weak] {
        const auto shell = weak.lock();
        return shell && shell->screenShare && shell->screenShare->current().canTell;
    };
    actions.clearLedger = [weak] { return ledgerClearedBy(weak); };
    actions.relaunch = [weak] {
        if (const auto shell = weak.lock())
            shell->relaunch();
    };
    const auto languages = MessageLanguage::available();
    actions.appLanguages.assign(languages.begin(), languages.end());
    // Sorting gives the pane a stable order that does not depend on how the available languages
    // were enumerated.
    std::sort(actions.appLanguages.begin(), actions.appLanguages.end());
    // An isolated run keeps the choice in memory: it never writes the user's own preferences.
    const auto language = std::make_shared<AppLanguageOverride>(
        options.isIsolated() ? AppLanguageOverride(std::make_shared<InMemoryPreferenceStore>()) : AppLanguageOverride::standard());
    // Reader and writer share one override object, so a choice made through one is seen by the
    // other. In an isolated run each call of settingsActions makes a new in-memory store, so a
    // window built later starts without the earlier choice.
    actions.appLanguage = [language] { return language->language(); };
    actions.setAppLanguage = [language](std::optional<std::string> code) { language->setLanguage(code); };
    return actions;
}

void ShellController::showSettingsDestination(const SettingsDestination& destination)
{
    if (!app)
        return;
    using Place = SettingsDestination::Place;
    if (const auto* rules = std::get_if<SettingsDestination::SmartPinboardRules>(&destination.target)) {
        // The pinboard's panel, with its rule editor over it; a pinboard gone meanwhile leaves the
        // panel without one.
        openPanel({PanelOpenSource::Pinboard{rules->pinboard}}, PanelScope::pinboard(rules->pinboard));
        // This is a copy of the list, so the iterator found in it stays valid whatever happens to
        // the model's own list.
        const std::vector<Pinboard> boards = app->organization->pinboards.get();
        const auto board = std::ranges::find(boards, rules->pinboard, &Pinboard::id);
        if (board != boards.end() && panelWindow)
            panelWindow->controller->organization->editSmartRules(*board);
        return;
    }
    if (const auto* pinboard = std::get_if<SettingsDestination::Pinboard>(&destination.target)) {
        openPanel({PanelOpenSource::Pinboard{pinboard->pinboard}}, PanelScope::pinboard(pinboard->pinboard));
        return;
    }
    // Both pinboard alternatives have returned by now, so the target holds a Place. A new
    // alternative needs its own branch above, because std::get throws std::bad_variant_access when
    // the variant holds something else.
    switch (std::get<Place>(destination.target)) {
    case Place::privacyLedger:
        openPrivacyLedger();
        return;
    case Place::shortcutSheet:
    case Place::largestClips:
        // No scope is passed, so openPanel takes its plain open path. Both places lead to the same
        // panel.
        openPanel({PanelOpenSource::MenuBar{}}, std::nullopt);
        return;
    case Place::onboarding:
        // The task runs detached, so the pane's call returns without waiting for onboarding to
        // finish.
        spawnDetached(runtime.main, presentOnboarding({OnboardingEntry::RunAgain{}}));
        return;
    case Place::shortcutsApp:
    case Place::scriptDictionary:
        return;
    case Place::backups:
        if (environment) {
            std::error_code ignored;
            // The folder may not exist yet. The error_code overload does not throw on a file
            // system error, and opening is attempted whatever the outcome.
            std::filesystem::create_directories(environment->paths.backups, ignored);
            openFolder(environment->paths.backups);
        }
        return;
    case Place::restoreBackup:
        restoreBackup();
        return;
    case Place::dataFolder:
        if (environment)
            openFolder(environment->paths.applicationSupport);
        return;
    case Place::exportDiagnostics:
        exportDiagnostics(app);
        return;
    case Place::exportLedger:
        spawnDetached(runtime.main, exportLedger());
        return;
    }
}

std::filesystem::path ShellController::commandLineToolURL() const
{
    return commandLineTool;
}

CommandLineToolStatus ShellController::commandLineToolStatus() const
{
    return statusOf(toolLinkState(commandLineToolURL(), homeFolder()));
}

// The result describes the link as found or just installed, not the state that was requested.
// Choosing no folder changes no link and returns the current status. Only file system errors are
// handled here; other exceptions reach the awaiting caller.
Task<CommandLineToolStatus> ShellController::setCommandLineToolInstalled(bool installed)
{
    const auto self = shared_from_this();
    if (!installed) {
        const CommandLineToolLink::State state = toolLinkState(commandLineToolURL(), homeFolder());
        // Only a link reported as installed or outdated is removed. A tool of kind onCommandPath
        // is left alone, so switching off in that state removes nothing.
        if (state.kind == CommandLineToolLink::Kind::installed || state.kind == CommandLineToolLink::Kind::outdated) {
            try {
                CommandLineToolLink::remove(state.link);
            } catch (const std::filesystem::filesystem_error& error) {
                logger.error("Removing the tavlo link failed: {}", publicValue(std::string(error.what())));
            }
        }
        // The lookup is repeated after the attempt. If removal threw and the link is still there,
        // the pane is told so and does not show it as gone.
        co_return commandLineToolStatus();
    }
    // The code below uses the first candidate without a test, so candidateDirectories must return
    // at least one directory.
    const std::vector<std::filesystem::path> candidates = CommandLineToolLink::candidateDirectories(homeFolder());
    // The dialog opens in ~/.local/bin, which a new account does not have yet and the dialog could
    // not choose then; the login profile puts that folder on the user's path once it exists.
    std::error_code unmade;
    // A failure to create the folder is not fatal: the dialog opens regardless and the user can
    // pick another one.
    std::filesystem::create_directories(candidates.front(), unmade);
    const std::optional<std::filesystem::path> folder = dialogs->runOpenPanel(
        {candidates.front(), true, true, AppStrings::text("app.cli.choose.message"), AppStrings::text("app.cli.choose.button"), {}});
    if (!folder)
        co_return commandLineToolStatus();
    try {
        // The status is built from the path install returned, not from a new lookup, since the
        // chosen folder need not be among the directories toolLinkState searches.
        const std::filesystem::path link = CommandLineToolLink::install(*folder, commandLineToolURL());
        co_return CommandLineToolStatus{CommandLineToolStatus::Kind::installed, link.string()};
    } catch (const std::filesystem::filesystem_error& error) {
        logger.error("Installing the tavlo link failed: {}", publicValue(std::string(error.what())));
    }
    co_return commandLineToolStatus();
}

// True means the prune ran to its end. Missing services and a failed prune both give false, but
// only the failed prune is logged.
Task<bool> ShellController::clearLedger()
{
    const auto self = shared_from_this();
    if (!environment || !environment->ledger || !environment->time)
        co_return false;
    // A strong reference of its own keeps the store alive across the await, independent of the
    // environment.
    const std::shared_ptr<LedgerStore> ledger = environment->ledger;
    // The cutoff lies one second ahead so that entries written at this very moment fall before it:
    // at 12:00:05 it is 12:00:06, which covers an entry stamped 12:00:05. The addition saturates,
    // so a clock at the end of the range cannot overflow.
    const Timestamp before = environment->time->now().advancedSaturating(Duration::seconds(1));
    try {
        co_await ledger->prune(before);
    } catch (...) {
        logHandledFailure(Log::Category::app, "Clearing the ledger failed; its entries stay");
        co_return false;
    }
    co_return true;
}

} // namespace tavlo
