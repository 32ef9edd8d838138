// The one settings object of the application: keys, defaults, bounds, loading and reset.
#include "TavloSettings/Preferences.h"

#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSettings/UserDefaults.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/TavloPaths.h"

#include <algorithm>
#include <cassert>

namespace tavlo {
namespace {

using Key = PreferenceKey;

std::int64_t keptPalettePaneWidth(std::int64_t width)
{
    return Preferences::palettePaneWidthRange.clamp(width);
}

ClipSizeLimit keptClipSizeLimit(ClipSizeLimit limit)
{
    return limit.clamped();
}

std::optional<Duration> keptMinimumPollInterval(std::optional<Duration> interval)
{
    if (!interval)
        return std::nullopt;
    return Preferences::minimumPollIntervalRange.clamp(*interval);
}

std::int64_t keptConcealedSeconds(std::int64_t seconds)
{
    return std::max<std::int64_t>(seconds, 0);
}

PasteDelay keptPasteDelay(PasteDelay delay)
{
    return delay.clamped();
}

Duration keptPeekHoldDelay(Duration delay)
{
    return Preferences::peekHoldDelayRange.clamp(delay);
}

std::int64_t keptPeekTileCount(std::int64_t count)
{
    return Preferences::peekTileCountRange.clamp(count);
}

std::vector<std::string> keptRecentActions(std::vector<std::string> actions)
{
    if (actions.size() > Preferences::recentActionsLimit)
        actions.resize(Preferences::recentActionsLimit);
    return actions;
}

// Only actions that have a stored name can be global hotkeys.
HotkeyBindings keptGlobalHotkeys(HotkeyBindings bindings)
{
    std::erase_if(bindings, [](const auto& binding) { return !hotkeyPreferenceKey(binding.first); });
    return bindings;
}

template <TextRawValueEnum Enum> std::set<Enum> everyCase()
{
    const auto cases = allCases<Enum>();
    return std::set<Enum>(cases.begin(), cases.end());
}

RetentionPolicy defaultRetention()
{
    return RetentionPolicy{std::nullopt, std::nullopt, {}, RetentionPolicy::defaultSensitiveMaxAge, true, false};
}

} // namespace

const std::vector<std::string>& defaultIgnoredPasteboardTypes()
{
    static const std::vector<std::string> types{
        "de.petermaurer.TransientPasteboardType", // another clipboard utility's transient copies
        "com.typeit4me.clipping",
        "Pasteboard generator type",
        "com.agilebits.onepassword",
        "net.antelle.keeweb", // a desktop password manager
    };
    return types;
}

void reportUnreadablePreference(PreferenceKey key)
{
    Log::logger(Log::Category::app).error("Ignoring unreadable preference {}; using the default", publicValue(rawValue(key)));
}

// Whether the running program carries the application's own identifier or another one (a test
// runner, a helper), its settings belong in the application's one domain: the file named after it.
std::shared_ptr<PreferenceStore> Preferences::makeDefaults(std::optional<std::string> /*bundleIdentifier*/)
{
    return std::make_shared<UserDefaults>(UserDefaults::domainFolder(TavloPaths::bundleIdentifier));
}

std::shared_ptr<Preferences> Preferences::inMemory()
{
    return std::make_shared<Preferences>(std::make_shared<InMemoryPreferenceStore>());
}

Preferences::Preferences(std::shared_ptr<PreferenceStore> defaults)
    : context_{std::move(defaults)}, launchAtLogin(context_, Key::launchAtLogin, false),
      returnAction(context_, Key::returnAction, ReturnKeyAction::paste), clickBehavior(context_, Key::clickBehavior, ClickBehavior::select),
      closePanelAfterPaste(context_, Key::closePanelAfterPaste, true),
      clipboardRestore(context_, Key::clipboardRestore, ClipboardRestorePolicy::afterAlteredPastes),
      moveToTopAfterPaste(context_, Key::moveToTopAfterPaste, true), searchMemory(context_, Key::searchMemory, SearchMemory::thirtySeconds),
      captureFeedback(context_, Key::captureFeedback, CaptureFeedback::menuBarTick), showMenuBarIcon(context_, Key::showMenuBarIcon, true),
      menuBarRecentCount(context_, Key::menuBarRecentCount, MenuBarRecentCount::ten), soundsEnabled(context_, Key::soundsEnabled, false),
      hapticFeedback(context_, Key::hapticFeedback, true),
      announceCapturesWithScreenReader(context_, Key::announceCapturesWithScreenReader, false),
      panelLayout(context_, Key::panelLayout, defaultPanelLayout), panelDisplay(context_, Key::panelDisplay, PanelDisplay::focusedWindow()),
      appearance(context_, Key::appearance, AppearancePreference::system), solidBackground(context_, Key::solidBackground, false),
      textSize(context_, Key::textSize, PanelTextSize::medium),
      numberBadges(context_, Key::numberBadges, NumberBadgeVisibility::whileHoldingModifier),
      showDayDividers(context_, Key::showDayDividers, true), showBestMatch(context_, Key::showBestMatch, true),
      shelfEdge(context_, Key::shelfEdge, ShelfEdge::bottom), shelfWidth(context_, Key::shelfWidth, ShelfWidth::fitScreen),
      shelfDensity(context_, Key::shelfDensity, ShelfDensity::comfortable),
      palettePosition(context_, Key::palettePosition, PalettePosition::center),
      paletteAvoidsTextCursor(context_, Key::paletteAvoidsTextCursor, true), paletteSize(context_, Key::paletteSize, PaletteSize::regular),
      palettePreviewPane(context_, Key::palettePreviewPane, true),
      paletteRowDensity(context_, Key::paletteRowDensity, PaletteRowDensity::standard),
      palettePaneWidth(context_, Key::palettePaneWidth, 0, keptPalettePaneWidth), captureText(context_, Key::captureText, true),
      captureRichText(context_, Key::captureRichText, true), captureImages(context_, Key::captureImages, true),
      captureFiles(context_, Key::captureFiles, true), capturePDFs(context_, Key::capturePDFs, true),
      captureOtherFormats(context_, Key::captureOtherFormats, true),
      maxClipSize(context_, Key::maxClipSize, ClipSizeLimit::bytes(100'000'000), keptClipSizeLimit),
      ocrEnabled(context_, Key::ocrEnabled, true), ocrLanguages(context_, Key::ocrLanguages, {}),
      enabledDetections(context_, Key::disabledDetections, everyCase<DetectableType>()),
      hexValuesAsColors(context_, Key::hexValuesAsColors, true), captureUniversalClipboard(context_, Key::captureUniversalClipboard, true),
      doubleCopyAppends(context_, Key::doubleCopyAppends, false),
      ignoredPasteboardTypes(context_, Key::ignoredPasteboardTypes, defaultIgnoredPasteboardTypes()),
      minimumPollInterval(context_, Key::minimumPollInterval, std::nullopt, keptMinimumPollInterval),
      appLockEnabled(context_, Key::appLockEnabled, false), appLockTimeout(context_, Key::appLockTimeout, AppLockTimeout::fifteenMinutes),
      ignoredWindowTitlePatterns(context_, Key::ignoredWindowTitlePatterns, {}),
      ignoredContentPatterns(context_, Key::ignoredContentPatterns, {}),
      keepConcealedInMemorySeconds(context_, Key::keepConcealedInMemorySeconds, 0, keptConcealedSeconds),
      hideSecrets(context_, Key::hideSecrets, true), secretKinds(context_, Key::disabledSecretKinds, everyCase<SecretKind>()),
      notSensitivePatterns(context_, Key::notSensitivePatterns, {}), detectOneTimeCodes(context_, Key::detectOneTimeCodes, true),
      deleteOneTimeCodesAfterPaste(context_, Key::deleteOneTimeCodesAfterPaste, true),
      oneTimeCodeLifetime(context_, Key::oneTimeCodeLifetime, OneTimeCodeLifetime::fiveMinutes),
      hidePanelFromScreenCapture(context_, Key::hidePanelFromScreenCapture, true),
      ledgerRetention(context_, Key::ledgerRetention, LedgerRetention::thirtyDays), retention(context_, Key::retention, defaultRetention()),
      protectTaggedClips(context_, Key::protectTaggedClips, false), clearHistoryOnQuit(context_, Key::clearHistoryOnQuit, false),
      clearHistoryOnRestart(context_, Key::clearHistoryOnRestart, false),
      clearClipboardOnErase(context_, Key::clearClipboardOnErase, false), pasteMode(context_, Key::pasteMode, PasteRequest::Mode::direct),
      defaultShape(context_, Key::defaultShape, PasteShape::original), cleanTrackingFromLinks(context_, Key::cleanTrackingFromLinks, true),
      linkCleaningExceptions(context_, Key::linkCleaningExceptions, {}),
      mergeSeparator(context_, Key::mergeSeparator, MergeSeparatorPreference(MergeSeparatorPreference::Case::newLine)),
      queueOrder(context_, Key::queueOrder, QueueOrder::fifo),
      queueAfterPaste(context_, Key::queueAfterPaste, QueueState::AfterPasteAction::none),
      queueHUDPosition(context_, Key::queueHUDPosition, QueueHUDPosition::top),
      secureInputBehavior(context_, Key::secureInputBehavior, SecureInputBehavior::copyInstead),
      pasteDelay(context_, Key::pasteDelay, PasteDelay::automatic(), keptPasteDelay),
      snippetDateFormat(context_, Key::snippetDateFormat, std::nullopt), snippetKeywordPrefix(context_, Key::snippetKeywordPrefix, ";"),
      rememberFillInAnswers(context_, Key::rememberFillInAnswers, true), pinnedSort(context_, Key::pinnedSort, PinboardSort::manual),
      pinnedInHistory(context_, Key::pinnedInHistory, PinnedHistorySection::off),
      globalHotkeys(context_, Key::globalHotkeys, defaultGlobalHotkeys(), keptGlobalHotkeys),
      commandBindings(context_, Key::commandBindings, defaultCommandBindings()),
      hotkeyPassThroughApps(context_, Key::hotkeyPassThroughApps, {}),
      quickPasteModifier(context_, Key::quickPasteModifier, QuickPasteModifier::command),
      recentActions(context_, Key::recentActions, {}, keptRecentActions), holdToPeek(context_, Key::holdToPeek, true),
      peekHoldDelay(context_, Key::peekHoldDelay, Duration::milliseconds(200), keptPeekHoldDelay),
      peekStart(context_, Key::peekStart, PeekStart::secondClip), peekTileCount(context_, Key::peekTileCount, 9, keptPeekTileCount),
      screenReaderHoldBehavior(context_, Key::screenReaderHoldBehavior, ScreenReaderHoldBehavior::opensPanel),
      allowURLScheme(context_, Key::allowURLScheme, true), confirmURLActions(context_, Key::confirmURLActions, true),
      appleScriptEnabled(context_, Key::appleScriptEnabled, true), automaticBackups(context_, Key::automaticBackups, true),
      includeInTimeMachine(context_, Key::includeInTimeMachine, true), debugLogging(context_, Key::debugLogging, false),
      hasFinishedOnboarding(context_, Key::hasFinishedOnboarding, false),
      queueInterceptionStrategy(context_, Key::queueInterceptionStrategy, std::nullopt)
{
    assert(context_.store);
    assert(context_.settings.size() == allCases<PreferenceKey>().size());
    setSyncing(true);
    loadStoredValues();
    setSyncing(false);
}

Preferences::~Preferences() = default;

void Preferences::applyDefaults()
{
    for (auto* setting : context_.settings)
        setting->applyDefault();
}

void Preferences::loadStoredValues()
{
    for (auto* setting : context_.settings)
        setting->loadStoredValue();
}

void Preferences::resetToDefaults()
{
    setSyncing(true);
    applyDefaults();
    setSyncing(false);
    for (const auto key : allCases<PreferenceKey>())
        context_.store->removeObject(std::string(rawValue(key)));
}

} // namespace tavlo
