// The settings object: defaults, stored forms, normalisation, loading, observation and reset.
#include "CapturedLog.h"
#include "PreferencesTesting.h"
#include "RecordingPreferenceStore.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using nlohmann::json;
using testing::storedValue;

// What each setting stores when it holds its default; the three optional settings store nothing.
const json& storedDefaults()
{
    // Parsed once, on the first call, and shared by reference afterwards. Some settings store only
    // their difference from the defaults, so the empty disabledDetections means that all 12
    // detections are on, and the empty globalHotkeys stands for five default hotkeys. Durations
    // are in milliseconds: 300000 is the 300 seconds of sensitiveMaxAge.
    static const json defaults = json::parse(R"({
        "launchAtLogin": false, "returnAction": "paste", "clickBehavior": "select",
        "closePanelAfterPaste": true, "clipboardRestore": "afterAlteredPastes", "moveToTopAfterPaste": true,
        "searchMemory": "thirtySeconds", "captureFeedback": "menuBarTick", "showMenuBarIcon": true,
        "menuBarRecentCount": 10, "soundsEnabled": false, "hapticFeedback": true,
        "announceCapturesWithVoiceOver": false, "panelLayout": "shelf", "panelDisplay": "focusedWindow",
        "appearance": "system", "solidBackground": false, "textSize": "medium",
        "numberBadges": "whileHoldingModifier", "showDayDividers": true, "showBestMatch": true,
        "shelfEdge": "bottom", "shelfWidth": "fitScreen", "shelfDensity": "comfortable", "palettePosition": "center",
        "paletteAvoidsTextCursor": true, "paletteSize": "regular", "palettePreviewPane": true,
        "paletteRowDensity": "standard", "palettePaneWidth": 0,
        "captureText": true, "captureRichText": true, "captureImages": true, "captureFiles": true,
        "capturePDFs": true, "captureOtherFormats": true, "maxClipSize": 100000000, "ocrEnabled": true,
        "ocrLanguages": [], "disabledDetections": [], "hexValuesAsColors": true, "captureUniversalClipboard": true,
        "doubleCopyAppends": false,
        "ignoredPasteboardTypes": ["de.petermaurer.TransientPasteboardType", "com.typeit4me.clipping",
            "Pasteboard generator type", "com.agilebits.onepassword", "net.antelle.keeweb"],
        "appLockEnabled": false, "appLockTimeout": "fifteenMinutes", "ignoredWindowTitlePatterns": [],
        "ignoredContentPatterns": [], "keepConcealedInMemorySeconds": 0, "hideSecrets": true,
        "disabledSecretKinds": [], "notSensitivePatterns": [], "detectOneTimeCodes": true,
        "deleteOneTimeCodesAfterPaste": true, "oneTimeCodeLifetime": "fiveMinutes",
        "hidePanelFromScreenCapture": true, "ledgerRetention": "thirtyDays",
        "retention": {"perKindMaxAge": {}, "keepPinned": true, "sensitiveMaxAge": 300000},
        "protectTaggedClips": false, "clearHistoryOnQuit": false, "clearHistoryOnRestart": false,
        "clearClipboardOnErase": false,
        "pasteMode": "direct", "defaultShape": "original", "cleanTrackingFromLinks": true,
        "linkCleaningExceptions": [], "mergeSeparator": "newLine", "queueOrder": "fifo", "queueAfterPaste": "none",
        "queueHUDPosition": "top", "secureInputBehavior": "copyInstead", "pasteDelay": "automatic",
        "snippetKeywordPrefix": ";", "rememberFillInAnswers": true, "pinnedSort": "manual",
        "pinnedInHistory": "off", "globalHotkeys": {}, "commandBindings": {}, "hotkeyPassThroughApps": [],
        "quickPasteModifier": "command", "recentActions": [], "holdToPeek": true, "peekHoldDelay": 200,
        "peekStart": "secondClip", "peekTileCount": 9, "voiceOverHoldBehavior": "opensPanel",
        "allowURLScheme": true, "confirmURLActions": true, "appleScriptEnabled": true, "automaticBackups": true,
        "includeInTimeMachine": true, "debugLogging": false, "hasFinishedOnboarding": false
    })");
    return defaults;
}

