// The one settings object of the application: all 96 user settings, each observable, each written
// through to the preference store the moment it changes.
//
// The app shell builds one over the user defaults (an in-memory store in isolated mode) and hands
// it to every model. Construction fills the settings from the store without writing anything;
// a stored value that cannot be read is logged and the setting keeps its default. Settings with
// bounds are normalised on every assignment and after loading; a value corrected while loading is
// corrected in memory only, and the store keeps what it holds until the setting is next assigned.
//
// Read and assign settings, and observe them, on the main thread only.
//
//     preferences.textSize.set(PanelTextSize::large);
//     auto subscription = preferences.panelLayout.observe([](PanelLayout layout) { ... });
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/ReadOnly.h"
#include "TavloDomain/PasteRequest.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/PinboardSort.h"
#include "TavloDomain/QueueState.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloSettings/AppLockTimeout.h"
#include "TavloSettings/AppearancePreference.h"
#include "TavloSettings/CaptureFeedback.h"
#include "TavloSettings/ClickBehavior.h"
#include "TavloSettings/ClipSizeLimit.h"
#include "TavloSettings/ClipboardRestorePolicy.h"
#include "TavloSettings/ClosedRange.h"
#include "TavloSettings/CommandID.h"
#include "TavloSettings/DetectableType.h"
#include "TavloSettings/HotkeyPreferenceKey.h"
#include "TavloSettings/KeyBindingStorage.h"
#include "TavloSettings/LedgerRetention.h"
#include "TavloSettings/MenuBarRecentCount.h"
#include "TavloSettings/MergeSeparatorPreference.h"
#include "TavloSettings/NumberBadgeVisibility.h"
#include "TavloSettings/OneTimeCodeLifetime.h"
#include "TavloSettings/PalettePosition.h"
#include "TavloSettings/PaletteRowDensity.h"
#include "TavloSettings/PaletteSize.h"
#include "TavloSettings/PanelDisplay.h"
#include "TavloSettings/PanelLayout.h"
#include "TavloSettings/PanelTextSize.h"
#include "TavloSettings/PasteDelay.h"
#include "TavloSettings/PeekStart.h"
#include "TavloSettings/PinnedHistorySection.h"
#include "TavloSettings/PreferenceStore.h"
#include "TavloSettings/QueueHUDPosition.h"
#include "TavloSettings/QuickPasteModifier.h"
#include "TavloSettings/RetentionPolicyStorage.h"
#include "TavloSettings/ReturnKeyAction.h"
#include "TavloSettings/SearchMemory.h"
#include "TavloSettings/SecretKind.h"
#include "TavloSettings/SecureInputBehavior.h"
#include "TavloSettings/Setting.h"
#include "TavloSettings/ShelfDensity.h"
#include "TavloSettings/ShelfEdge.h"
#include "TavloSettings/ShelfWidth.h"
#include "TavloSettings/ScreenReaderHoldBehavior.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// How the key-binding settings find their keys.
struct GlobalHotkeyKeys {
    static const std::vector<HotkeyAction>& storableKeys() { return storableHotkeyActions(); }
    static std::string preferenceKey(const HotkeyAction& action) { return *hotkeyPreferenceKey(action); }
    static std::optional<HotkeyAction> keyNamed(std::string_view name) { return hotkeyActionForPreferenceKey(name); }
    static HotkeyBindings defaults() { return defaultGlobalHotkeys(); }
};

struct CommandBindingKeys {
    static constexpr auto storableKeys() { return allCases<CommandID>(); }
    static std::string preferenceKey(CommandID command) { return std::string(rawValue(command)); }
    static std::optional<CommandID> keyNamed(std::string_view name) { return fromRawValue<CommandID>(name); }
    static CommandBindings defaults() { return defaultCommandBindings(); }
};

class Preferences {
public:
    static constexpr PanelLayout defaultPanelLayout = PanelLayout::shelf;
    static constexpr ClosedRange<std::int64_t> palettePaneWidthRange{0, 4000};
    static constexpr ClosedRange<Duration> minimumPollIntervalRange{Duration::milliseconds(100), Duration::seconds(1)};
    static constexpr ClosedRange<Duration> peekHoldDelayRange{Duration::milliseconds(150), Duration::milliseconds(400)};
    static constexpr ClosedRange<std::int64_t> peekTileCountRange{5, 9};
    static constexpr std::size_t recentActionsLimit = 100;

