/*
 * Decides which rows the tray menu has, in what order and with which commands, as plain values
 * without any widget. Inputs::read() takes one reading of the models, and items() hands it with
 * the context to a Builder, which appends section after section to a single list. Rows depend only
 * on that reading and on the context's clock, strings, front application and preview cache, so the
 * times left shown in them are fixed at the moment of building.
 */
#include "TavloMenuBarUI/MenuBarMenuContent.h"

#include "TavloAppCore/HotkeyCoordinator.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/PercentText.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <cmath>

namespace tavlo::MenuBarMenuContent {

namespace {

using Item = MenuBarMenuItem;
using Plain = MenuBarCommand::Plain;
using Modifiers = KeyCombo::Modifiers;

Item entry(std::string id, std::string title, std::optional<MenuBarCommand> command = std::nullopt)
{
    Item item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.command = std::move(command);
    return item;
}

// Has neither a command nor an enabled state: the row only informs.
Item disabled(std::string id, std::string title)
{
    Item item = entry(std::move(id), std::move(title));
    item.isEnabled = false;
    return item;
}

Item submenuEntry(std::string id, std::string title, std::vector<Item> submenu)
{
    Item item = entry(std::move(id), std::move(title));
    item.submenu = std::move(submenu);
    return item;
}

// Gives none when no shortcut is set or when the key code has no name, so the row then simply
// shows no key.
std::optional<Item::KeyEquivalent> hotkeyEquivalent(const std::optional<KeyCombo>& combo)
{
    if (!combo)
        return std::nullopt;
    const std::optional<std::string> key = keyName(combo->keyCode);
    if (!key)
        return std::nullopt;
    return Item::KeyEquivalent{*key, combo->modifiers};
}

// These kinds lose the middle of a long title and not its end, so that endings such as a file
// extension stay readable.
bool truncatesInMiddle(TavloSymbol::Kind kind)
{
    using Kind = TavloSymbol::Kind;
    static constexpr std::array middleKinds{Kind::link,     Kind::image,  Kind::screenshot,  Kind::file, Kind::files,
                                            Kind::filePath, Kind::folder, Kind::missingFile, Kind::pdf};
    return std::ranges::find(middleKinds, kind) != middleKinds.end();
}

// Keeps only clips without any sensitivity. Clip rows of the main list, the pinned submenu and the
// pinboards all pass through here, so sensitive text does not reach those titles; a one-time code
// has its own row.
std::vector<ClipSummary> plainClips(const std::vector<ClipSummary>& clips)
{
    std::vector<ClipSummary> kept;
    std::ranges::copy_if(clips, std::back_inserter(kept), [](const ClipSummary& clip) { return clip.sensitivity == Sensitivity::none; });
    return kept;
}

// Collects the rows in the order they are added. It keeps references to the inputs, the context
// and its strings, so these must outlive it, and it serves a single build() because the finished
// list is moved out at the end.
class Builder {
public:
    Builder(const Inputs& inputs, const Context& context) : in_(inputs), cx_(context), strings_(context.strings) { }

