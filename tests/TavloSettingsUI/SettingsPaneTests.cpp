/*
 * Pins down the fixed facts of the settings window: the order, raw names, symbols, tints and
 * titles of its panes, and which destinations and tool states count as equal. It then checks how a
 * keyboard layout's name decides whether punctuation is suspended. Finally it follows a layout
 * into SettingsContext, which reads it from the actions when constructed and tells observers only
 * about real changes.
 */
#include "Platform/Text/Locale.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloPinboardColor.h"
#include "TavloDesign/TavloTypeColor.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsPaneStyle.h"

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

TEST(SettingsPane, ElevenPanesInSidebarOrderWithTheirRawValuesSymbolsAndTints)
{
    struct Row {
        SettingsPane pane;
        std::string_view raw;
        std::string_view symbol;
        TavloColorToken tint;
        std::string_view title;
    };
    // The order of the rows matters, because row i is compared with pane i. Tints are not unique:
    // graphite, blue and teal each serve two panes, so a tint cannot identify a pane. Privacy
    // takes its tint from a type colour's ink and not from a pinboard colour.
    const std::vector<Row> rows{
        {SettingsPane::general, "general", "gearshape", token(TavloPinboardColor::graphite), "General"},
        {SettingsPane::panel, "panel", "rectangle.bottomthird.inset.filled", token(TavloPinboardColor::blue), "Panel"},
        {SettingsPane::capture, "capture", "doc.on.clipboard", token(TavloPinboardColor::teal), "Capture"},
        {SettingsPane::privacy, "privacy", "hand.raised.fill", TavloTypeColor::indigo().ink, "Privacy"},
        {SettingsPane::history, "history", "clock", token(TavloPinboardColor::orange), "History"},
        {SettingsPane::paste, "paste", "doc.plaintext", token(TavloPinboardColor::purple), "Paste"},
        {SettingsPane::pinboardsSnippets, "pinboardsSnippets", "rectangle.stack", token(TavloPinboardColor::yellow),
         "Pinboards & Snippets"},
        {SettingsPane::shortcuts, "shortcuts", "command", token(TavloPinboardColor::graphite), "Shortcuts"},
        {SettingsPane::automation, "automation", "gearshape.2", token(TavloPinboardColor::green), "Automation"},
        {SettingsPane::data, "data", "externaldrive", token(TavloPinboardColor::teal), "Data"},
        {SettingsPane::permissions, "permissions", "accessibility", token(TavloPinboardColor::blue), "Permissions"},
    };
    const std::span<const SettingsPane> panes = allSettingsPanes();
    // Stops the test on a mismatch, since the loop indexes panes by the number of rows.
    ASSERT_EQ(panes.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].raw);
        EXPECT_EQ(panes[i], rows[i].pane);
        EXPECT_EQ(rawValue(rows[i].pane), rows[i].raw);
        EXPECT_EQ(settingsPaneFromRawValue(rows[i].raw), rows[i].pane);
        EXPECT_EQ(settingsPaneSymbolName(rows[i].pane), rows[i].symbol);
        EXPECT_EQ(settingsPaneTint(rows[i].pane), rows[i].tint);
        EXPECT_EQ(settingsPaneTitle(rows[i].pane, Locale("en_US")), rows[i].title);
    }
    // Lookup is exact: another case, an unknown name and the first part of pinboardsSnippets all
    // give nothing.
    EXPECT_EQ(settingsPaneFromRawValue("Panel"), std::nullopt);
    EXPECT_EQ(settingsPaneFromRawValue("advanced"), std::nullopt);
    EXPECT_EQ(settingsPaneFromRawValue("pinboards"), std::nullopt);
}

