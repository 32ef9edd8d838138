// Postal addresses in Turkish, English and German, and the texts that only look like them.
#include "TavloDetection/AddressHeuristics.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(AddressHeuristics, FoldsAnAddressIntoOneLine)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Bağdat Cad. No: 12 Daire 3\nKadıköy/İstanbul", "Bağdat Cad. No: 12 Daire 3, Kadıköy/İstanbul"},
        {"10 Downing Street London SW1A 2AA", "10 Downing Street London SW1A 2AA"},
        {"10 Downing Street London", std::nullopt},
        {"1600 Pennsylvania Avenue NW Washington DC 20500", "1600 Pennsylvania Avenue NW Washington DC 20500"},
        {"Hauptstraße 5, 10115 Berlin", "Hauptstraße 5, 10115 Berlin"},
        {"ATATÜRK BULVARI No 5", "ATATÜRK BULVARI No 5"},
        {"Atatürk Bulvarı No 5", "Atatürk Bulvarı No 5"},
        {"I live at 5 Main St", std::nullopt},
        {"5 main street, london", std::nullopt},
        {"Where is 5 Main Street, London?", std::nullopt},
        {"Main Street, London", std::nullopt}, // no number
        {"  221B Baker Street\n\n\n  London NW1 6XE  ", "221B Baker Street, London NW1 6XE"},
        {"1 A St\n2\n3\n4\n5\n6\n7", std::nullopt},
    };
    for (const auto& [text, address] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AddressHeuristics::address(text), address);
    }
}

TEST(AddressHeuristics, BoundsItsTextAndLongSentences)
{
    const std::string street = "10 Downing Street, London ";
    EXPECT_TRUE(AddressHeuristics::address(street + std::string(300 - street.size(), 'x')));
    EXPECT_FALSE(AddressHeuristics::address(street + std::string(301 - street.size(), 'x')));

    const std::string sentence = "We met at 12 Baker Street, London and walked along the river all the way home";
    EXPECT_FALSE(AddressHeuristics::address(sentence + "."));
    EXPECT_TRUE(AddressHeuristics::address(sentence + " No."));
    EXPECT_TRUE(AddressHeuristics::address(sentence));
}

} // namespace
} // namespace tavlo