    std::vector<Item> build()
    {
        updateItems();
        // While locked, one unlock row replaces everything that shows stored content: code, clips,
        // pinboards and snippets. The queue, pause and application rows below are added in both
        // cases.
        if (in_.isLocked) {
            add(entry("unlock", strings_.menuUnlock(), Plain::unlock));
        } else {
            oneTimeCodeItem();
            recentClipItems();
            organizationItems();
        }
        add(Item::separator("separator.capture"));
        queueItem();
        transferItem();
        pauseItem();
        if (cx_.frontmostApp)
            add(entry("dontSave", strings_.menuDontSave(cx_.frontmostApp->displayName), MenuBarCommand::ExcludeApp{*cx_.frontmostApp}));
        add(entry("saveClipboard", strings_.menuSaveClipboard(), Plain::saveCurrentClipboard));
        add(Item::separator("separator.app"));
        Item open = entry("open", strings_.menuOpen(), Plain::openPanel);
        // Shows the user's own global shortcut, which may be absent; the keys of settings and quit
        // are fixed.
        open.keyEquivalent = hotkeyEquivalent(in_.panelHotkey);
        add(std::move(open));
        problemItems();
        // Offered only when locking is set up and not already in force, so it never appears
        // together with the unlock row.
        if (in_.isLockEnabled && !in_.isLocked)
            add(entry("lock", strings_.menuLock(), Plain::lock));
        add(entry("ledger", strings_.menuLedger(), Plain::openLedger));
        Item settings = entry("settings", strings_.menuSettings(), Plain::openSettings);
        settings.keyEquivalent = Item::KeyEquivalent{",", Modifiers::command};
        add(std::move(settings));
        updateCheckItem();
        add(entry("restart", strings_.menuRestart(), Plain::restart));
        Item quit = entry("quit", strings_.menuQuit(), Plain::quit);
        quit.keyEquivalent = Item::KeyEquivalent{"q", Modifiers::command};
        add(std::move(quit));
        return std::move(items_);
    }

private:
    void add(Item item) { items_.push_back(std::move(item)); }

    void updateItems()
    {
        using Kind = UpdateState::Kind;
        const UpdateState& update = in_.updateState;
        // A download in progress keeps the row of an available update. Only an update ready to
        // install changes the command to installing and names the version.
        if (update.kind == Kind::available || update.kind == Kind::downloading)
            add(entry("update.available", strings_.menuUpdateAvailable(), Plain::checkForUpdates));
        else if (update.kind == Kind::readyToInstall)
            add(entry("update.ready", strings_.menuUpdateReady(update.version), Plain::installUpdate));
        else
            return;
        // Reached only after an update row was added, so the menu does not begin with a lone
        // separator.
        add(Item::separator("separator.update"));
    }

    void oneTimeCodeItem()
    {
        // The sensitivity is checked again here, so a clip that is not marked as a one-time code
        // gets no row even if the model offers it.
        if (!in_.oneTimeCode || in_.oneTimeCode->sensitivity != Sensitivity::oneTimeCode)
            return;
        const ClipSummary& code = *in_.oneTimeCode;
        const std::string text = displayCode(code.previewText);
        Item item = entry("code", code.sourceApp ? strings_.menuCode(text, code.sourceApp->displayName) : strings_.menuCodeNoApp(text),
                          Plain::pasteOneTimeCode);
        // Must be the very text put into the title, because MenuBarMenu::styleFields() finds the
        // emphasized part by searching for it.
        item.emphasizedTitle = text;
        // A code without an expiry gets no second line. The remaining time is measured from the
        // context's clock.
        if (code.expiresAt)
            item.subtitle = strings_.menuCodeLeft(timeLeftText(code.expiresAt->date() - cx_.now, strings_.locale));
        item.image = Item::Image::oneTimeCode(code);
        // Ctrl+0 stays free for the code because the clip rows are numbered from 1.
        item.keyEquivalent = Item::KeyEquivalent{"0", Modifiers::command};
        add(std::move(item));
        add(Item::separator("separator.code"));
    }

    ClipDescriptor descriptor(const ClipSummary& clip) const
    {
        if (cx_.cache)
            return ClipDescriptor(clip, std::nullopt, *cx_.cache);
        return ClipDescriptor(clip, std::nullopt, std::optional<ClipAnalysis>());
    }

    void recentClipItems()
    {
        const std::vector<ClipSummary> clips = plainClips(in_.recentClips);
        // Tested after filtering, so the placeholder also appears when recent clips exist but all
        // of them are sensitive.
        if (clips.empty()) {
            add(disabled("noClips", strings_.menuNoClips()));
            return;
        }
        // Positions count the filtered clips, so the numbers run without gaps: if the second of
        // three clips is sensitive, the third becomes clip 2 and Ctrl+2.
        for (std::size_t i = 0; i < clips.size(); ++i)
            add(clipItem(clips[i], i));
    }