TEST(SettingsPane, DestinationsAreEqualOnlyWithTheSameCaseAndPinboard)
{
    using Destination = SettingsDestination;
    const PinboardID first = PinboardID(UUID::random());
    const PinboardID second = PinboardID(UUID::random());
    EXPECT_EQ(Destination{Destination::Pinboard{first}}, Destination{Destination::Pinboard{first}});
    EXPECT_NE(Destination{Destination::Pinboard{first}}, Destination{Destination::Pinboard{second}});
    // The same pinboard id in both, so only the case can make them differ.
    EXPECT_NE(Destination{Destination::SmartPinboardRules{first}}, Destination{Destination::Pinboard{first}});
    EXPECT_EQ(Destination{Destination::Place::backups}, Destination{Destination::Place::backups});
    EXPECT_NE(Destination{Destination::Place::backups}, Destination{Destination::Place::dataFolder});
    EXPECT_NE(Destination{Destination::Place::shortcutSheet}, Destination{Destination::Place::largestClips});
}

TEST(SettingsPane, CommandLineToolStatusComparesCaseAndPath)
{
    using Kind = CommandLineToolStatus::Kind;
    // The extra parentheses keep the preprocessor from splitting the braces at their comma into
    // further macro arguments. The paths are equal here, so the kind alone must make the
    // difference; the next check turns this round.
    EXPECT_NE((CommandLineToolStatus{Kind::installed, "/usr/local/bin/tavlo"}),
              (CommandLineToolStatus{Kind::outdated, "/usr/local/bin/tavlo"}));
    EXPECT_NE((CommandLineToolStatus{Kind::installed, "/usr/local/bin/tavlo"}),
              (CommandLineToolStatus{Kind::installed, "/home/u/bin/tavlo"}));
}

TEST(KeyboardLayout, LayoutNamesHoldingAPunctuationSuspendingWordInAnyCase)
{
    // The word may stand anywhere in the name and in any case, so German (Austria) and TURKISH
    // both match. French (AZERTY) matches too, while the English variants, Russian and an empty
    // name do not.
    const std::vector<std::pair<std::string_view, bool>> cases{
        {"German", true},
        {"GERMAN", true},
        {"German (Austria)", true},
        {"Turkish (F)", true},
        {"TURKISH", true},
        {"French (AZERTY)", true},
        {"Belgian", true},
        {"English (US)", false},
        {"English (UK)", false},
        {"Russian", false},
        {"", false},
    };
    for (const auto& [name, suspends] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyboardLayoutInfo::suspendsPunctuationFor(name), suspends);
        // named() must store the name unchanged and take its flag from the same test as the line
        // above.
        EXPECT_EQ(KeyboardLayoutInfo::named(name), (KeyboardLayoutInfo{std::string(name), suspends}));
    }
    EXPECT_EQ(KeyboardLayoutInfo::fallback(), (KeyboardLayoutInfo{"ABC", false}));
}

TEST(SettingsContext, TakesTheShellsLayoutAndAnEqualLayoutNotifiesNobody)
{
    SettingsActions actions;
    // Set before the context is built, because the constructor is where the starting layout is
    // taken from.
    actions.keyboardLayout = [] { return KeyboardLayoutInfo{"German", true}; };
    SettingsContext context(nullptr, actions);
    EXPECT_EQ(context.layout.get(), (KeyboardLayoutInfo{"German", true}));

    int notices = 0;
    // Observing does not itself report the current value: the counter is still zero after the
    // equal set that follows.
    const Subscription subscription = context.layout.observe([&](const KeyboardLayoutInfo&) { ++notices; });
    context.layout.set(KeyboardLayoutInfo{"German", true});
    EXPECT_EQ(notices, 0);
    // The name stays the same and only the flag changes, which is enough to count as a different
    // layout.
    context.layout.set(KeyboardLayoutInfo{"German", false});
    EXPECT_EQ(notices, 1);

    // Without a keyboardLayout function in the actions, the context starts from the fallback
    // layout.
    EXPECT_EQ(SettingsContext(nullptr, SettingsActions{}).layout.get(), KeyboardLayoutInfo::fallback());
}

} // namespace
} // namespace tavlo::settingsui