std::optional<PropertyListValue> expectedDefault(PreferenceKey key)
{
    // The table is indexed by the stored key, not by the C++ member name, and the two differ for
    // settings such as enabledDetections, stored under disabledDetections.
    const auto found = storedDefaults().find(std::string(rawValue(key)));
    // An absent row becomes std::nullopt, which is also what the store returns for a key it
    // doesn't hold, so optional settings need no special case in the comparison.
    if (found == storedDefaults().end())
        return std::nullopt;
    return storedValue(*found);
}

// Assigns each setting its own current value and compares what reaches the store with the table.
// This works because an assignment is written even when it changes nothing; otherwise the store
// would stay empty.
TEST(Preferences, EverySettingStartsAtItsDefaultAndStoresItInItsForm)
{
    auto store = std::make_shared<testing::RecordingPreferenceStore>();
    Preferences preferences(store);
    // Has to come before the visits below, which write to the same store.
    EXPECT_TRUE(store->writes.empty()) << "loading an empty store writes nothing";

    int count = 0;
    testing::forEachSetting(preferences, [&](auto& setting) {
        ++count;
        // The key is printed on failure because one generic lambda serves all settings, and the
        // line number alone wouldn't tell which one broke.
        EXPECT_EQ(setting.get(), setting.defaultValue()) << rawValue(setting.key());
        setting.set(setting.get());
    });
    EXPECT_EQ(count, 96);
    // Walks the keys rather than the settings, so a table row whose setting was never visited
    // fails too: the table has a value and the store has none.
    for (const auto key : allCases<PreferenceKey>()) {
        SCOPED_TRACE(rawValue(key));
        EXPECT_EQ(store->object(std::string(rawValue(key))), expectedDefault(key));
    }
    // The loop above looks only at known keys. Comparing the totals also catches a table row whose
    // name matches no key, or an extra entry in the store.
    EXPECT_EQ(store->storedKeys().size(), storedDefaults().size());
}

// Looks at the values in memory, since the stored forms of most of these defaults are empty and
// would say nothing about their content.
TEST(Preferences, DefaultsOfTheStructuredSettings)
{
    const auto preferences = Preferences::inMemory();
    // The same 12 detections are named one by one in the "no detection enabled" case below; a new
    // detection changes both places, and the 11 in the loading test.
    EXPECT_EQ(preferences->enabledDetections.get().size(), 12u);
    EXPECT_EQ(preferences->secretKinds.get().size(), 7u);
    EXPECT_EQ(preferences->commandBindings.get(), defaultCommandBindings());
    const auto hotkeys = preferences->globalHotkeys.get();
    EXPECT_EQ(hotkeys.size(), 5u);
    // Modifiers are a sum of bits: 2304 is 2048 + 256, where 256 is the value Modifiers::command
    // is stored as. In the same way, 4352 below is 4096 + 256.
    EXPECT_EQ(hotkeys.at(HotkeyAction(HotkeyAction::Case::togglePanel)), (KeyCombo{9, KeyCombo::Modifiers(2304)}))
        << "Ctrl+Alt+V: Ctrl+Shift+V is the paste of every terminal";
    EXPECT_EQ(hotkeys.at(HotkeyAction(HotkeyAction::Case::backInQueue)), (KeyCombo{123, KeyCombo::Modifiers(4352)}));
    const auto retention = preferences->retention.get();
    EXPECT_EQ(retention.sensitiveMaxAge, Duration::seconds(300));
    EXPECT_TRUE(retention.keepPinned);
    // An age or count limit that isn't set is empty rather than zero, so all three have to test
    // false here.
    EXPECT_FALSE(retention.maxAge || retention.maxCount || retention.keepTagged);
}