    // Makes the row that pastes a clip as it is and, as its alternate, the row that pastes plain
    // text and takes its place while Alt is held. Both carry the same clip and picture.
    Item clipItem(const ClipSummary& clip, std::size_t position) const
    {
        const ClipDescriptor described = descriptor(clip);
        const bool middle = truncatesInMiddle(described.symbol());
        const std::string title = described.title(strings_.locale);
        const std::string number = std::to_string(position + 1);
        // Asked of the descriptor separately, so the spoken label does not depend on the shortened
        // menu title.
        const std::string spoken = described.accessibilityLabel(strings_.locale, Timestamp::fromDate(cx_.now));

        Item item = entry("clip." + number, menuTitle(title, titleLimit, middle), MenuBarCommand::Paste{clip.id, false});
        item.accessibilityLabel = spoken;
        item.image = Item::Image::clip(clip);
        item.truncatesInMiddle = middle;
        // Positions 0 to 8 get the keys 1 to 9. From the tenth clip on there is no key, because an
        // equivalent is matched against a single digit.
        if (position < 9)
            item.keyEquivalent = Item::KeyEquivalent{number, Modifiers::command};

        // Measures the words the plain-text wording adds, by filling it with an empty title. One
        // is taken off because the boundaries outnumber the characters by one.
        const std::size_t suffixLength = characterStarts(strings_.menuAsPlainText("")).size() - 1;
        // The clip title gives up room so that the whole row keeps to the limit: with a limit of
        // 40 and 16 added characters, 24 remain. At least 8 are kept even when the wording is
        // longer. The subtraction is signed, since an unsigned one would wrap to a huge limit when
        // the wording exceeds it.
        const std::size_t plainLimit =
            std::max<std::ptrdiff_t>(8, static_cast<std::ptrdiff_t>(titleLimit) - static_cast<std::ptrdiff_t>(suffixLength));
        Item plain = entry("clip." + number + ".plain", strings_.menuAsPlainText(menuTitle(title, plainLimit, middle)),
                           MenuBarCommand::Paste{clip.id, true});
        // Relies on the entry's key having been set above: Ctrl+3 becomes Ctrl+Alt+3. Rows without
        // a key get an empty one with Alt alone, which no key press matches and which
        // MenuBarMenu::keyText() shows as nothing.
        plain.keyEquivalent = item.keyEquivalent ? Item::KeyEquivalent{number, Modifiers{Modifiers::command, Modifiers::option}}
                                                 : Item::KeyEquivalent{"", Modifiers::option};
        plain.image = item.image;
        plain.accessibilityLabel = strings_.menuAsPlainText(spoken);
        plain.truncatesInMiddle = middle;
        item.alternates.push_back(std::move(plain));
        return item;
    }

    // Clip rows for a pinned or pinboard submenu. They carry no keys and no alternates, since the
    // numbered keys belong to the main list. The prefix keeps identifiers apart between submenus,
    // as in "pinned.clip.1".
    std::vector<Item> submenuClipItems(const std::vector<ClipSummary>& clips, const std::string& prefix) const
    {
        std::vector<Item> items;
        const std::vector<ClipSummary> kept = plainClips(clips);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const ClipDescriptor described = descriptor(kept[i]);
            const bool middle = truncatesInMiddle(described.symbol());
            Item item = entry(prefix + ".clip." + std::to_string(i + 1), menuTitle(described.title(strings_.locale), titleLimit, middle),
                              MenuBarCommand::Paste{kept[i].id, false});
            item.image = Item::Image::clip(kept[i]);
            item.truncatesInMiddle = middle;
            items.push_back(std::move(item));
        }
        return items;
    }

