// Whatever the user types, the full-text expression built from it is valid FTS5: query syntax,
// quotes, marks and stray bytes never make the statement fail.
#include "SearchLibrary.h"

#include "TavloStorage/FullTextQuery.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace tavlo {
namespace {

// Pieces people type and pieces of FTS5 syntax, mixed at random.
constexpr std::array<std::string_view, 34> pieces{
    " ",       "  ",
    "\t",      "\u00a0",
    "\n",      "\"",
    "\"\"",    "-",
    "--",      "*",
    "(",       ")",
    "NEAR",    "NEAR(",
    "OR",      "AND",
    "NOT",     "^",
    ":",       "+",
    "{",       "}",
    "col:",    "report",
    "e\u0301", "\u0301",
    "\u0903",  "\u0130",
    "\u0131",  "2024",
    "\u6587",  "\U0001F600",
    "\xff",    std::string_view("\0", 1),
};

// Builds 3000 texts of one to twelve random pieces and runs both expressions that FullTextQuery
// makes of each against a real FTS5 table. Only the absence of an error is checked, not what
// matches.
TEST(FullTextFuzz, AnyTypedTextBindsIntoMatchWithoutFailing)
{
    testing::SearchLibrary library;
    library.plant({.text = "quarterly report 2024 caf\u00e9 \u0130stanbul"});

    // A fixed seed repeats the same texts on each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937 random(20240103);
    std::uniform_int_distribution<std::size_t> pieceIndex(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    library.inRead([&](Connection& connection) {
        for (int round = 0; round < 3000; ++round) {
            std::string text;
            for (int piece = length(random); piece > 0; --piece)
                text.append(pieces[pieceIndex(random)]);
            const FullTextQuery query(text);
            for (const std::optional<std::string>& expression : {query.match, query.exclusion}) {
                // Either expression may be absent, and then there is nothing to run.
                if (!expression)
                    continue;
                SCOPED_TRACE(*expression);
                Statement count = connection.query("SELECT count(*) FROM clip_search WHERE clip_search MATCH ?", *expression);
                // FTS5 parses the bound expression when the statement is stepped, so a syntax
                // error would be thrown here and not by query().
                EXPECT_NO_THROW(count.step()) << "typed: " << text;
            }
        }
        return 0;
    });
}

TEST(FullTextFuzz, ANulSeparatesWordsLikeABlank)
{
    testing::SearchLibrary library;
    library.plant({.text = "alpha beta"});
    // The length is given because a plain C string would end at the NUL: 5 + 1 + 2 = 8 bytes.
    const FullTextQuery query(std::string_view("alpha\0be", 8));
    // A phrase whose last word is a prefix, so "be" finds "beta" right after "alpha".
    ASSERT_EQ(query.match, "\"alpha be\"*");
    EXPECT_EQ(library.inRead([&](Connection& connection) {
        Statement count = connection.query("SELECT count(*) FROM clip_search WHERE clip_search MATCH ?", *query.match);
        count.step();
        return count.int64(0);
    }),
              1);
}

} // namespace
} // namespace tavlo
