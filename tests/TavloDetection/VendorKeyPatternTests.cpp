// Vendor key patterns: for every row, a token made from its prefix and a random body of its
// alphabet is accepted and named after the row's vendor, while a body one byte out of its length
// or holding one byte outside its alphabet is refused. Then the rules on what a body must hold,
// the fall-back between rows of one vendor, and the Mailchimp key.
#include "TavloDetection/VendorKeyPattern.h"

#include <gtest/gtest.h>

#include <random>

namespace tavlo {
namespace {

using Alphabet = VendorKeyPattern::Alphabet;

std::string_view membersOf(Alphabet alphabet)
{
    switch (alphabet) {
    case Alphabet::alphanumeric:
        return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    case Alphabet::upperAlphanumeric:
        return "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    case Alphabet::lowerHex:
        return "0123456789abcdef";
    case Alphabet::token:
        return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    case Alphabet::dottedToken:
        return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.";
    }
    return "";
}

// The byte just outside each alphabet that a careless test would let in.
char outsider(Alphabet alphabet)
{
    switch (alphabet) {
    case Alphabet::alphanumeric:
        return '-';
    case Alphabet::upperAlphanumeric:
        return 'a';
    case Alphabet::lowerHex:
        return 'A';
    case Alphabet::token:
        return '.';
    case Alphabet::dottedToken:
        return '+';
    }
    return '+';
}

// A random body of the row's alphabet, starting with a digit so that every row takes it.
std::string randomBody(const VendorKeyPattern& row, std::size_t length, std::mt19937& generator)
{
    const std::string_view members = membersOf(row.alphabet);
    std::string body(length, '7');
    for (std::size_t index = 1; index + 1 < length; ++index)
        body[index] = members[generator() % members.size()];
    return body;
}

TEST(VendorKeyPattern, EveryRowAcceptsItsOwnTokensOnly)
{
    ASSERT_EQ(VendorKeyPattern::all().size(), 48u);
    std::mt19937 generator(48);
    for (const VendorKeyPattern& row : VendorKeyPattern::all()) {
        SCOPED_TRACE(row.prefix);
        const std::size_t length = row.shortestBody + generator() % (row.longestBody - row.shortestBody + 1);
        const std::string token = row.prefix + randomBody(row, length, generator);
        EXPECT_TRUE(row.accepts(token)) << token;
        EXPECT_EQ(VendorKeyPattern::accepting(token), &row) << token;

        EXPECT_FALSE(row.accepts(row.prefix + randomBody(row, row.shortestBody - 1, generator)));
        EXPECT_FALSE(row.accepts(row.prefix + randomBody(row, row.longestBody + 1, generator)));
        std::string outside = token;
        outside[row.prefix.size() + length / 2] = outsider(row.alphabet);
        EXPECT_FALSE(row.accepts(outside)) << outside;
        EXPECT_FALSE(row.accepts(token.substr(1)));
    }
}

TEST(VendorKeyPattern, ABodyNeedsADigitOrRandomMixedCase)
{
    const std::pair<std::string, std::string> cases[] = {
        {"AKIAIOSFODNN7EXAMPLE", "AWS"},
        {"AKIAIOSFODNNXEXAMPLE", ""}, // capitals only
        {"ghp_xKqPzRmTbWnVcLdFgHjYsQaEuIoPtRwZxCvB", "GitHub"},
        {"ghp_abcdefghijklmnopqrstuvwxyzabcdefghij", ""},
        {"ghp_ThisIsAVeryLongCamelCaseIdentifierName", ""}, // mixed case that reads as words
        {"SK0123456789abcdef0123456789abcdef", "Twilio"},
        {"SK0123456789ABCDEF0123456789ABCDEF", ""},
        {"shpat_0123456789abcdefabcdefabcdefabcd", "Shopify"},
        // Too short a body for the Anthropic row, but long enough for OpenAI's shared prefix.
        {"sk-ant-api03xK9mQ2vL8nR4tY7wZ3pJ6hF5g", "OpenAI"},
        {"sk-ant-api03xK9mQ2vL8nR4tY7wZ3pJ6hF5gD1sA", "Anthropic"},
    };
    for (const auto& [token, vendor] : cases) {
        SCOPED_TRACE(token);
        const VendorKeyPattern* row = VendorKeyPattern::accepting(token);
        EXPECT_EQ(row ? row->vendor : "", vendor);
    }
}

TEST(VendorKeyPattern, RecognisesMailchimpKeys)
{
    const std::string hex = "0123456789abcdef0123456789abcdef";
    const std::pair<std::string, bool> cases[] = {
        {hex + "-us12", true},
        {hex + "-us1", true},
        {hex + "-us123", false},
        {hex + "-eu12", false},
        {hex + "us12", false},
        {hex.substr(1) + "-us12", false},
        {"0123456789ABCDEF0123456789abcdef-us12", false},
        {hex + "-us1a", false},
    };
    for (const auto& [token, accepted] : cases) {
        SCOPED_TRACE(token);
        EXPECT_EQ(VendorKeyPattern::isMailchimpKey(token), accepted);
    }
}

} // namespace
} // namespace tavlo