    void organizationItems()
    {
        std::optional<Item> pinboards = pinboardsItem();
        std::optional<Item> snippets = snippetsItem();
        // The separator is added only when at least one of the two rows follows, so that no two
        // separators meet.
        if (!pinboards && !snippets)
            return;
        add(Item::separator("separator.organization"));
        if (pinboards)
            add(std::move(*pinboards));
        if (snippets)
            add(std::move(*snippets));
    }

    std::optional<Item> pinboardsItem() const
    {
        // The row appears when there is a pinboard or a pinned clip. The pinned submenu comes
        // first, ahead of the boards.
        if (in_.pinboards.empty() && in_.pinnedClips.empty())
            return std::nullopt;
        std::vector<Item> submenu;
        if (!in_.pinnedClips.empty()) {
            std::vector<Item> pinned = submenuClipItems(in_.pinnedClips, "pinned");
            pinned.push_back(Item::separator("pinned.separator"));
            pinned.push_back(entry("pinned.open", strings_.menuOpen(), Plain::openPinned));
            submenu.push_back(submenuEntry("pinned", strings_.menuPinned(), std::move(pinned)));
        }
        // Sorted in a copy because the inputs are read only. Boards with equal order keep the
        // sequence they came in: orders 2, 1, 1 list the two ones first, unchanged between
        // themselves.
        std::vector<Pinboard> boards = in_.pinboards;
        std::ranges::stable_sort(boards, {}, &Pinboard::sortOrder);
        for (const Pinboard& board : boards) {
            // The board's identifier, not its name, goes into the row's identifier, so two boards
            // of the same name stay distinct.
            const std::string prefix = "pinboard." + board.id.uuid().uuidString();
            const std::string title = menuTitle(board.name, titleLimit, false);
            const auto clips = in_.pinboardClips.find(board.id);
            // A board missing from the map and a board with an empty list are treated alike: a
            // plain row that opens the board. Other boards get a submenu whose last row does the
            // same.
            if (clips == in_.pinboardClips.end() || clips->second.empty()) {
                submenu.push_back(entry(prefix, title, MenuBarCommand::OpenPinboard{board.id}));
                continue;
            }
            std::vector<Item> items = submenuClipItems(clips->second, prefix);
            items.push_back(Item::separator(prefix + ".separator"));
            items.push_back(entry(prefix + ".open", strings_.menuOpen(), MenuBarCommand::OpenPinboard{board.id}));
            submenu.push_back(submenuEntry(prefix, title, std::move(items)));
        }
        return submenuEntry("pinboards", strings_.menuPinboards(), std::move(submenu));
    }

    std::optional<Item> snippetsItem() const
    {
        if (in_.snippets.empty())
            return std::nullopt;
        std::vector<Snippet> snippets = in_.snippets;
        // Most used first, and the more recently modified first among equals: of snippets used 5,
        // 3 and 3 times, the one used 5 times leads and the later edit decides the rest.
        std::ranges::stable_sort(snippets, [](const Snippet& a, const Snippet& b) {
            if (a.useCount != b.useCount)
                return a.useCount > b.useCount;
            return a.modifiedAt.milliseconds > b.modifiedAt.milliseconds;
        });
        static constexpr std::size_t listed = 15;
        // Cut only after sorting, so the 15 kept are the most used. The size test is needed
        // because the erase starts at the fifteenth position, which must exist. The row for all
        // snippets below leads to the rest.
        if (snippets.size() > listed)
            snippets.erase(snippets.begin() + listed, snippets.end());
        std::vector<Item> submenu;
        for (const Snippet& snippet : snippets) {
            const std::string title = snippet.title.empty() ? strings_.menuUntitledSnippet() : snippet.title;
            Item item = entry("snippet." + snippet.id.uuid().uuidString(), menuTitle(title, titleLimit, false),
                              MenuBarCommand::InsertSnippet{snippet.id});
            // The abbreviation serves as the second line of the row.
            item.subtitle = snippet.abbreviation;
            submenu.push_back(std::move(item));
        }
        submenu.push_back(Item::separator("separator.snippets"));
        submenu.push_back(entry("snippets.all", strings_.menuAllSnippets(), Plain::openSnippets));
        return submenuEntry("snippets", strings_.menuSnippets(), std::move(submenu));
    }

