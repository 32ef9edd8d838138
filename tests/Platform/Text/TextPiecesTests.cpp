// Joining pieces back together: the separator stands only between text already written, which the
// SQL column lists, the recognition languages and the panel's spoken codes rely on.
#include "Platform/Text/TextPieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

TEST(TextPieces, JoinsWithTheSeparatorOnlyAfterTextAlreadyWritten)
{
    const struct {
        std::vector<std::string> pieces;
        std::string_view separator;
        std::string joined;
    } cases[] = {
        {{}, ", ", ""},
        {{"a"}, ", ", "a"},
        {{"eng", "tur", "deu"}, "+", "eng+tur+deu"},
        {{"12", "34"}, "", "1234"},
        {{"", "", "a"}, ", ", "a"},
        {{"a", "", "b"}, ", ", "a, , b"},
        {{"a", ""}, " \u00B7 ", "a \u00B7 "},
    };
    for (const auto& [pieces, separator, joined] : cases)
        EXPECT_EQ(joinedPieces(pieces, separator), joined) << joined;
}

} // namespace
} // namespace tavlo