    // The application's own domain of user defaults, whatever identifier the running program has:
    // its preferences file in the user's configuration folder.
    static std::shared_ptr<PreferenceStore> makeDefaults(std::optional<std::string> bundleIdentifier);
    // A new object over a new, empty in-memory store: every setting at its default.
    static std::shared_ptr<Preferences> inMemory();

    // Builds the settings over the store and fills them from it; writes nothing.
    explicit Preferences(std::shared_ptr<PreferenceStore> defaults);
    // Out of line, so that only one file builds what destroying every setting takes.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    PreferenceStore& defaults() const { return *context_.store; }

    // While syncing, assignments change the settings and notify observers but write nothing.
    bool isSyncing() const { return context_.isSyncing; }
    void setSyncing(bool syncing) { context_.isSyncing = syncing; }

    // Every setting back to its default, and every settings key removed from the store.
    void resetToDefaults();
    // Assigns every setting its default (callers set isSyncing around it).
    void applyDefaults();
    // Assigns every setting its stored value where one is stored and readable (callers set
    // isSyncing around it).
    void loadStoredValues();

    // One line per stored setting, "key = value", sorted by key; values that could carry user
    // text are reduced to their size. Reads the store, not the settings in memory.
    std::vector<std::string> diagnosticsSummary() const;
    static std::string redactedDescription(const PropertyListValue& value);

    // The stored transferable settings as one compact JSON object with sorted keys.
    std::string exportSettings() const;
    // Replaces the transferable settings with those of an exported document and returns how many
    // it stored. Settings the document omits return to their defaults; the device-local ones, and
    // whether the application lock is on, keep their stored values. Throws SettingsError
    // (corruptData) when the data is not a JSON object, and then changes nothing.
    int importSettings(std::string_view document);

private:
    SettingsContext context_;

public:
    // Counts the settings' real changes, for a value made from many of them (the services'
    // configurations): observing it is observing every setting.
    const ReadOnly<Observable<std::uint64_t>> revision{context_.revision};

    // General.
    Setting<bool> launchAtLogin;
    Setting<ReturnKeyAction> returnAction;
    Setting<ClickBehavior> clickBehavior;
    Setting<bool> closePanelAfterPaste;
    Setting<ClipboardRestorePolicy> clipboardRestore;
    Setting<bool> moveToTopAfterPaste;
    Setting<SearchMemory> searchMemory;
    Setting<CaptureFeedback> captureFeedback;
    Setting<bool> showMenuBarIcon;
    Setting<MenuBarRecentCount> menuBarRecentCount;
    Setting<bool> soundsEnabled;
    Setting<bool> hapticFeedback;
    Setting<bool> announceCapturesWithScreenReader;

    // Panel.
    Setting<PanelLayout> panelLayout;
    Setting<PanelDisplay> panelDisplay;
    Setting<AppearancePreference> appearance;
    Setting<bool> solidBackground;
    Setting<PanelTextSize> textSize;
    Setting<NumberBadgeVisibility> numberBadges;
    Setting<bool> showDayDividers;
    Setting<bool> showBestMatch;
    Setting<ShelfEdge> shelfEdge;
    Setting<ShelfWidth> shelfWidth;
    Setting<ShelfDensity> shelfDensity;
    Setting<PalettePosition> palettePosition;
    Setting<bool> paletteAvoidsTextCursor;
    Setting<PaletteSize> paletteSize;
    Setting<bool> palettePreviewPane;
    Setting<PaletteRowDensity> paletteRowDensity;
    // Width of the palette's preview pane in points; 0 until the user drags the divider.
    Setting<std::int64_t> palettePaneWidth;