    // Without a queue this is a single row that starts collecting and shows its shortcut. In any
    // other phase it is a submenu titled with the progress of the queue.
    void queueItem()
    {
        if (std::holds_alternative<QueuePhase::None>(in_.queuePhase.value)) {
            Item start = entry("queue.start", strings_.queueStart(), Plain::queueStartCollecting);
            start.keyEquivalent = hotkeyEquivalent(in_.queueHotkey);
            add(std::move(start));
            return;
        }
        std::string title;
        // Each phase has its own numbers: collecting shows the entries gathered, ready those
        // remaining, and delivering both the delivered and the total.
        if (const auto* collecting = std::get_if<QueuePhase::Collecting>(&in_.queuePhase.value))
            title = strings_.queueCollecting(collecting->count);
        else if (const auto* ready = std::get_if<QueuePhase::Ready>(&in_.queuePhase.value))
            title = strings_.queueReady(ready->remaining);
        else if (const auto* delivering = std::get_if<QueuePhase::Delivering>(&in_.queuePhase.value))
            title = strings_.queueDelivering(delivering->delivered, delivering->total);

        std::vector<Item> submenu;
        Item pasteNext = entry("queue.pasteNext", strings_.queuePasteNext(), Plain::queuePasteNext);
        // Stays in the menu but is greyed out when no entry is waiting, so the submenu keeps its
        // shape between phases.
        pasteNext.isEnabled = in_.hasUpcomingQueueEntry;
        submenu.push_back(std::move(pasteNext));
        // Ending the collection makes sense only in that phase; the row is absent while the queue
        // is ready or delivering.
        if (std::holds_alternative<QueuePhase::Collecting>(in_.queuePhase.value))
            submenu.push_back(entry("queue.doneCollecting", strings_.queueDoneCollecting(), Plain::queueDoneCollecting));
        Item fifo = entry("queue.order.fifo", strings_.queueFifo(), MenuBarCommand::QueueSetOrder{QueueOrder::fifo});
        // Both marks are derived from the one stored order, so at most one of the two rows is
        // checked.
        fifo.isChecked = in_.queueOrder == QueueOrder::fifo;
        Item lifo = entry("queue.order.lifo", strings_.queueLifo(), MenuBarCommand::QueueSetOrder{QueueOrder::lifo});
        lifo.isChecked = in_.queueOrder == QueueOrder::lifo;
        submenu.push_back(submenuEntry("queue.order", strings_.queueOrder(), {std::move(fifo), std::move(lifo)}));
        submenu.push_back(Item::separator("separator.queue"));
        submenu.push_back(entry("queue.clear", strings_.queueClear(), Plain::queueClear));

        Item queue = submenuEntry("queue", std::move(title), std::move(submenu));
        queue.image = Item::Image::queue();
        add(std::move(queue));
    }

    void transferItem()
    {
        if (!in_.transferProgress)
            return;
        // The clamp keeps the text within 0 to 100 percent even if the progress overshoots: 0.456
        // gives 46 and 1.2 gives 100.
        const double fraction = std::clamp(*in_.transferProgress, 0.0, 1.0);
        const auto percent = static_cast<std::int64_t>(std::lround(fraction * 100));
        add(disabled("transfer", strings_.menuTransfer(percentText(percent, strings_.locale))));
    }

