/*
 * Derives a pane's title, symbol and tint from the pane value alone. The title goes through a text
 * key that is looked up in the shared string table for the given locale, while symbol and tint
 * come from two parallel switches. A new pane needs a case in both switches; otherwise it silently
 * gets the general pane's look.
 */
#include "TavloSettingsUI/SettingsPaneStyle.h"

#include "TavloAppCore/SettingsActions.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloPinboardColor.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDesign/TavloTypeColor.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

namespace tavlo::settingsui {

// The settings search builds the same key to match a query against pane titles, so a change to the
// prefix affects both the displayed title and the search, and the string table must follow.
std::string settingsPaneTitleKey(SettingsPane pane)
{
    return "settings.pane." + std::string(rawValue(pane));
}

std::string settingsPaneTitle(SettingsPane pane, const Locale& locale)
{
    return SettingsUIStrings::shared().string(settingsPaneTitleKey(pane), locale);
}

// Returns a view, not a copy, so a name added here must have static storage, as a string literal
// has.
std::string_view settingsPaneSymbolName(SettingsPane pane)
{
    switch (pane) {
    case SettingsPane::general:
        return TavloSymbol::settings;
    case SettingsPane::panel:
        return TavloSymbol::layoutShelf;
    case SettingsPane::capture:
        return "doc.on.clipboard";
    case SettingsPane::privacy:
        return "hand.raised.fill";
    case SettingsPane::history:
        return TavloSymbol::history;
    case SettingsPane::paste:
        return "doc.plaintext";
    case SettingsPane::pinboardsSnippets:
        return TavloSymbol::pinboard;
    case SettingsPane::shortcuts:
        return TavloSymbol::assignShortcut;
    case SettingsPane::automation:
        return "gearshape.2";
    case SettingsPane::data:
        return "externaldrive";
    case SettingsPane::permissions:
        return TavloSymbol::accessibilityPermission;
    }
    return TavloSymbol::settings;
}

// Tints are not unique: general and shortcuts share graphite, panel and permissions blue, capture
// and data teal. A tint therefore cannot serve to tell panes apart. Privacy alone takes its colour
// from the type colours, using the ink of indigo.
TavloColorToken settingsPaneTint(SettingsPane pane)
{
    switch (pane) {
    case SettingsPane::general:
        return token(TavloPinboardColor::graphite);
    case SettingsPane::panel:
        return token(TavloPinboardColor::blue);
    case SettingsPane::capture:
        return token(TavloPinboardColor::teal);
    case SettingsPane::privacy:
        return TavloTypeColor::indigo().ink;
    case SettingsPane::history:
        return token(TavloPinboardColor::orange);
    case SettingsPane::paste:
        return token(TavloPinboardColor::purple);
    case SettingsPane::pinboardsSnippets:
        return token(TavloPinboardColor::yellow);
    case SettingsPane::shortcuts:
        return token(TavloPinboardColor::graphite);
    case SettingsPane::automation:
        return token(TavloPinboardColor::green);
    case SettingsPane::data:
        return token(TavloPinboardColor::teal);
    case SettingsPane::permissions:
        return token(TavloPinboardColor::blue);
    }
    return token(TavloPinboardColor::graphite);
}

} // namespace tavlo::settingsui
