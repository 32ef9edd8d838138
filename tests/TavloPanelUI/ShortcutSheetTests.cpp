// The shortcut sheet's rows on a real controller: the fixed rows with default and changed
// bindings and both quick-paste settings, the global and item shortcuts, and the filter.
#include "TavloPanelUI/Overlays/ShortcutSheet.h"

#include "PanelControllerTesting.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Overlays/ActionCatalog.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloSettings/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace tavlo {
namespace {

using Row = ShortcutSheet::Row;
using Keys = std::vector<std::string>;

// Fills in just the id and title; the other fields are blank, zero or none, so what a test sees in
// a row comes from the title and the binding it sets up.
Snippet snippetNamed(SnippetID id, std::string title)
{
    return Snippet{id, std::move(title), "", std::nullopt, std::nullopt, 0, Timestamp(0), std::nullopt, {}, {}, std::nullopt};
}

// Each test gets its own controller over the app it changes. The helpers read the sheet anew on
// each call, so a test can set a preference, a layout or a list of items and then ask again
// without refreshing anything.
class ShortcutSheetTest : public testing::PanelControllerTest {
protected:
    // The controller has to exist before any test body runs, because rows() dereferences it.
    ShortcutSheetTest() { controller = make(); }

    // The locale is fixed, because it decides both the direction of the shelf's arrows and how
    // titles sort; the machine's own locale must not change the results.
    std::vector<Row> rows(std::string_view filter = "") { return ShortcutSheet::rows(filter, *controller, Locale("en_US")); }

    // Looks through the unfiltered sheet and takes the first row with this title. A missing title
    // is recorded as a failure and gives an empty list, so the test carries on and its other
    // checks still report.
    Keys keysOf(std::string_view title)
    {
        for (const Row& row : rows())
            if (row.title == title)
                return row.keys;
        ADD_FAILURE() << "no row " << title;
        return {};
    }

    // Keeps the order in which the sheet lists its rows, so comparing the result checks order as
    // well as content. A group without rows gives an empty list.
    std::vector<std::string> titlesIn(std::string_view group, std::string_view filter = "")
    {
        std::vector<std::string> titles;
        for (const Row& row : rows(filter))
            if (row.group == group)
                titles.push_back(row.title);
        return titles;
    }

