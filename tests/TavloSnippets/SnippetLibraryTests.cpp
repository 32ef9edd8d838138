// Snippets kept in a real library: keyword rules and inclusion work over what the store returns.
#include "Platform/Concurrency/Spawn.h"
#include "TavloSnippets/SnippetKeyword.h"
#include "TavloSnippets/SnippetLookup.h"
#include "TavloSnippets/TemplateEngine.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/SnippetRepository.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Saves snippets through a real repository, reads them back, and runs the keyword rules, the
// lookup and the template engine over what comes out. Both the keyword check and the lookup work
// on lists taken from the store beforehand, so a snippet saved later reaches them only through
// another read.
Snippet snippet(std::string title, std::string body, std::optional<std::string> keyword)
{
    return Snippet{.id = SnippetID(UUID::random()),
                   .title = std::move(title),
                   .body = std::move(body),
                   .abbreviation = std::move(keyword),
                   .folder = std::nullopt,
                   .useCount = 0,
                   .modifiedAt = Timestamp(0),
                   .richText = std::nullopt,
                   .pinboards = {},
                   .tags = {},
                   .sortOrder = std::nullopt};
}

// Stands in for a clipboard with no entries; the context needs a reader, though the template
// rendered here has no clipboard placeholder.
Task<std::optional<std::string>> noClipboard(std::int64_t)
{
    co_return std::nullopt;
}

TEST(SnippetLibrary, KeywordsAndInclusionsWorkOverStoredSnippets)
{
    testing::LibraryFixture library;
    SnippetRepository store(library.database, library.time);
    syncWait(store.saveSnippet(snippet("Coffee order", "Flat white", "cafe")));
    syncWait(store.saveSnippet(snippet("Sig", "-- \nAda Lovelace", "sig")));

    // The store folds only case, so it would keep "café" beside "cafe"; the rules fold accents too.
    const std::vector<Snippet> stored = syncWait(store.snippets());
    const SnippetKeyword::Validation validation = SnippetKeyword::validate("café", SnippetKeyword::defaultPrefix, std::nullopt, stored);
    // An assertion that stops the test, because std::get on the next line would throw if the
    // variant held another alternative.
    ASSERT_TRUE(std::holds_alternative<SnippetKeyword::Validation::Taken>(validation.value));
    EXPECT_EQ(std::get<SnippetKeyword::Validation::Taken>(validation.value).by, stored.front().id);
    const Snippet accented = snippet("Other coffee", "Espresso", "café");
    EXPECT_NO_THROW(syncWait(store.saveSnippet(accented)));

    // The store is read again, so the lookup also holds the accented snippet that was saved after
    // the first read.
    const SnippetLookup lookup(syncWait(store.snippets()), std::string(SnippetKeyword::defaultPrefix));
    const TemplateEngine engine("UTC");
    const Template parsed = engine.parseResolving("Thanks,\n{snippet:Sig}", lookup.resolver());
    const TemplateContext context(testing::LibraryFixture::startTime, "en_US", std::nullopt, noClipboard);
    // The included body arrives unchanged: the space after the dashes and the line break both
    // survive parsing and rendering.
    EXPECT_EQ(syncWait(engine.render(parsed, {}, context)).text, "Thanks,\n-- \nAda Lovelace");
}

} // namespace
} // namespace tavlo
