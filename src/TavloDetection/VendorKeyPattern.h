// The API-token formats of outside vendors that the secret scanner recognises by shape: a fixed
// prefix, then a body of bounded length drawn from a known alphabet. An accepted token is reported
// with the row's vendor name. The Mailchimp key, the one format without a prefix, is here too.
//
// The prefixes are the vendors' published token prefixes (AWS access key ids, GitHub, GitLab,
// Stripe, Anthropic, OpenAI, Slack, Google, SendGrid, Twilio, npm, PyPI, Shopify, Hugging Face,
// DigitalOcean, Square, Linear, Notion, Figma, Postman, Doppler, RubyGems). Rows that share a
// first byte are tried in table order, so the specific prefixes of a vendor stand before the
// shorter one they share, and a token that fails a specific row may still pass a shorter one.
//
// Both tables are built once, on first use, and read by every thread without locks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct VendorKeyPattern {
    enum class Alphabet {
        alphanumeric, // ASCII letters and digits
        upperAlphanumeric, // A to Z and digits
        lowerHex, // digits and a to f
        token, // letters, digits, "-" and "_"
        dottedToken, // as token, and "."
    };

    std::string prefix; // compared byte for byte, case-sensitive
    std::string vendor;
    std::size_t shortestBody; // the body's length, both ends included
    std::size_t longestBody;
    Alphabet alphabet;

    // The 48 rows in their fixed order.
    static const std::vector<VendorKeyPattern>& all();
    // The rows whose prefix begins with each byte, in table order.
    static const std::array<std::vector<const VendorKeyPattern*>, 256>& byFirstByte();
    // The first row that accepts the token; none when no row does.
    static const VendorKeyPattern* accepting(std::string_view token);

    // Whether the token carries this row's prefix and a body of its length and alphabet that holds
    // a digit or reads as mixed case (a hexadecimal body needs neither).
    bool accepts(std::string_view token) const;

    static bool contains(Alphabet alphabet, char byte);
    // Capital and small letters both, and little that reads like words.
    static bool isMixedCaseBody(std::string_view body);
    // 32 lower-case hexadecimal digits, "-us" and a data-centre number of one or two digits.
    static bool isMailchimpKey(std::string_view token);
};

} // namespace tavlo