    // Shows one of three forms, tested in this order: setting up while capture has not started,
    // resuming while it is paused, and otherwise the submenu of pause lengths.
    void pauseItem()
    {
        // Before the user has agreed to capturing there is nothing to pause: the row says so and
        // leads back to setting up.
        if (!in_.captureStarted) {
            Item setup = entry("setup", strings_.menuFinishSetup(), Plain::finishSetup);
            setup.subtitle = strings_.menuNotCapturingYet();
            add(std::move(setup));
            return;
        }
        // While paused the row resumes directly, without a submenu. Its second line tells the time
        // left, or that the pause has no end when none is set.
        if (const auto* paused = std::get_if<CaptureState::Paused>(&in_.captureState.state)) {
            Item resume = entry("resume", strings_.pauseResume(), Plain::resume);
            resume.subtitle = paused->until ? strings_.pauseTimeLeft(timeLeftText(paused->until->date() - cx_.now, strings_.locale))
                                            : strings_.pauseIndefinite();
            add(std::move(resume));
            return;
        }
        using Pause = MenuBarCommand::Pause;
        std::vector<Item> submenu;
        submenu.push_back(entry("pause.5m", strings_.pauseFiveMinutes(), Pause{Duration::seconds(300)}));
        submenu.push_back(entry("pause.15m", strings_.pauseFifteenMinutes(), Pause{Duration::seconds(900)}));
        submenu.push_back(entry("pause.30m", strings_.pauseThirtyMinutes(), Pause{Duration::seconds(1800)}));
        submenu.push_back(entry("pause.1h", strings_.pauseOneHour(), Pause{Duration::seconds(3600)}));
        // Has its own command instead of a number of seconds, because the length depends on when
        // it is chosen.
        submenu.push_back(entry("pause.untilTomorrow", strings_.pauseUntilTomorrow(), Plain::pauseUntilTomorrow));
        if (cx_.frontmostApp)
            submenu.push_back(entry("pause.untilQuit", strings_.pauseUntilQuits(cx_.frontmostApp->displayName),
                                    MenuBarCommand::PauseUntilQuit{*cx_.frontmostApp}));
        // A pause without a duration lasts until the user resumes; the rows above with a duration
        // pass it in seconds.
        submenu.push_back(entry("pause.untilResumed", strings_.pauseUntilResumed(), Pause{std::nullopt}));
        submenu.push_back(Item::separator("separator.pause"));
        Item ignore = entry("pause.ignoreNext", strings_.pauseIgnoreNextCopy(), Plain::toggleIgnoreNextCopy);
        // The row toggles, and its check mark shows whether the next copy is going to be ignored.
        ignore.isChecked = in_.isIgnoringNextCopy;
        submenu.push_back(std::move(ignore));
        add(submenuEntry("pause", strings_.pauseTitle(), std::move(submenu)));
    }

    // The three checks are independent, so several warnings can stand together. Reading and
    // pasting lead to the repair of permissions, while secure input is only reported.
    void problemItems()
    {
        // A blocked capture and a restricted clipboard share one row, so both at once do not warn
        // twice.
        if (std::holds_alternative<CaptureState::Blocked>(in_.captureState.state) || in_.pasteboardRestricted) {
            Item read = entry("problem.read", strings_.menuProblemRead(), Plain::repairPermissions);
            read.image = Item::Image::warning();
            add(std::move(read));
        }
        if (in_.secureInput) {
            // The application may be unknown, in which case the text is made without a name. The
            // view points into the inputs, which outlive this call.
            std::optional<std::string_view> name;
            if (in_.secureInput->app)
                name = in_.secureInput->app->displayName;
            Item secure = disabled("problem.secureInput", strings_.menuProblemSecureInput(name));
            secure.image = Item::Image::warning();
            add(std::move(secure));
        }
        // Someone who chose copy-only gets no warning, since pasting by keystrokes is then not
        // wanted.
        if (!in_.canPostKeystrokes && !in_.copyOnlyPreference) {
            Item paste = entry("problem.paste", strings_.menuProblemPaste(), Plain::repairPermissions);
            paste.image = Item::Image::warning();
            add(std::move(paste));
        }
    }

