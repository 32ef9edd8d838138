// When the Edit Lift counts as holding unsaved changes: the draft against the original of an edit
// in progress, and the link title against its original, absent titles included.
#include "TavloPanelUI/Lifts/LiftStates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavlo {
namespace {

// Runs EditLiftState::hasEdits over a table of drafts and link titles, each paired with its
// original. The pairs are judged independently, and a difference in either one is enough. They
// treat absence differently: a draft counts only when its original is present, while titles are
// compared as optionals, so an empty title differs from an absent one.
struct HasEditsCase {
    const char* name;
    std::string draft;
    std::optional<std::string> original;
    std::optional<std::string> title;
    std::optional<std::string> titleOriginal;
    bool expected;
};

TEST(LiftStatesTests, HasEditsComparesDraftAndLinkTitleWithTheirOriginals)
{
    // "typed" without an original gives false, because no edit is in progress, whereas "" against
    // "text" gives true. Text is compared exactly, so one trailing space counts as a change.
    const HasEditsCase cases[] = {
        {"nothing open", "", std::nullopt, std::nullopt, std::nullopt, false},
        {"draft without an edit in progress", "typed", std::nullopt, std::nullopt, std::nullopt, false},
        {"draft as loaded", "text", "text", std::nullopt, std::nullopt, false},
        {"draft changed", "text!", "text", std::nullopt, std::nullopt, true},
        {"draft emptied", "", "text", std::nullopt, std::nullopt, true},
        {"only trailing white space added", "text ", "text", std::nullopt, std::nullopt, true},
        {"title present, original absent", "", std::nullopt, "Title", std::nullopt, true},
        {"title absent, original present", "", std::nullopt, std::nullopt, "Title", true},
        {"empty title against an absent one", "", std::nullopt, "", std::nullopt, true},
        {"equal titles", "text", "text", "Title", "Title", false},
        {"title changed with the draft as loaded", "text", "text", "Title 2", "Title", true},
        {"title changed without an edit in progress", "", std::nullopt, "title", "Title", true},
    };
    // Checks the fields' own defaults, which the rows below replace in full.
    EXPECT_FALSE(EditLiftState().hasEdits());
    for (const HasEditsCase& row : cases) {
        const EditLiftState state{
            .draft = row.draft, .original = row.original, .linkTitle = row.title, .linkTitleOriginal = row.titleOriginal};
        EXPECT_EQ(state.hasEdits(), row.expected) << row.name;
    }
}

} // namespace
} // namespace tavlo