    // Capture, detection and privacy.
    Setting<bool> captureText;
    Setting<bool> captureRichText;
    Setting<bool> captureImages;
    Setting<bool> captureFiles;
    Setting<bool> capturePDFs;
    Setting<bool> captureOtherFormats;
    Setting<ClipSizeLimit> maxClipSize;
    Setting<bool> ocrEnabled;
    Setting<std::vector<std::string>> ocrLanguages;
    // Stored inverted, under "disabledDetections".
    Setting<std::set<DetectableType>, StoredAsComplement<DetectableType>> enabledDetections;
    Setting<bool> hexValuesAsColors;
    Setting<bool> captureUniversalClipboard;
    Setting<bool> doubleCopyAppends;
    Setting<std::vector<std::string>> ignoredPasteboardTypes;
    // Hidden: set with the command-line defaults tool only.
    Setting<std::optional<Duration>, StoredWhenPresent<Duration>> minimumPollInterval;
    Setting<bool> appLockEnabled;
    Setting<AppLockTimeout> appLockTimeout;
    Setting<std::vector<std::string>> ignoredWindowTitlePatterns;
    Setting<std::vector<std::string>> ignoredContentPatterns;
    Setting<std::int64_t> keepConcealedInMemorySeconds;
    Setting<bool> hideSecrets;
    // Stored inverted, under "disabledSecretKinds".
    Setting<std::set<SecretKind>, StoredAsComplement<SecretKind>> secretKinds;
    Setting<std::vector<std::string>> notSensitivePatterns;
    Setting<bool> detectOneTimeCodes;
    Setting<bool> deleteOneTimeCodesAfterPaste;
    Setting<OneTimeCodeLifetime> oneTimeCodeLifetime;
    Setting<bool> hidePanelFromScreenCapture;
    Setting<LedgerRetention> ledgerRetention;
    // Stored without `keepTagged`, which `protectTaggedClips` supplies.
    Setting<RetentionPolicy> retention;
    Setting<bool> protectTaggedClips;
    Setting<bool> clearHistoryOnQuit;
    Setting<bool> clearHistoryOnRestart;
    Setting<bool> clearClipboardOnErase;

    // Paste, organization, shortcuts, automation and data.
    Setting<PasteRequest::Mode> pasteMode;
    Setting<PasteShape> defaultShape;
    Setting<bool> cleanTrackingFromLinks;
    Setting<std::vector<std::string>> linkCleaningExceptions;
    Setting<MergeSeparatorPreference> mergeSeparator;
    Setting<QueueOrder> queueOrder;
    Setting<QueueState::AfterPasteAction> queueAfterPaste;
    Setting<QueueHUDPosition> queueHUDPosition;
    Setting<SecureInputBehavior> secureInputBehavior;
    Setting<PasteDelay> pasteDelay;
    Setting<std::optional<std::string>, StoredWhenPresent<std::string>> snippetDateFormat;
    Setting<std::string> snippetKeywordPrefix;
    Setting<bool> rememberFillInAnswers;
    Setting<PinboardSort> pinnedSort;
    Setting<PinnedHistorySection> pinnedInHistory;
    // Stored as the differences from the built-in bindings.
    Setting<HotkeyBindings, KeyBindingStorage<HotkeyAction, GlobalHotkeyKeys>> globalHotkeys;
    Setting<CommandBindings, KeyBindingStorage<CommandID, CommandBindingKeys>> commandBindings;
    Setting<std::vector<std::string>> hotkeyPassThroughApps;
    Setting<QuickPasteModifier> quickPasteModifier;
    // The panel's recently run actions, newest first.
    Setting<std::vector<std::string>> recentActions;
    Setting<bool> holdToPeek;
    Setting<Duration> peekHoldDelay;
    Setting<PeekStart> peekStart;
    Setting<std::int64_t> peekTileCount;
    Setting<ScreenReaderHoldBehavior> screenReaderHoldBehavior;
    Setting<bool> allowURLScheme;
    Setting<bool> confirmURLActions;
    Setting<bool> appleScriptEnabled;
    Setting<bool> automaticBackups;
    Setting<bool> includeInTimeMachine;
    Setting<bool> debugLogging;
    Setting<bool> hasFinishedOnboarding;
    // Hidden: set with the command-line defaults tool only; read once at launch.
    Setting<std::optional<std::string>, StoredWhenPresent<std::string>> queueInterceptionStrategy;
};

// The five pasteboard types that other tools put on transient or secret copies: the default of
// `ignoredPasteboardTypes`.
const std::vector<std::string>& defaultIgnoredPasteboardTypes();

} // namespace tavlo
