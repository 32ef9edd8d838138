// Settings export and import through the settings document of an archive.
#include "CapturedLog.h"
#include "PreferencesTesting.h"
#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSettings/SettingsError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavlo {
namespace {

using nlohmann::json;
using testing::storedValue;

// Puts each member of a JSON object under its own key in a new store. The pointer is shared, so a
// test can hand the store to Preferences and afterwards look at what was written to it directly.
std::shared_ptr<InMemoryPreferenceStore> storeHolding(const json& values)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    for (const auto& [key, value] : values.items())
        store->set(storedValue(value), key);
    return store;
}

TEST(PreferencesTransfer, ExportWritesTheStoredTransferableValuesCompactAndSorted)
{
    // Three sorts of key are mixed here: settings that travel, settings that stay with the device
    // (launchAtLogin, debugLogging, minimumPollInterval) and a key no setting has. Only the first
    // sort may turn up in the exported text. The members are deliberately out of alphabetical
    // order, also inside the nested objects, so that sorting shows at each level.
    auto store = storeHolding(json::parse(R"({
        "clickBehavior": "paste", "appearance": "dark", "palettePaneWidth": 9000,
        "retention": {"perKindMaxAge": {"text": 60000, "image": 1000}, "keepPinned": true},
        "globalHotkeys": {"togglePanel": "unbound", "openShelf": {"modifiers": 256, "keyCode": 1}},
        "linkCleaningExceptions": ["example.com/path", "quote\"and\\backslash"],
        "disabledDetections": ["links"], "launchAtLogin": true, "debugLogging": true,
        "minimumPollInterval": 250, "notAPreferenceKey": 1
    })"));
    // JSON has no form for raw data, timestamps or NaN, so these three keys must be missing from
    // the export without making it fail. In the array, the single timestamp keeps the whole value
    // out, although "x" alone could be written.
    store->set(PropertyListValue::Data{1, 2}, "textSize");
    store->set(PropertyListValue::Array{"x", Timestamp(5)}, "ocrLanguages");
    store->set(std::nan(""), "peekTileCount");
    testing::CapturedLog log;
    Preferences preferences(store);

    // The comparison is on exact text, not parsed JSON, because spacing, order and escaping are
    // part of what is tested. Keys are sorted at every depth (keyCode before modifiers), there is
    // no white space, and a slash is written as \/.
    EXPECT_EQ(preferences.exportSettings(),
              R"({"appearance":"dark","clickBehavior":"paste","disabledDetections":["links"],)"
              R"("globalHotkeys":{"openShelf":{"keyCode":1,"modifiers":256},"togglePanel":"unbound"},)"
              R"("linkCleaningExceptions":["example.com\/path","quote\"and\\backslash"],"palettePaneWidth":9000,)"
              R"("retention":{"keepPinned":true,"perKindMaxAge":{"image":1000,"text":60000}}})");
}

