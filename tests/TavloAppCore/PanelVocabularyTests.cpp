/*
 * Checks the small decisions a panel rests on: whether typed text asks for snippets, which
 * snippets match, which text a pasteboard payload yields and which search scope a panel scope
 * stands for. The query tests need a panel model from the fixture, because the answer depends on
 * its scope and typed text, and a snippet query also switches the result source and keeps the clip
 * search from starting. The others call free functions or value types directly and share no state.
 */
#include "PanelModelTesting.h"

#include "TavloAppCore/PayloadText.h"
#include "TavloAppCore/SnippetMatching.h"

namespace tavlo::testing {
namespace {

TEST_F(PanelModelTest, SnippetQueriesAreToldApartFromOrdinaryQueries)
{
    struct Case {
        PanelScope scope;
        std::string typed;
        std::string freeText;
        std::optional<std::string> expected;
    };
    // In the history scope the typed text decides. "  ;sig  " loses its outer blanks but keeps the
    // semicolon, while "SniPPet: mail" loses the word and colon in whatever case and keeps the
    // blank after them, giving " mail". Without the colon it is an ordinary query. In the snippets
    // scope even an empty text is a snippet query, so the result is "" and not nullopt.
    const std::vector<Case> cases{
        {PanelScope::history(), "  ;sig  ", "", ";sig"},
        {PanelScope::history(), "SniPPet: mail", "", " mail"},
        {PanelScope::history(), "PARÇA: imza", "", " imza"},
        {PanelScope::history(), "snippet mail", "", std::nullopt},
        {PanelScope::history(), "snip", "", std::nullopt},
        {PanelScope::snippets(), "mail", " mail ", "mail"},
        {PanelScope::snippets(), "", "", ""},
    };
    auto model = makeModel({});
    for (const Case& item : cases) {
        SCOPED_TRACE(item.typed);
        // One model serves all rows, so each row sets both scope and text and leaves nothing over
        // from the row before.
        model->setPanelScope(item.scope);
        model->setQueryText(item.typed);
        EXPECT_EQ(model->snippetQuery(item.freeText), item.expected);
    }
}

TEST_F(PanelModelTest, ASnippetQuerySearchesNoClips)
{
    auto model = makeModel(recentClips(3));
    model->setQueryText("snippet:sig");
    // Queued work is run first, so that a clip search started by mistake would have reached the
    // session before its calls are counted.
    main.runUntilIdle();
    EXPECT_EQ(model->source(), PanelModel::ResultSource::snippets);
    EXPECT_TRUE(model->results.get().empty());
    EXPECT_TRUE(session->calls().empty());
}

TEST(SnippetMatching, MatchesTitlesBodiesAndAbbreviationPrefixesAndPicksAnExactMatch)
{
    const auto snippet = [](std::uint32_t number, std::string title, std::string body, std::optional<std::string> abbreviation) {
        return Snippet{.id = SnippetID(numberedUUID(number)),
                       .title = std::move(title),
                       .body = std::move(body),
                       .abbreviation = std::move(abbreviation),
                       .folder = std::nullopt,
                       .useCount = 0,
                       .modifiedAt = Timestamp(0),
                       .richText = std::nullopt,
                       .pinboards = {},
                       .tags = {},
                       .sortOrder = std::nullopt};
    };
    const std::vector<Snippet> all{snippet(1, "Signature long", "Best", ";sigl;"), snippet(2, "Address", "Sig street", std::nullopt),
                                   snippet(3, "Other", "text", ";sig;")};
    const auto ids = [](const SnippetMatches& matches) {
        std::vector<SnippetID> found;
        for (const Snippet& item : matches.snippets)
            found.push_back(item.id);
        return found;
    };
    // The query ";SIG" equals the abbreviation ";sig;" once case and the closing delimiter are
    // ignored, so snippet 3 is the best match and moves to the front. Snippet 1 matches by the
    // start of its abbreviation and snippet 2 by "Sig street" in its body, which holds no
    // semicolon; these two keep their given order, making 3, 1, 2.
    const SnippetMatches matches = matchSnippets(all, ";SIG", true, ";");
    EXPECT_EQ(matches.bestMatch, SnippetID(numberedUUID(3)));
    EXPECT_EQ(ids(matches), (std::vector<SnippetID>{all[2].id, all[0].id, all[1].id}));
    // With the flag off, the same three match but the exact one is not moved ahead, so the given
    // order 1, 2, 3 stays.
    EXPECT_EQ(ids(matchSnippets(all, ";SIG", false, ";")), (std::vector<SnippetID>{all[0].id, all[1].id, all[2].id}));
    // The delimiter alone leaves nothing to search for: everything is listed and no snippet counts
    // as best.
    const SnippetMatches everything = matchSnippets(all, ";", true, ";");
    EXPECT_EQ(everything.snippets.size(), 3u);
    EXPECT_EQ(everything.bestMatch, std::nullopt);
}

PasteboardRepresentation representation(std::string type, std::string bytes)
{
    return {std::move(type), std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

TEST(PayloadText, ReadsThePreferredValidTextOfTheFirstItemThatHasOne)
{
    struct Case {
        const char* name;
        std::vector<PasteboardItemSnapshot> items;
        std::optional<std::string> text;
    };
    // The byte 0xFF cannot occur in UTF-8, so that representation is passed over although its type
    // is preferred. Empty bytes are valid text and give "", which callers must keep apart from
    // nullopt, the answer when no item has a text type.
    const std::vector<Case> cases{
        {"preferred type wins whatever the order",
         {{{representation("public.plain-text", "plain"), representation("public.utf8-plain-text", "utf8")}}},
         "utf8"},
        {"invalid UTF-8 falls to the next type",
         {{{representation("public.utf8-plain-text", "\xff\xfe"), representation("public.plain-text", "plain")}}},
         "plain"},
        {"a later item", {{{representation("public.png", "img")}}, {{representation("public.text", "text")}}}, "text"},
        {"empty bytes give empty text", {{{representation("public.utf8-plain-text", "")}}}, ""},
        {"no text type", {{{representation("public.png", "img")}}}, std::nullopt},
        {"no items", {}, std::nullopt},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(plainTextPayload(item.items), item.text);
    }
}

TEST(PayloadText, ASnapshotDeclaresEveryTypeOnceInOrder)
{
    const PasteboardItemSnapshot item{{representation("public.utf8-plain-text", "a"), representation("public.html", "b")}};
    // The same item goes in twice: both copies stay as items, but their two types are declared
    // once, in the order first met.
    const PasteboardSnapshot snapshot = snapshotOfPayload({item, item});
    EXPECT_EQ(snapshot.changeCount, 0);
    EXPECT_EQ(snapshot.items.size(), 2u);
    EXPECT_EQ(snapshot.declaredTypes, (std::vector<std::string>{"public.utf8-plain-text", "public.html"}));
    EXPECT_TRUE(snapshotOfPayload({}).declaredTypes.empty());
}

TEST(PanelScopeTest, MapsToSearchScopes)
{
    const PinboardID one(numberedUUID(1));
    EXPECT_NE(PanelScope::pinboard(one), PanelScope::pinboard(PinboardID(numberedUUID(2))));
    // Snippets are not found by a clip search, so callers have to handle a scope that maps to
    // none.
    EXPECT_EQ(PanelScope::snippets().searchScope(), std::nullopt);
    EXPECT_EQ(PanelScope::pinboard(one).searchScope(), SearchScope::pinboard(one));
    EXPECT_EQ(PanelScope::of(SearchScope(SearchScope::Case::pinned)), PanelScope::pinned());
}

} // namespace
} // namespace tavlo::testing