    void updateCheckItem()
    {
        // Without an update component the package manager updates Tavlo; the menu offers nothing.
        if (in_.updateState.kind == UpdateState::Kind::unavailable)
            return;
        Item check = entry("checkForUpdates", strings_.menuCheckForUpdates(), Plain::checkForUpdates);
        // Disabled during a running check, so a second one cannot be started from this row.
        check.isEnabled = in_.updateState.kind != UpdateState::Kind::checking;
        add(std::move(check));
    }

    const Inputs& in_;
    const Context& cx_;
    const MenuBarStrings& strings_;
    std::vector<Item> items_;
};

std::optional<KeyCombo> binding(const Preferences& preferences, HotkeyAction::Case action)
{
    // Held in a local variable because the iterator found below points into it and must stay valid
    // until the combination is returned.
    const HotkeyBindings bindings = preferences.globalHotkeys.get();
    const auto found = bindings.find(HotkeyAction(action));
    if (found == bindings.end())
        return std::nullopt;
    return found->second;
}

} // namespace

// Gathers in one place what the rows are decided from, so the Builder never touches the models.
// Parts the model may lack, such as menu caches, data transfer, preferences and hotkeys, are
// tested first and leave their default values when absent.
Inputs Inputs::read(AppModel& model)
{
    Inputs inputs;
    // Asks for the lock as it stands now, unlike the tray icon, which reads the stored flag.
    inputs.isLocked = model.appLock->isLockedNow();
    inputs.isLockEnabled = model.appLock->isEnabled();
    inputs.oneTimeCode = model.panel->oneTimeCode.get();
    inputs.recentClips = model.menuBarRecentClips();
    // A design-time model keeps no menu caches.
    if (model.menuCaches) {
        inputs.pinnedClips = model.menuBarPinnedClips();
        inputs.pinboardClips = model.menuBarPinboardClips();
    }
    inputs.pinboards = model.organization->pinboards.get();
    inputs.snippets = model.snippets->snippets.get();
    inputs.queuePhase = model.queue->phase();
    inputs.queueOrder = model.queue->state.get().order;
    inputs.hasUpcomingQueueEntry = model.queue->upcomingEntry().has_value();
    // No transfer model and no running transfer look the same here: without progress the row is
    // left out.
    inputs.transferProgress = model.dataTransfer ? model.dataTransfer->progress.get() : std::nullopt;
    inputs.captureState = model.capture->state.get();
    inputs.captureStarted = model.capture->isStarted.get();
    inputs.isIgnoringNextCopy = model.capture->isIgnoringNextCopy.get();
    const PasteboardAccessState pasteboard = model.permissions->status.get().pasteboard;
    // Access that has to be asked for counts as restricted just like a denied one, and both lead
    // to the warning about reading.
    inputs.pasteboardRestricted = pasteboard == PasteboardAccessState::ask || pasteboard == PasteboardAccessState::denied;
    inputs.canPostKeystrokes = model.permissions->canPostKeystrokes();
    inputs.copyOnlyPreference = model.copyOnly->chosen.get();
    if (model.preferences) {
        // A shortcut the desktop refused opens nothing: "Open Tavlo" shows none, and the panel it
        // opens carries the banner that offers another.
        const bool panelShortcutRefused =
            model.hotkeys && model.hotkeys->registrationErrors().get().contains(HotkeyAction(HotkeyAction::Case::togglePanel));
        if (!panelShortcutRefused)
            inputs.panelHotkey = binding(*model.preferences, HotkeyAction::Case::togglePanel);
        inputs.queueHotkey = binding(*model.preferences, HotkeyAction::Case::toggleQueueCollect);
    }
    inputs.secureInput = model.recentSecureInput();
    inputs.updateState = model.update->state.get();
    return inputs;
}

std::vector<MenuBarMenuItem> items(const Inputs& inputs, const Context& context)
{
    // The Builder lives only for this expression; the list is moved out of it, and the rows hold
    // no references to it.
    return Builder(inputs, context).build();
}

} // namespace tavlo::MenuBarMenuContent
