// The snippet editor's working copy: keyword normalisation and its one-word rule, the title and
// body test, the snippet it saves, and membership toggles.
#include "TavloPanelUI/Snippets/SnippetDraft.h"

#include "TavloSupport/UUID.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The prefix that normalising strips from the front of a keyword, however often it is repeated.
constexpr std::string_view semicolon = ";";

// The use count and rich text are set to something other than their defaults, so a save that lost
// them would be caught.
Snippet opened(std::optional<std::string> keyword)
{
    return Snippet{.id = SnippetID(UUID::random()),
                   .title = "Sign-off",
                   .body = "Best,\n",
                   .abbreviation = std::move(keyword),
                   .useCount = 4,
                   .modifiedAt = Timestamp(10),
                   .richText = std::vector<std::uint8_t>{1, 2}};
}

TEST(SnippetDraftTest, KeywordsAreNormalisedAndMustBeOneShortWord)
{
    EXPECT_EQ(SnippetDraft::of(opened(";;word"), semicolon).keyword, "word");
    EXPECT_EQ(SnippetDraft::of(opened(std::nullopt), semicolon).keyword, "");
    EXPECT_EQ(SnippetDraft::normalizedKeyword("  ;;word  ", semicolon), "word");
    // A space inside the keyword stays, so that it can be reported as malformed and is not
    // silently joined into "word".
    EXPECT_EQ(SnippetDraft::normalizedKeyword("wo rd", semicolon), "wo rd");

    // A keyword is judged after normalising: " ; " comes down to nothing, which is allowed and
    // means no keyword. A no-break space splits words like any other, and 32 characters is the
    // last length accepted.
    const std::vector<std::pair<std::string, bool>> malformed{
        {"", false},
        {" ; ", false},
        {"wo rd", true},
        {"wo\u00a0rd", true},
        {std::string(32, 'a'), false},
        {std::string(33, 'a'), true},
        // 32 characters of two code points each still count as 32.
        {[] {
             std::string text;
             for (int i = 0; i < 32; ++i)
                 text += "e\u0301";
             return text;
         }(),
         false},
    };
    for (const auto& [keyword, isMalformed] : malformed) {
        SCOPED_TRACE(keyword);
        EXPECT_EQ((SnippetDraft{.keyword = keyword}).keywordIsMalformed(semicolon), isMalformed);
    }
}

TEST(SnippetDraftTest, ASavedSnippetTakesTheTrimmedTitleTheBodyAsTypedAndKeepsTheRest)
{
    const Snippet snippet = opened("old");
    // Whitespace alone does not count, neither in the title nor as line breaks in the body.
    EXPECT_FALSE((SnippetDraft{.title = "   ", .body = "x"}).hasTitleAndBody());
    EXPECT_FALSE((SnippetDraft{.title = "x", .body = "\n\n"}).hasTitleAndBody());

    SnippetDraft draft = SnippetDraft::of(snippet, semicolon);
    draft.title = "  Thanks \n";
    draft.body = "Thanks,\n";
    // Normalises to empty, so the snippet is saved with no abbreviation at all and not with an
    // empty one.
    draft.keyword = " ; ";
    // The draft supplies only what the form edits; the id, rich text and use count come from the
    // snippet passed in.
    const Snippet saved = draft.snippet(snippet, semicolon);
    EXPECT_EQ(saved.title, "Thanks");
    EXPECT_EQ(saved.body, "Thanks,\n");
    EXPECT_EQ(saved.abbreviation, std::nullopt);
    EXPECT_EQ(saved.id, snippet.id);
    EXPECT_EQ(saved.richText, snippet.richText);
    EXPECT_EQ(saved.useCount, 4);
}

TEST(SnippetDraftTest, TogglingAppendsOrRemovesTheFirstOccurrence)
{
    const PinboardID work(UUID::random());
    const PinboardID ideas(UUID::random());
    SnippetDraft draft;
    draft.togglePinboard(work);
    draft.togglePinboard(ideas);
    EXPECT_EQ(draft.pinboards, (std::vector{work, ideas}));
    // The first toggle removes work from the front and the second appends it behind ideas.
    draft.togglePinboard(work);
    draft.togglePinboard(work);
    EXPECT_EQ(draft.pinboards, (std::vector{ideas, work})) << "off and on again moves it to the end";
    draft.togglePinboard(ideas);
    EXPECT_EQ(draft.pinboards, (std::vector{work}));
}

} // namespace
} // namespace tavlo