// One assignment and the stored form it must leave under a key. The key is given separately
// because it can't always be told from the setting: assigning enabledDetections is checked under
// disabledDetections.
struct AssignmentCase {
    const char* name;
    std::function<void(Preferences&)> assign;
    PreferenceKey key;
    std::optional<json> stored; // none: the key is removed
};

// Each case starts from an empty store and makes one assignment. Numbers outside their range move
// to the nearest bound instead of being refused: a pane width of 5000 is stored as 4000, 12 peek
// tiles as 9 and 2 as 5, and a fixed paste delay of 10 ms as 50.
TEST(Preferences, AssignmentsAreNormalisedAndWrittenInTheirStoredForms)
{
    using Case = HotkeyAction::Case;
    // Sets and bindings are written as differences from the defaults. Enabling no detection
    // therefore lists all 12 as disabled, and removing one hotkey writes just that action as
    // "unbound". A missing action can't stand for a removed one, because on loading it means the
    // default.
    const std::vector<AssignmentCase> cases{
        {"pane width below range", [](auto& p) { p.palettePaneWidth.set(-5); }, PreferenceKey::palettePaneWidth, 0},
        {"pane width above range", [](auto& p) { p.palettePaneWidth.set(5000); }, PreferenceKey::palettePaneWidth, 4000},
        {"pane width at bound", [](auto& p) { p.palettePaneWidth.set(4000); }, PreferenceKey::palettePaneWidth, 4000},
        {"clip size below range", [](auto& p) { p.maxClipSize.set(ClipSizeLimit::bytes(500)); }, PreferenceKey::maxClipSize, 1000000},
        {"clip size above range", [](auto& p) { p.maxClipSize.set(ClipSizeLimit::bytes(2000000000)); }, PreferenceKey::maxClipSize,
         500000000},
        {"clip size unlimited", [](auto& p) { p.maxClipSize.set(ClipSizeLimit::unlimited()); }, PreferenceKey::maxClipSize, "unlimited"},
        {"negative concealed time", [](auto& p) { p.keepConcealedInMemorySeconds.set(-3); }, PreferenceKey::keepConcealedInMemorySeconds,
         0},
        {"a day of concealed time", [](auto& p) { p.keepConcealedInMemorySeconds.set(86400); }, PreferenceKey::keepConcealedInMemorySeconds,
         86400},
        {"too many peek tiles", [](auto& p) { p.peekTileCount.set(12); }, PreferenceKey::peekTileCount, 9},
        {"too few peek tiles", [](auto& p) { p.peekTileCount.set(2); }, PreferenceKey::peekTileCount, 5},
        {"peek hold delay", [](auto& p) { p.peekHoldDelay.set(Duration::seconds(1)); }, PreferenceKey::peekHoldDelay, 400},
        {"long paste delay", [](auto& p) { p.pasteDelay.set(PasteDelay::fixed(Duration::seconds(1))); }, PreferenceKey::pasteDelay, 500},
        {"short paste delay", [](auto& p) { p.pasteDelay.set(PasteDelay::fixed(Duration::milliseconds(10))); }, PreferenceKey::pasteDelay,
         50},
        {"poll interval below range", [](auto& p) { p.minimumPollInterval.set(Duration::milliseconds(50)); },
         PreferenceKey::minimumPollInterval, 100},
        {"poll interval removed", [](auto& p) { p.minimumPollInterval.set(std::nullopt); }, PreferenceKey::minimumPollInterval,
         std::nullopt},
        {"date format removed", [](auto& p) { p.snippetDateFormat.set(std::nullopt); }, PreferenceKey::snippetDateFormat, std::nullopt},
        {"interception strategy", [](auto& p) { p.queueInterceptionStrategy.set("eventTap"); }, PreferenceKey::queueInterceptionStrategy,
         "eventTap"},
        {"recent actions beyond the limit",
         [](auto& p) {
             // 150 actions go in and the first 100 stay, action0 to action99, so the list is cut
             // at its end and keeps its order.
             std::vector<std::string> actions;
             for (int index = 0; index < 150; ++index)
                 actions.push_back("action" + std::to_string(index));
             p.recentActions.set(actions);
         },
         PreferenceKey::recentActions,
         [] {
             // Called on the spot, so the case holds the finished array and not the lambda.
             json kept = json::array();
             for (int index = 0; index < 100; ++index)
                 kept.push_back("action" + std::to_string(index));
             return kept;
         }()},
        {"no detection enabled", [](auto& p) { p.enabledDetections.set({}); }, PreferenceKey::disabledDetections,
         json::parse(R"(["addresses", "code", "colors", "dates", "emails", "emoji", "identifiers", "links",
                "markdown", "paths", "phones", "structuredData"])")},
        {"one secret kind off", [](auto& p) { p.secretKinds.modify([](auto& kinds) { kinds.erase(SecretKind::idNumbers); }); },
         PreferenceKey::disabledSecretKinds, json::array({"idNumbers"})},
        {"menu-bar count", [](auto& p) { p.menuBarRecentCount.set(MenuBarRecentCount::twenty); }, PreferenceKey::menuBarRecentCount, 20},
        {"specific display", [](auto& p) { p.panelDisplay.set(PanelDisplay::specific("D1")); }, PreferenceKey::panelDisplay, "display:D1"},
        {"empty custom separator", [](auto& p) { p.mergeSeparator.set(MergeSeparatorPreference::custom("")); },
         PreferenceKey::mergeSeparator, "custom:"},
        {"retention without keepTagged",
         [](auto& p) {
             // A plain RetentionPolicy differs from the setting's default: keepPinned is false
             // here and true there. The stored object leaves out limits that aren't set, and it
             // leaves out keepTagged even though this policy sets it to true.
             RetentionPolicy policy;
             policy.maxCount = 1000;
             policy.keepTagged = true;
             p.retention.set(policy);
         },
         PreferenceKey::retention, json::parse(R"({"maxCount": 1000, "perKindMaxAge": {}, "keepPinned": false})")},
        {"toggle panel unbound", [](auto& p) { p.globalHotkeys.modify([](auto& keys) { keys.erase(HotkeyAction(Case::togglePanel)); }); },
         PreferenceKey::globalHotkeys, json::parse(R"({"togglePanel": "unbound"})")},
        {"recent clip bound, unstorable actions dropped",
         [](auto& p) {
             p.globalHotkeys.modify([](auto& keys) {
                 // Of these three only pasteRecent(1) has a stored form; number 11 and an action
                 // tied to a single clip are dropped. The default hotkeys are still bound but
                 // don't appear, as they equal the defaults.
                 keys[HotkeyAction::pasteRecent(1)] = KeyCombo{18, KeyCombo::Modifiers(4096)};
                 keys[HotkeyAction::pasteRecent(11)] = KeyCombo{19, KeyCombo::Modifiers(4096)};
                 keys[HotkeyAction::pasteClip(ClipID(UUID()))] = KeyCombo{20, KeyCombo::Modifiers(4096)};
             });
         },
         PreferenceKey::globalHotkeys, json::parse(R"({"pasteRecent.1": {"keyCode": 18, "modifiers": 4096}})")},
        {"command rebound and unbound",
         [](auto& p) {
             p.commandBindings.modify([](auto& bindings) {
                 // Modifiers::command is written as 256. Both entries appear because both differ
                 // from the defaults: split has a new key, and delete_, now without one, is marked
                 // "unbound" under the name "delete".
                 bindings[CommandID::split] = KeyCombo{1, KeyCombo::Modifiers::command};
                 bindings.erase(CommandID::delete_);
             });
         },
         PreferenceKey::commandBindings, json::parse(R"({"split": {"keyCode": 1, "modifiers": 256}, "delete": "unbound"})")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new store for each case keeps one case's writes from being loaded by the next, since
        // several cases use the same key.
        auto store = std::make_shared<InMemoryPreferenceStore>();
        Preferences preferences(store);
        testCase.assign(preferences);
        // An empty expectation stays empty and so matches a removed key. Passing a JSON null
        // through storedValue would expect an empty dictionary instead.
        const auto expected = testCase.stored ? std::optional(storedValue(*testCase.stored)) : std::nullopt;
        EXPECT_EQ(store->object(std::string(rawValue(testCase.key))), expected);
        // What was stored loads back as the same value: writing it again stores the same form.
        Preferences reloaded(store);
        // A case holds only a key, and the settings differ in type, so the one to rewrite is found
        // by visiting them all and comparing keys.
        testing::forEachSetting(reloaded, [&](auto& setting) {
            if (setting.key() == testCase.key)
                setting.set(setting.get());
        });
        // Shows that storing is stable: 5000 was stored as 4000, loads as 4000 and is written as
        // 4000 again. For bindings, {"togglePanel": "unbound"} has to load as the defaults less
        // one and come out as the same single difference.
        EXPECT_EQ(store->object(std::string(rawValue(testCase.key))), expected);
    }
}

// Covers the value in memory, where the assignment test sees only the stored form. If the actions
// were dropped only on writing, the hotkeys would work until the next start and then vanish.
TEST(Preferences, GlobalHotkeysNeverHoldUnstorableActions)
{
    const auto preferences = Preferences::inMemory();
    preferences->globalHotkeys.modify([](auto& keys) {
        keys[HotkeyAction::pasteRecent(11)] = KeyCombo{19, KeyCombo::Modifiers::command};
        keys[HotkeyAction::openPinboard(PinboardID(UUID()))] = KeyCombo{20, KeyCombo::Modifiers::command};
    });
    // Nothing but unstorable actions was added, so the value equals the defaults again.
    EXPECT_EQ(preferences->globalHotkeys.get(), defaultGlobalHotkeys());
}

// A value placed in the store before the settings are created, and a check of what they made of
// it. The check makes its own expectations, so it has to use the setting that belongs to the key.
struct LoadCase {
    const char* name;
    PreferenceKey key;
    json stored;
    std::function<void(Preferences&)> check;
};

// Loading applies the same ranges as assigning but doesn't write the result back. With 9000
// stored, the pane width reads 4000 while the store keeps 9000, and the log stays empty because
// such a value counts as readable.
TEST(Preferences, LoadingNormalisesInMemoryAndLeavesTheStoreAsItWas)
{
    // A real is accepted where an integer belongs if it is whole, and the range is applied
    // afterwards: a clip size of 12.0 reads as 12 and is raised to 1000000. The poll interval goes
    // from 50 to 100 ms and from 5000 to 1000 ms.
    const std::vector<LoadCase> cases{
        {"pane width above range", PreferenceKey::palettePaneWidth, 9000, [](auto& p) { EXPECT_EQ(p.palettePaneWidth.get(), 4000); }},
        {"pane width as a whole real", PreferenceKey::palettePaneWidth, 320.0, [](auto& p) { EXPECT_EQ(p.palettePaneWidth.get(), 320); }},
        {"clip size below range", PreferenceKey::maxClipSize, 5,
         [](auto& p) { EXPECT_EQ(p.maxClipSize.get(), ClipSizeLimit::bytes(1000000)); }},
        {"clip size as a whole real", PreferenceKey::maxClipSize, 12.0,
         [](auto& p) { EXPECT_EQ(p.maxClipSize.get(), ClipSizeLimit::bytes(1000000)); }},
        {"paste delay above range", PreferenceKey::pasteDelay, 2000,
         [](auto& p) { EXPECT_EQ(p.pasteDelay.get(), PasteDelay::fixed(Duration::milliseconds(500))); }},
        {"negative peek hold delay", PreferenceKey::peekHoldDelay, -10,
         [](auto& p) { EXPECT_EQ(p.peekHoldDelay.get(), Duration::milliseconds(150)); }},
        {"peek hold delay in range", PreferenceKey::peekHoldDelay, 250,
         [](auto& p) { EXPECT_EQ(p.peekHoldDelay.get(), Duration::milliseconds(250)); }},
        {"poll interval below range", PreferenceKey::minimumPollInterval, 50,
         [](auto& p) { EXPECT_EQ(p.minimumPollInterval.get(), Duration::milliseconds(100)); }},
        {"poll interval above range", PreferenceKey::minimumPollInterval, 5000,
         [](auto& p) { EXPECT_EQ(p.minimumPollInterval.get(), Duration::seconds(1)); }},
        {"poll interval as a whole real", PreferenceKey::minimumPollInterval, 250.0,
         [](auto& p) { EXPECT_EQ(p.minimumPollInterval.get(), Duration::milliseconds(250)); }},
        {"menu-bar count", PreferenceKey::menuBarRecentCount, 20,
         [](auto& p) { EXPECT_EQ(p.menuBarRecentCount.get(), MenuBarRecentCount::twenty); }},
        {"display with any identifier", PreferenceKey::panelDisplay, "display:not a uuid",
         [](auto& p) { EXPECT_EQ(p.panelDisplay.get(), PanelDisplay::specific("not a uuid")); }},
        {"custom separator with empty text", PreferenceKey::mergeSeparator,
         "custom:", [](auto& p) { EXPECT_EQ(p.mergeSeparator.get(), MergeSeparatorPreference::custom("")); }},
        {"interception strategy is not checked", PreferenceKey::queueInterceptionStrategy, "EVENTTAP",
         [](auto& p) { EXPECT_EQ(p.queueInterceptionStrategy.get(), "EVENTTAP"); }},
        {"one detection off, one unknown name", PreferenceKey::disabledDetections, json::array({"links", "telepathy"}),
         [](auto& p) {
             // 12 detections less links leaves 11. The unknown name is skipped without a log
             // message and doesn't spoil the rest of the list.
             EXPECT_EQ(p.enabledDetections.get().size(), 11u);
             EXPECT_FALSE(p.enabledDetections.get().contains(DetectableType::links));
         }},
        {"hotkey entries applied one by one", PreferenceKey::globalHotkeys,
         json::parse(R"({"togglePanel": "unbound", "pasteRecent.2": {"keyCode": 19, "modifiers": 6912.0},
                "openShelf": {"keyCode": 200, "modifiers": 256}, "openPalette": {"keyCode": true, "modifiers": 256},
                "openHistory": {"keyCode": 3, "modifiers": 1}, "pasteRecent.11": {"keyCode": 3, "modifiers": 256},
                "splitCopy": {"keyCode": 3.5, "modifiers": 256}, "skipInQueue": "none", "panicWipe": {"keyCode": 4}})"),
         [](auto& p) {
             // Only two entries take effect: togglePanel loses its key, and pasteRecent.2 is
             // bound, with 6912.0 accepted as a whole real. The others each have something
             // unusable, such as a boolean or fractional key code, missing modifiers or a bare
             // "none", and those actions keep whatever the defaults give them.
             auto expected = defaultGlobalHotkeys();
             expected.erase(HotkeyAction(HotkeyAction::Case::togglePanel));
             expected[HotkeyAction::pasteRecent(2)] = KeyCombo{19, KeyCombo::Modifiers(6912)};
             EXPECT_EQ(p.globalHotkeys.get(), expected);
         }},
        {"command bindings", PreferenceKey::commandBindings,
         json::parse(R"({"split": {"keyCode": 1, "modifiers": 256}, "paste": "unbound"})"),
         [](auto& p) {
             // Commands not named in the stored object keep their default keys, so the expectation
             // starts from the defaults and applies the two entries to them.
             auto expected = defaultCommandBindings();
             expected[CommandID::split] = KeyCombo{1, KeyCombo::Modifiers::command};
             expected.erase(CommandID::paste);
             EXPECT_EQ(p.commandBindings.get(), expected);
         }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto store = std::make_shared<testing::RecordingPreferenceStore>();
        const std::string key(rawValue(testCase.key));
        // Has to happen before the settings object exists, because the stored values are read
        // while it is constructed.
        store->set(storedValue(testCase.stored), key);
        // Placing the value was itself recorded as a write. Without clearing the list, the check
        // for no writes would fail in every case.
        store->writes.clear();
        // Capturing starts before construction, which is when the messages about unreadable values
        // are logged.
        testing::CapturedLog log;
        Preferences preferences(store);
        testCase.check(preferences);
        EXPECT_TRUE(store->writes.empty());
        // Compares the content as well as the list of writes: the stored value must still be the
        // one put there, not its normalised form.
        EXPECT_EQ(store->object(key), storedValue(testCase.stored));
        EXPECT_TRUE(log.messages().empty());
    }
}

// Values that can't be read as their setting, as opposed to readable ones that are only out of
// range. The whole value is then given up, the default is used and one message is logged.
TEST(Preferences, UnreadableStoredValuesAreLoggedAndKeepTheDefaults)
{
    // Many of these are near misses. Names are case-sensitive, so "Large" fails, and 320.5 fails
    // where 320.0 would load. Zero is no clip size although 5 is raised to the minimum, and a
    // paste delay of -5 fails although a peek hold delay of -10 is raised to 150. One number among
    // the OCR languages rejects the whole list, unlike a bad hotkey entry, which is skipped alone.
    const std::vector<std::pair<PreferenceKey, json>> unreadable{
        {PreferenceKey::launchAtLogin, 1},
        {PreferenceKey::showBestMatch, "true"},
        {PreferenceKey::textSize, "Large"},
        {PreferenceKey::defaultShape, "PlainText"},
        {PreferenceKey::menuBarRecentCount, 15},
        {PreferenceKey::menuBarRecentCount, "10"},
        {PreferenceKey::panelDisplay, "display:"},
        {PreferenceKey::palettePaneWidth, 320.5},
        {PreferenceKey::maxClipSize, 0},
        {PreferenceKey::pasteDelay, -5},
        {PreferenceKey::minimumPollInterval, "250"},
        {PreferenceKey::minimumPollInterval, 250.5},
        {PreferenceKey::mergeSeparator, "Custom:x"},
        {PreferenceKey::ocrLanguages, json::array({"en", 1})},
        {PreferenceKey::disabledSecretKinds, "passwords"},
        {PreferenceKey::globalHotkeys, json::array()},
        {PreferenceKey::retention, json::parse(R"({"perKindMaxAge": {}})")},
    };
    for (const auto& [key, stored] : unreadable) {
        // The trace names the value too, because menuBarRecentCount and minimumPollInterval each
        // appear twice.
        SCOPED_TRACE(std::string(rawValue(key)) + " = " + stored.dump());
        auto store = std::make_shared<InMemoryPreferenceStore>();
        store->set(storedValue(stored), std::string(rawValue(key)));
        testing::CapturedLog log;
        Preferences preferences(store);
        // Checks every setting and not just the one with the bad value, so an unreadable entry
        // can't disturb its neighbours unnoticed.
        testing::forEachSetting(preferences, [](auto& setting) { EXPECT_EQ(setting.get(), setting.defaultValue()); });
        // Comparing the whole list demands exactly one message. It names the key but not the
        // stored value.
        EXPECT_EQ(log.messages(),
                  std::vector<std::string>{"Ignoring unreadable preference " + std::string(rawValue(key)) + "; using the default"});
        EXPECT_EQ(store->object(std::string(rawValue(key))), storedValue(stored)) << "nothing is repaired";
    }
}

// Separates three effects of an assignment: the write, the setting's observers and the shared
// revision. An equal value causes only the write; a real change causes all three, and while
// syncing the write is left out.
TEST(Preferences, ObserversHearOnlyRealChangesWhileEveryAssignmentIsWritten)
{
    auto store = std::make_shared<testing::RecordingPreferenceStore>();
    Preferences preferences(store);
    std::vector<PanelTextSize> heard;
    // Subscribing doesn't report the current value, so the list is still empty when the first
    // assignment is made.
    auto subscription = preferences.textSize.observe([&](PanelTextSize size) { heard.push_back(size); });
    // The revision counts the real changes of every setting, after the setting's own observers.
    std::vector<std::size_t> heardBeforeRevisions;
    // Notes how many text sizes had been heard at each revision, which reveals the order of the
    // two notifications.
    auto revisions = preferences.revision.observe([&](std::uint64_t) { heardBeforeRevisions.push_back(heard.size()); });

    // Medium is the default, so nothing changes for observers, but the key was absent until now
    // and becomes stored.
    preferences.textSize.set(PanelTextSize::medium);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(store->object("textSize"), PropertyListValue("medium")) << "the same value still becomes stored";

    preferences.textSize.set(PanelTextSize::large);
    preferences.textSize.set(PanelTextSize::large);
    EXPECT_EQ(heard, std::vector<PanelTextSize>{PanelTextSize::large});
    // One write for medium and two for large, although observers heard only the first large.
    EXPECT_EQ(store->writes.size(), 3u);

    int toggles = 0;
    auto soundSubscription = preferences.soundsEnabled.observe([&](bool) { ++toggles; });
    // Drops the three text size writes, so that the list below shows what modify alone wrote.
    store->writes.clear();
    preferences.soundsEnabled.modify([](bool& on) { on = !on; });
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(store->writes, std::vector<std::string>{"soundsEnabled"});
    // The first 1 belongs to the change to large: had the revision come first, it would be 0. The
    // second belongs to the sound setting, which leaves the list of text sizes as it was.
    EXPECT_EQ(heardBeforeRevisions, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(preferences.revision.get(), 2u);

    // Syncing holds back only the write. Observers still hear small, while the store keeps large
    // from before.
    preferences.setSyncing(true);
    preferences.textSize.set(PanelTextSize::small);
    preferences.setSyncing(false);
    EXPECT_EQ(heard.back(), PanelTextSize::small);
    EXPECT_EQ(store->object("textSize"), PropertyListValue("large")) << "nothing is written while syncing";

    subscription.cancel();
    preferences.textSize.set(PanelTextSize::largest);
    // Large and small are the two heard; largest comes after the cancellation and isn't added.
    EXPECT_EQ(heard.size(), 2u);
}

// Normalising comes before the comparison with the current value. The default is 9, so 12 becomes
// 9 and changes nothing; 5 is a real change; 2 becomes 5, which is already set. Comparing first
// would notify observers three times.
TEST(Preferences, NormalisingTellsObserversOnlyTheKeptValue)
{
    const auto preferences = Preferences::inMemory();
    std::vector<std::int64_t> heard;
    auto subscription = preferences->peekTileCount.observe([&](std::int64_t count) { heard.push_back(count); });
    preferences->peekTileCount.set(12);
    preferences->peekTileCount.set(5);
    preferences->peekTileCount.set(2);
    EXPECT_EQ(heard, std::vector<std::int64_t>{5});
}

// Reset has to clear both sides: the keys in the store and the values in memory. The assignments
// cover flags, an optional setting and one made after applyDefaults.
TEST(Preferences, ResetRemovesEverySettingFromTheStore)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    // A key that belongs to no setting. Reset must leave it alone, so it can't simply empty the
    // store.
    store->set("unrelated", "someOtherKey");
    Preferences preferences(store);
    preferences.hasFinishedOnboarding.set(true);
    preferences.queueInterceptionStrategy.set("eventTap");
    preferences.appLockEnabled.set(true);
    preferences.applyDefaults();
    preferences.textSize.set(PanelTextSize::large);

    preferences.resetToDefaults();
    // Equality with this one key shows that no setting stays behind, not even as a stored default.
    // Resetting by assigning the defaults would fail here, as every assignment is written.
    EXPECT_EQ(store->storedKeys(), std::set<std::string>{"someOtherKey"});
    EXPECT_FALSE(preferences.hasFinishedOnboarding.get());
    EXPECT_FALSE(preferences.appLockEnabled.get());
    // An optional setting goes back to holding nothing.
    EXPECT_EQ(preferences.queueInterceptionStrategy.get(), std::nullopt);
    EXPECT_EQ(preferences.textSize.get(), PanelTextSize::medium);
}

} // namespace
} // namespace tavlo
