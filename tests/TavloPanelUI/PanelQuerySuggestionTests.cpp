// Completions of the key:value word being typed, accepting one from the keys or a click, and the
// filter words the filter tray toggles, over a working panel model.
#include "PanelViewsTesting.h"

#include "TavloAppCore/OrganizationModel.h"
#include "TavloDomain/FilterCounts.h"
#include "TavloPanelUI/Query/QuerySuggestion.h"

namespace tavlo::testing {
namespace {

// Drives the query field's suggestion strip by setting the panel's query text and then reading
// what the controller derives from it. The constructor fills the pinboards and application counts
// that completions are drawn from, and the tests go through type() so that queued work is done
// before they look. Accepting a suggestion and toggling a filter word both write back to the same
// query text, so that text is the shared state to follow. The highlight is separate state, which
// returns to the first chip on acceptance.
class PanelQuerySuggestionTest : public PanelViewsTest {
protected:
    PanelQuerySuggestionTest()
    {
        openOver(numberedClips(2));
        app->organization->pinboards.set({namedBoard(10, "Work"), namedBoard(11, "Side Project"), namedBoard(12, "Wolves")});
        FilterCounts counts;
        // The names and identifiers differ on purpose: completions use the identifier's last part,
        // so org.gnome.TextEditor gives app:TextEditor. The trailing dot in com.example.Notes.
        // checks that an empty last part is skipped, giving app:Notes.
        for (const auto& [bundleID, name] : std::vector<std::pair<std::string, std::string>>{{"org.gnome.TextEditor", "Text Editor"},
                                                                                             {"firefox", "firefox"},
                                                                                             {"org.kde.kate", "Kate"},
                                                                                             {"com.example.Notes.", "Notes"}})
            counts.apps.push_back({AppIdentity{bundleID, name}, 1});
        panel().filterCounts.set(counts);
    }

    void type(const std::string& text)
    {
        // Setting the text can queue work on the main executor, so it is drained before the caller
        // reads suggestions or presses a key.
        panel().setQueryText(text);
        main.runUntilIdle();
    }

