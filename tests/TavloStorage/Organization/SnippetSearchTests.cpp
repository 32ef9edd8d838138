// Snippet search: the keyword first, then ranked full-text matches, then a scan by words and word
// beginnings; the most used snippets for a text without words.
#include "OrganizationLibrary.h"

#include "TavloStorage/FullTextQuery.h"
#include "TavloStorage/SnippetRepository.h"

#include <gtest/gtest.h>

#include <set>

namespace tavlo {
namespace {

// Saves snippets with chosen keywords and use counts, then compares the titles found, in order.
// Full-text matches and the scan feed the same result list, so a test that is about the index
// alone has to query its table directly.
class SnippetSearchTest : public ::testing::Test {
protected:
    // Uses are recorded one by one after the save, so they also take the clock's present time. The
    // returned copy still says 0 uses.
    Snippet save(std::string title, std::string body = "", std::optional<std::string> abbreviation = std::nullopt, int uses = 0)
    {
        Snippet made{.id = SnippetID(UUID::random()),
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
        syncWait(repository.saveSnippet(made));
        for (int use = 0; use < uses; ++use)
            syncWait(repository.recordSnippetUse(made.id));
        return made;
    }

    // Keeps the order of the results. The default limit is above the number of snippets any test
    // here saves, so it cuts nothing.
    std::vector<std::string> found(std::string text, std::int64_t limit = 10)
    {
        std::vector<std::string> titles;
        for (const Snippet& snippet : syncWait(repository.searchSnippets(std::move(text), limit)))
            titles.push_back(snippet.title);
        return titles;
    }

    testing::OrganizationLibrary library;
    SnippetRepository repository{library.database, library.time};
};

TEST_F(SnippetSearchTest, TextWithoutWordsGivesTheMostUsedSnippets)
{
    save("Never used");
    save("Once early", "", std::nullopt, 1);
    // Separates two snippets that have one use each, so that the later one has to come first.
    library.time.advance(Duration::seconds(1));
    save("Once late", "", std::nullopt, 1);
    save("Twice", "", std::nullopt, 2);
    // With five uses it would lead the list if deleted snippets were counted.
    Snippet deleted = save("Deleted", "", std::nullopt, 5);
    syncWait(repository.deleteSnippet(deleted.id));
    save("Newer never used");

    // Empty, blank, and punctuation alone: none holds a word. The limit of 4 cuts off "Never
    // used", the older of the two unused snippets.
    for (const char* text : {"", " \n\t", "...", "-"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(found(text, 4), (std::vector<std::string>{"Twice", "Once late", "Once early", "Newer never used"}));
    }
    // A limit of zero or below gives nothing, even for a text that has a match.
    EXPECT_TRUE(found("", 0).empty());
    EXPECT_TRUE(found("twice", -1).empty());
}

TEST_F(SnippetSearchTest, TheKeywordComesFirstAndEveryResultOnce)
{
    // Made to rank high, with the word three times in its body and nine uses, yet the exact
    // keyword below must still beat it.
    save("Signature block", "sig sig sig", std::nullopt, 9);
    save("Short sig", "Best regards", "SIG");
    save("Design doc", "signals and signs");
    save("Other", "nothing here");
    // The blanks around the text are ignored and the keyword matches in any letter case. "Short
    // sig" also matches by its title but is listed once; "Design doc" matches just by word
    // beginnings, so it comes last.
    EXPECT_EQ(found(" sig "), (std::vector<std::string>{"Short sig", "Signature block", "Design doc"}));
    EXPECT_EQ(found("sig", 2), (std::vector<std::string>{"Short sig", "Signature block"}));
}

TEST_F(SnippetSearchTest, ALimitCutsTheResultsWithoutRepeats)
{
    for (const char* title : {"Report one", "Report two", "Report three", "Report four", "Report five"})
        save(title, "report");
    // All five match in title and body alike, so their order is left open and just the number and
    // the absence of repeats are checked.
    std::vector<std::string> three = found("report", 3);
    EXPECT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()).size(), 3u);
}

TEST_F(SnippetSearchTest, NegationsAloneScanForSnippetsWithoutThoseWords)
{
    save("Invoice reminder", "Please pay", std::nullopt, 3);
    save("Meeting notes", "agenda", std::nullopt, 2);
    // This keyword equals the typed text, minus sign included, so the snippet is found by keyword
    // although the same text read as a negation would exclude it.
    save("Memo", "internal", "-inv");
    save("Lunch", "menu");
    EXPECT_EQ(found("-inv"), (std::vector<std::string>{"Memo", "Meeting notes", "Lunch"}))
        << "the keyword first, then most used first, never a snippet with a word beginning inv";
    EXPECT_EQ(found("-inv -lunch"), std::vector<std::string>{"Meeting notes"}) << "the memo's own keyword holds the word inv";
}

TEST_F(SnippetSearchTest, TheScanMatchesConsecutiveWordsAndWordBeginnings)
{
    save("Greeting", "dear-sir, thank you");
    // This one and the next hold the same words in the wrong order or with another between them,
    // so neither may match.
    save("Reversed", "sir dear");
    save("Apart", "dear kind sir");
    EXPECT_EQ(found("dear-si"), std::vector<std::string>{"Greeting"});
    // The quote is still open, so the last word may be unfinished and "si" matches the beginning
    // of "sir".
    EXPECT_EQ(found(R"("dear si)"), std::vector<std::string>{"Greeting"});
    EXPECT_TRUE(found(R"("dear si")").empty()) << "a closed phrase matches whole words only";
    EXPECT_EQ(found(R"("dear sir")"), std::vector<std::string>{"Greeting"});
}

TEST_F(SnippetSearchTest, FullTextFollowsSavesRenamesAndDeletes)
{
    Snippet saved = save("Quarterly figures", "revenue table");
    EXPECT_EQ(found("quarterly"), std::vector<std::string>{"Quarterly figures"});
    // Asks the index itself. A search could still find the snippet by scanning, which would hide
    // an index left behind by a save.
    auto indexed = [&](const char* word) {
        return library.integer("SELECT COUNT(*) FROM snippet_search WHERE snippet_search MATCH ?", FullTextQuery(word).match.value());
    };
    EXPECT_EQ(indexed("quarterly"), 1);

    saved.title = "Annual figures";
    syncWait(repository.saveSnippet(saved));
    EXPECT_EQ(indexed("quarterly"), 0);
    EXPECT_EQ(indexed("annual"), 1);
    EXPECT_EQ(found("annual"), std::vector<std::string>{"Annual figures"});

    syncWait(repository.deleteSnippet(saved.id));
    EXPECT_EQ(indexed("annual"), 0);
    // This word stood in the body, so the delete has to clear the body from the index as well as
    // the title.
    EXPECT_EQ(indexed("revenue"), 0);
    EXPECT_TRUE(found("annual").empty());
}

TEST_F(SnippetSearchTest, TypedQuerySyntaxIsSearchedAsText)
{
    save("Formula", "a OR b NEAR c");
    save("Other", "b c");
    EXPECT_EQ(found("OR"), std::vector<std::string>{"Formula"});
    // Read as an operator, OR would also find "Other", which contains c. Read as text it is a word
    // that just "Formula" has.
    EXPECT_EQ(found("b\" OR \"c"), std::vector<std::string>{"Formula"});
    // As an operator this would match "Other", where b and c are neighbours. As text it asks for
    // "near" followed directly by b, and in "Formula" it is followed by c.
    EXPECT_TRUE(found("NEAR(b c)").empty());
}

} // namespace
} // namespace tavlo