TEST(PreferencesTransfer, NothingTransferableExportsAnEmptyObject)
{
    // Settings that have never been set are left out, not written with their defaults; otherwise
    // this text would be full of default values.
    EXPECT_EQ(Preferences::inMemory()->exportSettings(), "{}");
    // Here the store does hold values, but each of its six keys belongs to the device, so the
    // result is the same as for an empty store.
    Preferences deviceOnly(storeHolding(json::parse(R"({"launchAtLogin": true, "hasFinishedOnboarding": true,
        "queueInterceptionStrategy": "eventTap", "minimumPollInterval": 100, "includeInTimeMachine": false,
        "debugLogging": true})")));
    EXPECT_EQ(deviceOnly.exportSettings(), "{}");
}

TEST(PreferencesTransfer, ExportThenImportReproducesTheSettingsAndKeepsThisComputersOwn)
{
    // Twelve settings are changed below. launchAtLogin stays with the device, which leaves eleven
    // members in the document.
    const auto source = Preferences::inMemory();
    source->textSize.set(PanelTextSize::largest);
    source->maxClipSize.set(ClipSizeLimit::unlimited());
    source->pasteDelay.set(PasteDelay::fixed(Duration::milliseconds(120)));
    source->panelDisplay.set(PanelDisplay::specific("DISPLAY/1"));
    source->mergeSeparator.set(MergeSeparatorPreference::custom(" / "));
    source->enabledDetections.modify([](auto& types) { types.erase(DetectableType::emoji); });
    source->linkCleaningExceptions.set({"https://example.com/keep"});
    source->globalHotkeys.modify([](auto& keys) { keys[HotkeyAction::pasteRecent(3)] = KeyCombo{20, {}}; });
    source->commandBindings.modify([](auto& bindings) { bindings.erase(CommandID::pin); });
    source->snippetDateFormat.set("yyyy-MM-dd");
    // Exported like the others, but the one member the target has to refuse, as its own lock is
    // on.
    source->appLockEnabled.set(false);
    source->launchAtLogin.set(false);
    const auto document = source->exportSettings();

    // The target starts with values that disagree with the document or are missing from it, so a
    // setting that was kept can be told from one that was overwritten. soundsEnabled is not in the
    // document and is stored as true to show what happens to such a setting.
    auto store = storeHolding(json::parse(R"({"launchAtLogin": true, "hasFinishedOnboarding": true,
        "minimumPollInterval": 250, "appLockEnabled": true, "soundsEnabled": true})"));
    Preferences target(store);
    std::vector<bool> soundsHeard;
    auto subscription = target.soundsEnabled.observe([&](bool on) { soundsHeard.push_back(on); });

    // Eleven members are exported and the refused appLockEnabled is not counted: 11 - 1 = 10.
    EXPECT_EQ(target.importSettings(document), 10) << "every exported member but appLockEnabled";
    EXPECT_EQ(target.textSize.get(), PanelTextSize::largest);
    EXPECT_EQ(target.maxClipSize.get(), ClipSizeLimit::unlimited());
    EXPECT_EQ(target.pasteDelay.get(), PasteDelay::fixed(Duration::milliseconds(120)));
    EXPECT_EQ(target.panelDisplay.get(), PanelDisplay::specific("DISPLAY/1"));
    EXPECT_EQ(target.mergeSeparator.get(), MergeSeparatorPreference::custom(" / "));
    EXPECT_EQ(target.linkCleaningExceptions.get(), std::vector<std::string>{"https://example.com/keep"});
    EXPECT_EQ(target.globalHotkeys.get(), source->globalHotkeys.get());
    EXPECT_EQ(target.commandBindings.get(), source->commandBindings.get());
    EXPECT_EQ(target.snippetDateFormat.get(), "yyyy-MM-dd");
    EXPECT_FALSE(target.soundsEnabled.get()) << "a setting the document lacks returns to its default";
    // Going back to the default means removing the stored value, not storing the default in its
    // place.
    EXPECT_EQ(store->object("soundsEnabled"), std::nullopt);
    // The observer is not called with the true that held when it subscribed; it hears the change
    // to false once.
    EXPECT_EQ(soundsHeard, std::vector<bool>{false});

    EXPECT_TRUE(target.launchAtLogin.get());
    EXPECT_TRUE(target.hasFinishedOnboarding.get());
    EXPECT_EQ(target.minimumPollInterval.get(), Duration::milliseconds(250));
    EXPECT_TRUE(target.appLockEnabled.get()) << "an import never switches the application lock off";
    EXPECT_EQ(store->object("appLockEnabled"), PropertyListValue(true));

    // The lock is the one exported setting on which the two sides still differ, false in the
    // source and true in the target, so it is taken out of both before comparing. launchAtLogin
    // needs no such step, because neither document contains it.
    auto sourceDocument = json::parse(document);
    sourceDocument.erase("appLockEnabled");
    auto targetDocument = json::parse(target.exportSettings());
    targetDocument.erase("appLockEnabled");
    EXPECT_EQ(targetDocument, sourceDocument);
}

// The expected return value of an import together with a check of its effects. The check receives
// both the settings and the store, because what is loaded and what is stored can differ after an
// import.
struct ImportCase {
    const char* name;
    const char* document;
    int count;
    std::function<void(Preferences&, InMemoryPreferenceStore&)> check;
};

TEST(PreferencesTransfer, ImportTakesWhatTheDocumentHoldsAsStoredValues)
{
    const std::vector<ImportCase> cases{
        {"empty document", "{}", 0,
         [](Preferences& p, InMemoryPreferenceStore& store) {
             // An import replaces and does not merge: the starting panelLayout, textSize and
             // ocrLanguages are removed since the document lacks them, and the two device keys
             // remain.
             EXPECT_EQ(store.storedKeys(), (std::set<std::string>{"debugLogging", "launchAtLogin"}));
             EXPECT_EQ(p.panelLayout.get(), PanelLayout::shelf);
         }},
        {"unknown member ignored", R"({"panelLayout": "palette", "theme": "dark", "enabledDetections": []})", 1,
         [](Preferences& p, InMemoryPreferenceStore&) { EXPECT_EQ(p.panelLayout.get(), PanelLayout::palette); }},
        {"null is no value", R"({"textSize": null})", 0,
         [](Preferences& p, InMemoryPreferenceStore& store) {
             // A null counts as a missing member, so the stored "large" is removed and the
             // default, medium, applies.
             EXPECT_EQ(p.textSize.get(), PanelTextSize::medium);
             EXPECT_EQ(store.object("textSize"), std::nullopt);
         }},
        {"a null inside is no value either", R"({"ocrLanguages": ["en", null]})", 0,
         [](Preferences& p, InMemoryPreferenceStore& store) {
             // One null spoils the whole array. The list does not become ["en"]; it is treated as
             // absent and the earlier ["tr"] goes too.
             EXPECT_TRUE(p.ocrLanguages.get().empty());
             EXPECT_EQ(store.object("ocrLanguages"), std::nullopt);
         }},
        {"unreadable value stored but not loaded", R"({"textSize": "Huge"})", 1,
         [](Preferences& p, InMemoryPreferenceStore& store) {
             // The count is of values written to the store, not of values the setting could read,
             // so "Huge" counts as 1 while the setting falls back to medium.
             EXPECT_EQ(p.textSize.get(), PanelTextSize::medium);
             EXPECT_EQ(store.object("textSize"), PropertyListValue("Huge"));
         }},
        {"out of range stored as given, clamped in memory", R"({"maxClipSize": 5})", 1,
         [](Preferences& p, InMemoryPreferenceStore& store) {
             // Clamping touches the loaded value alone: 5 is read as 1,000,000 but stays 5 in the
             // store.
             EXPECT_EQ(p.maxClipSize.get(), ClipSizeLimit::bytes(1'000'000));
             EXPECT_EQ(store.object("maxClipSize"), PropertyListValue(5));
         }},
        {"device-local members ignored", R"({"launchAtLogin": false, "hasFinishedOnboarding": true, "debugLogging": false})", 0,
         [](Preferences& p, InMemoryPreferenceStore& store) {
             EXPECT_TRUE(p.launchAtLogin.get());
             EXPECT_FALSE(p.hasFinishedOnboarding.get());
             EXPECT_EQ(store.object("hasFinishedOnboarding"), std::nullopt);
             EXPECT_EQ(store.object("debugLogging"), PropertyListValue(true));
         }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every case gets a fresh store. The transferable values differ from their defaults
        // (shelf, medium, no languages), which makes a reset visible.
        auto store = storeHolding(json::parse(R"({"launchAtLogin": true, "debugLogging": true,
            "panelLayout": "palette", "textSize": "large", "ocrLanguages": ["tr"]})"));
        testing::CapturedLog log;
        Preferences preferences(store);
        EXPECT_EQ(preferences.importSettings(testCase.document), testCase.count);
        testCase.check(preferences, *store);
    }
}

TEST(PreferencesTransfer, DataThatIsNotAJSONObjectChangesNothing)
{
    // Some of these do not parse at all, others are valid JSON whose top level is not an object.
    // Both kinds have to end in the same error code.
    const std::vector<const char*> corrupt{"", "[]", "null", "5", "\"text\"", "{\"textSize\": ", "not json"};
    for (const auto* document : corrupt) {
        SCOPED_TRACE(document);
        auto store = storeHolding(json::parse(R"({"textSize": "large", "launchAtLogin": true})"));
        Preferences preferences(store);
        try {
            preferences.importSettings(document);
            // Reached only if the import returns normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << "imported";
        } catch (const SettingsError& error) {
            EXPECT_EQ(error.code(), SettingsError::Code::corruptData);
        }
        // Since an import removes settings the document lacks, it has to reject a bad document
        // before its first removal. If it cleared first, textSize would be gone here.
        EXPECT_EQ(store->storedKeys(), (std::set<std::string>{"launchAtLogin", "textSize"}));
        EXPECT_EQ(preferences.textSize.get(), PanelTextSize::large);
    }
}

} // namespace
} // namespace tavlo
