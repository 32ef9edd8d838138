// Helpers of the settings tests: every setting of a Preferences object in turn, stored values
// written as plain JSON, and stored values printed readably in failure messages.
#pragma once

#include "TavloSettings/Preferences.h"
#include "TavloSettings/TypedPropertyListJSON.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace tavlo {

// Gives the settings tests a common way to build, visit and print stored values. Expected values
// are written as JSON and turned by storedValue into the type a store returns, so the two compare
// directly. forEachSetting hands each setting to a generic visitor, which lets one loop cover
// settings of different types. GoogleTest finds PrintTo through the namespace of its argument, so
// it has to stay in tavlo and not in tavlo::testing.
inline void PrintTo(const PropertyListValue& value, std::ostream* stream)
{
    *stream << TypedPropertyListJSON::encode(value).dump();
}

} // namespace tavlo

namespace tavlo::testing {

// A stored value from JSON: booleans, integers, reals, strings, arrays and objects.
inline PropertyListValue storedValue(const nlohmann::json& json)
{
    // The case follows the JSON type alone, with no conversion between kinds, so a test can store
    // a deliberately wrong type, such as 1 for a boolean setting.
    switch (json.type()) {
    case nlohmann::json::value_t::boolean:
        return json.get<bool>();
    case nlohmann::json::value_t::number_integer:
    // Parsed text makes 10 unsigned, while an int in C++ code makes a signed number; both have to
    // end up as the same 64-bit integer to compare equal.
    case nlohmann::json::value_t::number_unsigned:
        return json.get<std::int64_t>();
    case nlohmann::json::value_t::number_float:
        // A whole real such as 320.0 stays a real here, which the loading tests need to check that
        // settings accept it.
        return json.get<double>();
    case nlohmann::json::value_t::string:
        return json.get<std::string>();
    case nlohmann::json::value_t::array: {
        PropertyListValue::Array elements;
        for (const auto& element : json)
            elements.push_back(storedValue(element));
        return elements;
    }
    default: {
        // Objects land here, and so does a JSON null, which has no members and gives an empty
        // dictionary. To expect an absent value, use std::nullopt instead.
        PropertyListValue::Dictionary members;
        for (const auto& [key, member] : json.items())
            members.emplace(key, storedValue(member));
        return members;
    }
    }
}

// Calls `visit` with each of the 96 settings, in the order of the class.
template <typename Visit> void forEachSetting(Preferences& p, Visit&& visit)
{
    // The comma operator runs the visits from left to right. The visitor needs an auto& parameter
    // because the settings differ in type. A new setting needs a visit here, a higher count in the
    // defaults test and, unless it is optional, a row in that test's table.
    visit(p.launchAtLogin), visit(p.returnAction), visit(p.clickBehavior), visit(p.closePanelAfterPaste);
    visit(p.clipboardRestore), visit(p.moveToTopAfterPaste), visit(p.searchMemory), visit(p.captureFeedback);
    visit(p.showMenuBarIcon), visit(p.menuBarRecentCount), visit(p.soundsEnabled), visit(p.hapticFeedback);
    // A member's name can differ from its stored key: this one is stored as
    // announceCapturesWithVoiceOver.
    visit(p.announceCapturesWithScreenReader), visit(p.panelLayout), visit(p.panelDisplay), visit(p.appearance);
    visit(p.solidBackground), visit(p.textSize), visit(p.numberBadges), visit(p.showDayDividers);
    visit(p.showBestMatch), visit(p.shelfEdge), visit(p.shelfWidth), visit(p.shelfDensity);
    visit(p.palettePosition), visit(p.paletteAvoidsTextCursor), visit(p.paletteSize), visit(p.palettePreviewPane);
    visit(p.paletteRowDensity), visit(p.palettePaneWidth), visit(p.captureText), visit(p.captureRichText);
    visit(p.captureImages), visit(p.captureFiles), visit(p.capturePDFs), visit(p.captureOtherFormats);
    visit(p.maxClipSize), visit(p.ocrEnabled), visit(p.ocrLanguages), visit(p.enabledDetections);
    visit(p.hexValuesAsColors), visit(p.captureUniversalClipboard), visit(p.doubleCopyAppends);
    visit(p.ignoredPasteboardTypes), visit(p.minimumPollInterval), visit(p.appLockEnabled), visit(p.appLockTimeout);
    visit(p.ignoredWindowTitlePatterns), visit(p.ignoredContentPatterns), visit(p.keepConcealedInMemorySeconds);
    visit(p.hideSecrets), visit(p.secretKinds), visit(p.notSensitivePatterns), visit(p.detectOneTimeCodes);
    visit(p.deleteOneTimeCodesAfterPaste), visit(p.oneTimeCodeLifetime), visit(p.hidePanelFromScreenCapture);
    visit(p.ledgerRetention), visit(p.retention), visit(p.protectTaggedClips), visit(p.clearHistoryOnQuit);
    visit(p.clearHistoryOnRestart), visit(p.clearClipboardOnErase), visit(p.pasteMode), visit(p.defaultShape);
    visit(p.cleanTrackingFromLinks), visit(p.linkCleaningExceptions), visit(p.mergeSeparator), visit(p.queueOrder);
    visit(p.queueAfterPaste), visit(p.queueHUDPosition), visit(p.secureInputBehavior), visit(p.pasteDelay);
    visit(p.snippetDateFormat), visit(p.snippetKeywordPrefix), visit(p.rememberFillInAnswers), visit(p.pinnedSort);
    visit(p.pinnedInHistory), visit(p.globalHotkeys), visit(p.commandBindings), visit(p.hotkeyPassThroughApps);
    visit(p.quickPasteModifier), visit(p.recentActions), visit(p.holdToPeek), visit(p.peekHoldDelay);
    visit(p.peekStart), visit(p.peekTileCount), visit(p.screenReaderHoldBehavior), visit(p.allowURLScheme);
    visit(p.confirmURLActions), visit(p.appleScriptEnabled), visit(p.automaticBackups), visit(p.includeInTimeMachine);
    visit(p.debugLogging), visit(p.hasFinishedOnboarding), visit(p.queueInterceptionStrategy);
}

} // namespace tavlo::testing