    // A reference to the app's own preferences, not a copy, so a value set here is in force at the
    // next rows() call.
    Preferences& preferences() { return *app->preferences; }
};

TEST_F(ShortcutSheetTest, DefaultRowsSpellTheChordsThePanelReads)
{
    // The arrows spelled below belong to the palette, so the layout is set first; on the shelf
    // "Next clip" would read → instead of ↓.
    app->panel->sessionLayout.set(PanelLayout::palette);
    const std::vector<Row> all = rows();
    // Stops the test here if the list is shorter, since the loop below indexes rows 0 to 53. Rows
    // after those may exist and are not looked at.
    ASSERT_GE(all.size(), 54U);
    std::vector<std::string> groups;
    // Adds a group's name only when it differs from the one added last, so a run of rows in one
    // group gives one entry. A group split into two runs would appear twice and fail the
    // comparison, which therefore checks that groups are contiguous as well as in order.
    for (std::size_t index = 0; index < 54; ++index)
        if (groups.empty() || groups.back() != all[index].group)
            groups.push_back(all[index].group);
    EXPECT_EQ(groups,
              (std::vector<std::string>{"Navigation and search", "Paste and copy", "Clip actions", "Multi-select", "Panel and app"}));
    // The map is walked by title, so it says nothing about row order; the order of keys within a
    // row does count. The spellings are compared exactly: "Ctrl+−" ends in a minus sign, not a
    // hyphen, and the digit ranges use a single ellipsis character.
    const std::map<std::string, Keys> expected{
        {"Next clip", {"↓", "Ctrl+N"}},
        {"Previous clip", {"↑", "Super+P"}},
        {"First / last clip", {"Ctrl+↑", "Ctrl+↓"}},
        {"Page back / forward", {"Page Up", "Page Down"}},
        {"Previous / next day, or move clips", {"Alt+↑", "Alt+↓"}},
        {"Next / previous scope", {"Ctrl+]", "Ctrl+[", "Ctrl+Alt+→", "Ctrl+Alt+←"}},
        {"Jump to scope", {"Super+Ctrl+1…9"}},
        {"Search everywhere", {"Ctrl+Enter"}},
        {"Paste", {"Enter"}},
        {"Paste as plain text", {"Shift+Enter"}},
        {"Paste and keep open", {"Alt+Enter"}},
        {"Paste Original Link", {"Super+Enter"}},
        {"Paste clip 1 to 9", {"Ctrl+1…9"}},
        {"Paste clip 1 to 9 as plain text", {"Ctrl+Alt+1…9"}},
        {"Paste the one-time code", {"Ctrl+0"}},
        {"Next / previous shape", {"Tab", "Shift+Tab"}},
        {"Actions", {"Ctrl+K"}},
        {"Add or edit note", {"Ctrl+Alt+N"}},
        {"Delete", {"Ctrl+Backspace"}},
        {"Undo / redo", {"Ctrl+Z", "Ctrl+Shift+Z"}},
        {"Reveal a sensitive clip (hold)", {"Alt"}},
        {"Back one layer / close", {"Esc"}},
        {"Close the panel", {"Ctrl+W", "Ctrl+."}},
        {"Show / hide the preview pane", {"Ctrl+\\", "Ctrl+Alt+P"}},
        {"Larger / smaller", {"Ctrl++", "Ctrl+−", "Super+Ctrl+↑", "Super+Ctrl+↓"}},
        {"This sheet", {"Ctrl+/", "Ctrl+Shift+K"}},
        {"Next / previous region", {"Ctrl+Tab", "Ctrl+Shift+Tab", "F6", "Shift+F6"}},
        {"Show key hints (hold)", {"Ctrl"}},
    };
    for (const auto& [title, keys] : expected)
        EXPECT_EQ(keysOf(title), keys) << title;
    const auto scope = std::ranges::find(all, std::string("Next / previous scope"), &Row::title);
    // One row can stand for two commands, listed in the order its title names them: next, then
    // previous.
    EXPECT_EQ(scope->commands, (std::vector<CommandID>{CommandID::nextFilter, CommandID::previousFilter}));
    // The id is the group followed directly by the title, with no separator, so equal titles in
    // different groups still get different ids.
    EXPECT_EQ(scope->id(), "Navigation and searchNext / previous scope");
}

// The shelf moves along its cards with the horizontal arrows, which a right-to-left locale
// mirrors; the palette's vertical ones do nothing there that the sheet could promise.
TEST_F(ShortcutSheetTest, TheArrowsAreThoseOfTheLayoutInUse)
{
    // Names just the rows of interest for one layout and locale; titles left out of keys are not
    // checked for that case.
    struct Case {
        PanelLayout layout;
        const char* locale;
        std::map<std::string, Keys> keys;
    };
    // "First / last clip" shows the whole rule: Ctrl+↑, Ctrl+↓ on the palette, Ctrl+←, Ctrl+→ on
    // an English shelf, and the reverse in Arabic. The letter chords stay the same throughout, and
    // "Larger / smaller" keeps its vertical arrows on the shelf because they do not move along the
    // cards.
    const std::vector<Case> cases{
        {PanelLayout::palette,
         "en_US",
         {{"Next clip", {"↓", "Ctrl+N"}}, {"First / last clip", {"Ctrl+↑", "Ctrl+↓"}}, {"Extend selection", {"Shift+↓", "Shift+↑"}}}},
        {PanelLayout::shelf,
         "en_US",
         {{"Next clip", {"→", "Ctrl+N"}},
          {"Previous clip", {"←", "Super+P"}},
          {"First / last clip", {"Ctrl+←", "Ctrl+→"}},
          {"Previous / next day, or move clips", {"Alt+←", "Alt+→"}},
          {"Extend selection", {"Shift+→", "Shift+←"}},
          {"Larger / smaller", {"Ctrl++", "Ctrl+−", "Super+Ctrl+↑", "Super+Ctrl+↓"}}}},
        {PanelLayout::shelf, "ar", {{"Next clip", {"←", "Ctrl+N"}}, {"First / last clip", {"Ctrl+→", "Ctrl+←"}}}},
    };
    for (const Case& test : cases) {
        app->panel->sessionLayout.set(test.layout);
        for (const auto& [title, keys] : test.keys) {
            // Calls the sheet directly because the rows() helper is tied to en_US.
            const std::vector<Row> all = ShortcutSheet::rows("", *controller, Locale(test.locale));
            const auto row = std::ranges::find(all, title, &Row::title);
            // The next line dereferences the iterator, so a missing title has to end the test
            // here.
            ASSERT_NE(row, all.end()) << title;
            EXPECT_EQ(row->keys, keys) << title << " in " << test.locale << (test.layout == PanelLayout::shelf ? " shelf" : " palette");
        }
    }
    // The layout is still the shelf left by the last case. Pairs means that each key belongs to
    // one half of the title, the first clip or the last; alternatives means that either key does
    // the same thing.
    const std::vector<Row> all = rows();
    EXPECT_EQ(std::ranges::find(all, std::string("First / last clip"), &Row::title)->keyJoin, Row::KeyJoin::pairs);
    EXPECT_EQ(std::ranges::find(all, std::string("Previous clip"), &Row::title)->keyJoin, Row::KeyJoin::alternatives);
}

TEST_F(ShortcutSheetTest, RebindingsAndTheQuickPasteSettingChangeTheKeys)
{
    app->panel->sessionLayout.set(PanelLayout::palette);
    // This is a local copy; edits to it reach the sheet only when the whole set is stored again.
    CommandBindings bindings = preferences().commandBindings.get();
    // The modifier names differ from the sheet's spelling: command is written Ctrl, option is Alt
    // and control is Super.
    bindings[CommandID::nextFilter] = KeyCombo{45, KeyCombo::Modifiers::command}; // Ctrl+N
    preferences().commandBindings.set(bindings);
    // Only the first key follows the binding, replacing Ctrl+]. Ctrl+[ belongs to the
    // previous-scope command, and the Ctrl+Alt arrows stay as they are.
    EXPECT_EQ(keysOf("Next / previous scope"), (Keys{"Ctrl+N", "Ctrl+[", "Ctrl+Alt+→", "Ctrl+Alt+←"}));
    // Ctrl+N now belongs to the scope, so next clip is read from Super+N.
    EXPECT_EQ(keysOf("Next clip"), (Keys{"↓", "Super+N"}));
    // Removing a binding leaves the command without a chord; the default Ctrl+] does not come
    // back. The row stays, one key shorter.
    bindings.erase(CommandID::nextFilter);
    preferences().commandBindings.set(bindings);
    EXPECT_EQ(keysOf("Next / previous scope"), (Keys{"Ctrl+[", "Ctrl+Alt+→", "Ctrl+Alt+←"}));

    bindings[CommandID::pin] = KeyCombo{35, KeyCombo::Modifiers::option}; // Alt+P
    preferences().commandBindings.set(bindings);
    EXPECT_EQ(keysOf("Pin / unpin"), (Keys{"Alt+P"}));
    // Only pin's binding changed, yet this row moves from Super+P to Ctrl+P: its second key
    // depends on which chords other commands hold.
    EXPECT_EQ(keysOf("Previous clip"), (Keys{"↑", "Ctrl+P"}));

    // The setting moves just the plain numbered paste from Ctrl to Super. The plain-text row and
    // the one-time code keep their modifiers.
    preferences().quickPasteModifier.set(QuickPasteModifier::control);
    EXPECT_EQ(keysOf("Paste clip 1 to 9"), (Keys{"Super+1…9"}));
    EXPECT_EQ(keysOf("Paste clip 1 to 9 as plain text"), (Keys{"Ctrl+Alt+1…9"}));
    EXPECT_EQ(keysOf("Paste the one-time code"), (Keys{"Ctrl+0"}));
}

TEST_F(ShortcutSheetTest, GlobalShortcutsInTheirFixedOrderWithoutTheLayoutOpenersOrHistory)
{
    // The group as it stands before the test changes any global binding; the additions below are
    // measured against these five titles.
    EXPECT_EQ(
        titlesIn("Global"),
        (std::vector<std::string>{"Open Tavlo", "Start or Stop Collecting", "Paste Next in Queue", "Skip in Queue", "Back in Queue"}));
    HotkeyBindings globals = preferences().globalHotkeys.get();
    globals[HotkeyAction(HotkeyAction::Case::openHistory)] =
        KeyCombo{4, KeyCombo::Modifiers{KeyCombo::Modifiers::command, KeyCombo::Modifiers::option}};
    globals[HotkeyAction::pasteRecent(2)] = KeyCombo{19, KeyCombo::Modifiers{KeyCombo::Modifiers::control, KeyCombo::Modifiers::option}};
    globals[HotkeyAction(HotkeyAction::Case::panicWipe)] =
        KeyCombo{14, KeyCombo::Modifiers{KeyCombo::Modifiers::command, KeyCombo::Modifiers::shift}};
    preferences().globalHotkeys.set(globals);
    const std::vector<std::string> titles = titlesIn("Global");
    // Three bindings were added but only two rows appear, because openHistory gets none: 5 + 2 =
    // 7.
    EXPECT_EQ(titles.size(), 7U);
    // The panicWipe action is titled "Erase History" and comes before the recent clip, although it
    // was added to the bindings after it. The sheet's own order decides, not the order of
    // assignment.
    EXPECT_EQ(titles[5], "Erase History");
    EXPECT_EQ(titles[6], "Paste Recent Clip 2");
    EXPECT_EQ(std::ranges::count(titles, std::string("Open History")), 0);
    EXPECT_EQ(keysOf("Paste Recent Clip 2"), (Keys{"Super+Alt+2"}));
}

TEST_F(ShortcutSheetTest, ItemShortcutsInCollatorOrderAndGoneItemsLeftOut)
{
    const PinboardID work(testing::numberedUUID(21));
    const SnippetID signature(testing::numberedUUID(22));
    const TransformChainID tidy(testing::numberedUUID(23));
    app->organization->pinboards.set({Pinboard{work, "Work", std::nullopt, std::nullopt, 0, std::nullopt, PinboardSort::manual}});
    app->snippets->snippets.set({snippetNamed(signature, "Émile's signature")});
    app->profiles->chains.set({TransformChain{tidy, "tidy 10", {TransformID{"trim"}}}});
    // The clip has both text and a title, and its row uses the title. Being in the panel's results
    // is what lets the sheet find that title.
    ClipSummary loaded = testing::summary(5, "Hello there");
    loaded.title = "Greeting";
    panel().results.set({loaded});
    const KeyCombo::Modifiers superAlt{KeyCombo::Modifiers::control, KeyCombo::Modifiers::option};
    // Eight bindings lead to five rows. The chain and the snippet with unknown ids are left out,
    // and togglePanel is not an item shortcut. The clip that is not among the results keeps its
    // row, under the words "a clip".
    app->profiles->hotkeyBindings.set({
        {HotkeyAction::openPinboard(work), KeyCombo{18, superAlt}},
        {HotkeyAction::pasteSnippet(signature), KeyCombo{19, superAlt}},
        {HotkeyAction::runChain(tidy), KeyCombo{20, superAlt}},
        {HotkeyAction::runChain(TransformChainID(testing::numberedUUID(99))), KeyCombo{21, superAlt}},
        {HotkeyAction::pasteClip(loaded.id), KeyCombo{23, superAlt}},
        {HotkeyAction::pasteClip(testing::clip(77)), KeyCombo{22, superAlt}},
        {HotkeyAction::pasteSnippet(SnippetID(testing::numberedUUID(98))), KeyCombo{26, superAlt}},
        {HotkeyAction(HotkeyAction::Case::togglePanel), KeyCombo{9, superAlt}},
    });
    // Byte order would put É after G and the lower-case "a clip" after both. The collator treats É
    // as a kind of E, so the order is a, É, G.
    EXPECT_EQ(titlesIn("Clips, Pinboards and Chains"),
              (std::vector<std::string>{"Open Work", "Paste “a clip”", "Paste “Émile's signature”", "Paste “Greeting”", "Run tidy 10"}));
    EXPECT_EQ(keysOf("Open Work"), (Keys{"Super+Alt+1"}));
}

// The order of file names: letter case does not sort, so titles that differ only in it keep the
// order the bindings come in, and digits compare by value.
TEST_F(ShortcutSheetTest, ItemTitlesSortWithoutRegardToLetterCase)
{
    const std::vector<std::string> names{"tidy", "TIDY", "Tidy", "tIDY", "tidy 10", "tidy 9"};
    std::vector<TransformChain> chains;
    ProfilesModel::HotkeyBindings bindings;
    // Each name gets its own id and key code, so no binding replaces another and six rows can
    // appear.
    for (std::uint32_t index = 0; index < names.size(); ++index) {
        const TransformChainID id(testing::numberedUUID(40 + index));
        chains.push_back(TransformChain{id, names[index], {TransformID{"trim"}}});
        bindings.emplace(HotkeyAction::runChain(id), KeyCombo{18 + index, KeyCombo::Modifiers::control});
    }
    app->profiles->chains.set(chains);
    app->profiles->hotkeyBindings.set(bindings);
    // The bindings' own order, among the four that differ only in case.
    std::vector<std::string> caseOnly;
    // The order in which the container yields its actions is not assumed; it is read back here and
    // becomes the expected order of the titles that compare equal.
    for (const auto& [action, combo] : app->profiles->hotkeyBindings.get()) {
        const auto chain = std::ranges::find(chains, std::get<TransformChainID>(action.target()), &TransformChain::id);
        // Length 4 picks out the four spellings of "tidy"; "tidy 9" has 6 characters and "tidy 10"
        // has 7.
        if (chain->name.size() == 4)
            caseOnly.push_back("Run " + chain->name);
    }
    std::vector<std::string> expected = caseOnly;
    // The names list "tidy 10" first, and comparing characters would keep it first since 1 sorts
    // below 9, so neither input order nor plain text order could pass.
    expected.push_back("Run tidy 9");
    expected.push_back("Run tidy 10");
    EXPECT_EQ(titlesIn("Clips, Pinboards and Chains"), expected);
}

TEST_F(ShortcutSheetTest, FilterMatchesTitlesFuzzilyAndKeysAsWritten)
{
    const std::size_t every = rows().size();
    // A filter of nothing but spaces and tabs counts as no filter.
    EXPECT_EQ(rows("  \t ").size(), every);
    std::vector<std::string> byKey;
    for (const Row& row : rows("Ctrl+K"))
        byKey.push_back(row.title);
    // "Ctrl+Shift+K" does not contain it; keys are matched as written, so "ctrl+k" finds no key.
    EXPECT_EQ(byKey, (std::vector<std::string>{"Actions"}));
    EXPECT_TRUE(std::ranges::none_of(rows("ctrl+k"), [](const Row& row) { return row.title == "Actions"; }));
    const Snippet snippet = snippetNamed(SnippetID(testing::numberedUUID(31)), "Résumé");
    // Both the snippet and its binding are needed, as a binding to an unknown snippet gives no
    // row.
    app->snippets->snippets.set({snippet});
    app->profiles->hotkeyBindings.set({{HotkeyAction::pasteSnippet(snippet.id), KeyCombo{18, KeyCombo::Modifiers::control}}});
    // Title matching ignores accents as well as case, unlike the matching of keys above.
    EXPECT_EQ(titlesIn("Clips, Pinboards and Chains", "RESUME"), (std::vector<std::string>{"Paste “Résumé”"}));
    std::vector<std::string> pasteRows;
    for (const Row& row : rows("paste"))
        pasteRows.push_back(row.title);
    EXPECT_EQ(pasteRows.front(), "Paste");
    // Ties the filter to the catalogue's own matcher: whatever the sheet returns for this word
    // must also match there by title. It works one way only and does not prove that no matching
    // row was left out.
    EXPECT_TRUE(std::ranges::all_of(rows("paste"), [](const Row& row) { return ActionCatalog::matches(row.title, "paste"); }));
}

} // namespace
} // namespace tavlo