    // Joins label and completion into one string, so a single comparison covers both texts and
    // their order. The locale is fixed because the labels are localized.
    std::vector<std::string> labels()
    {
        std::vector<std::string> shown;
        for (const QuerySuggestion& suggestion : controller->querySuggestions(Locale("en_US")))
            shown.push_back(suggestion.label + " → " + suggestion.completion);
        return shown;
    }
};

TEST_F(PanelQuerySuggestionTest, TheWordBeingTypedChoosesItsCompletions)
{
    struct Case {
        std::string query;
        std::vector<std::string> shown;
    };
    // The word at the end of the query decides: "report in:wo" completes in:wo, while "type:image
    // " ends in a space and so offers nothing. Keys and values match whatever their case, and an
    // application also matches by the start of its identifier, as org.k finds Kate. Applications
    // are listed with capitals before small letters, which puts firefox last.
    const Case cases[] = {
        {"type:",
         {"Type: Text → type:text", "Type: Rich Text → type:richText", "Type: Link → type:link", "Type: Email → type:email",
          "Type: Phone → type:phone", "Type: Address → type:address"}},
        {"type:im", {"Type: Image → type:image"}},
        {"TÜR:pa", {"Type: Path → type:filePath"}},
        {"kind:filep", {"Type: Path → type:filePath"}},
        // The kind named in full comes before the one whose name only begins with it.
        {"type:file", {"Type: File → type:file", "Type: Path → type:filePath"}},
        {"type:x", {}},
        {"type:image ", {}},
        {"note type", {}},
        {"tür:ima", {"Type: Image → type:image"}},
        {"app:", {"App: Kate → app:kate", "App: Notes → app:Notes", "App: Text Editor → app:TextEditor", "App: firefox → app:firefox"}},
        {"uygulama:org.k", {"App: Kate → app:kate"}},
        {"report in:wo", {"In: Work → in:Work", "In: Wolves → in:Wolves"}},
        {"pano:side", {}},
        {"is:", {"Is: Pinned → is:pinned"}},
        {"durum:PIN", {"Is: Pinned → is:pinned"}},
        {"is:locked", {}},
        {"where:work", {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.query);
        type(testCase.query);
        EXPECT_EQ(labels(), testCase.shown);
        // The strip's visibility must agree with the list, so an empty list also means a hidden
        // strip.
        EXPECT_EQ(controller->showsSuggestions(), !testCase.shown.empty());
    }
    type("type:im");
    EXPECT_EQ(controller->querySuggestions(Locale("en_US")).front().kind, ContentKind::image);
    controller->showOverlay(PanelOverlay::actions(false));
    EXPECT_FALSE(controller->showsSuggestions()) << "an overlay hides the strip";
}

TEST_F(PanelQuerySuggestionTest, KeysMoveAndAcceptAndTypingStartsAtTheFirstChip)
{
    type("type:");
    EXPECT_TRUE(press(pressed(Key(KeyCase::up), noModifier))) << "Up on the first chip is consumed";
    EXPECT_EQ(controller->suggestionHighlight.get(), 0);
    // Six chips give indices 0 to 5, so five presses reach the end and the other three must still
    // be consumed without moving the highlight.
    for (int step = 0; step < 8; ++step)
        EXPECT_TRUE(press(pressed(Key(KeyCase::down), noModifier)));
    EXPECT_EQ(controller->suggestionHighlight.get(), 5) << "Down stops on the last chip";
    // The results of these two presses are not checked, only that the query stays as typed; the
    // highlight is still on the last chip for the plain Tab below.
    press(pressed(Key(KeyCase::tab), shiftKey));
    press(pressed(Key(KeyCase::returnKey), altKey));
    EXPECT_EQ(panel().queryText.get(), "type:") << "Shift+Tab and Alt+Return are not the strip's";
    // Tab accepts the highlighted chip, here index 5, type:address. The space added after it ends
    // the word, which is why the strip then closes.
    EXPECT_TRUE(press(pressed(Key(KeyCase::tab), noModifier)));
    EXPECT_EQ(panel().queryText.get(), "type:address ");
    EXPECT_EQ(controller->suggestionHighlight.get(), 0);
    EXPECT_FALSE(controller->showsSuggestions());

    type("report  in:wo");
    controller->acceptSuggestion("in:Work");
    EXPECT_EQ(panel().queryText.get(), "report  in:Work ") << "runs of spaces survive";
}

TEST_F(PanelQuerySuggestionTest, FilterWordsToggleInLowerCaseAmongTheChips)
{
    struct Case {
        std::string query;
        std::string word;
        bool had;
        std::string after;
    };
    // A new word goes after the leading filter words and before the free text: today lands between
    // type:image and hello. Removal ignores case and takes one adjoining space with the word, so
    // "foo  IN:Work" with two spaces leaves "foo " with one.
    const Case cases[] = {
        {"hello", "is:pinned", false, "is:pinned hello"},
        {"is:pinned hello", "is:pinned", true, "hello "},
        {"", "is:pinned", false, "is:pinned "},
        {"is:pinned ", "is:pinned", true, ""},
        {"foo  IN:Work", "in:Work", true, "foo "},
        {"IS:PINNED", "is:pinned", true, ""},
        {"type:image hello", "today", false, "type:image today hello"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.query + " / " + testCase.word);
        type(testCase.query);
        // Asked before the toggle, since the toggle reverses the answer.
        EXPECT_EQ(controller->queryHasWord(testCase.word), testCase.had);
        controller->toggleQueryWord(testCase.word);
        EXPECT_EQ(panel().queryText.get(), testCase.after);
    }
}

} // namespace
} // namespace tavlo::testing
