// The vendor table, its first-byte index and the row test.
#include "TavloDetection/VendorKeyPattern.h"

#include "Platform/Text/ASCIIBytes.h"
#include "TavloDetection/TextMeasure.h"

#include <algorithm>

namespace tavlo {

namespace {

using Alphabet = VendorKeyPattern::Alphabet;

constexpr double mostWordLikeMixedCase = 0.5;
constexpr std::size_t mailchimpHexDigits = 32;
// The region part of a Mailchimp key: a hyphen and the two letters of its data centres.
constexpr std::string_view mailchimpRegion = "-us";

bool isLowerHex(char byte)
{
    return ASCIIBytes::isDigit(byte) || (byte >= 'a' && byte <= 'f');
}

} // namespace

const std::vector<VendorKeyPattern>& VendorKeyPattern::all()
{
    static const std::vector<VendorKeyPattern> rows{
        {"AKIA", "AWS", 16, 16, Alphabet::upperAlphanumeric},
        {"ASIA", "AWS", 16, 16, Alphabet::upperAlphanumeric},
        {"github_pat_", "GitHub", 50, 255, Alphabet::token},
        {"ghp_", "GitHub", 30, 255, Alphabet::alphanumeric},
        {"gho_", "GitHub", 30, 255, Alphabet::alphanumeric},
        {"ghu_", "GitHub", 30, 255, Alphabet::alphanumeric},
        {"ghs_", "GitHub", 30, 255, Alphabet::alphanumeric},
        {"ghr_", "GitHub", 30, 255, Alphabet::alphanumeric},
        {"glpat-", "GitLab", 20, 255, Alphabet::token},
        {"sk_live_", "Stripe", 16, 255, Alphabet::alphanumeric},
        {"sk_test_", "Stripe", 16, 255, Alphabet::alphanumeric},
        {"rk_live_", "Stripe", 16, 255, Alphabet::alphanumeric},
        {"rk_test_", "Stripe", 16, 255, Alphabet::alphanumeric},
        {"whsec_", "Stripe", 24, 255, Alphabet::alphanumeric},
        {"sk-ant-", "Anthropic", 32, 255, Alphabet::token},
        {"sk-proj-", "OpenAI", 20, 255, Alphabet::token},
        {"sk-svcacct-", "OpenAI", 20, 255, Alphabet::token},
        {"sk-admin-", "OpenAI", 20, 255, Alphabet::token},
        {"sk-", "OpenAI", 32, 255, Alphabet::token},
        {"xoxb-", "Slack", 20, 255, Alphabet::token},
        {"xoxp-", "Slack", 20, 255, Alphabet::token},
        {"xoxa-", "Slack", 20, 255, Alphabet::token},
        {"xoxr-", "Slack", 20, 255, Alphabet::token},
        {"xoxs-", "Slack", 20, 255, Alphabet::token},
        {"xapp-", "Slack", 20, 255, Alphabet::token},
        {"AIza", "Google", 35, 35, Alphabet::token},
        {"ya29.", "Google", 20, 2048, Alphabet::dottedToken},
        {"SG.", "SendGrid", 60, 80, Alphabet::dottedToken},
        {"SK", "Twilio", 32, 32, Alphabet::lowerHex},
        {"npm_", "npm", 36, 36, Alphabet::alphanumeric},
        {"pypi-", "PyPI", 50, 512, Alphabet::token},
        {"shpat_", "Shopify", 32, 32, Alphabet::lowerHex},
        {"shpca_", "Shopify", 32, 32, Alphabet::lowerHex},
        {"shppa_", "Shopify", 32, 32, Alphabet::lowerHex},
        {"shpss_", "Shopify", 32, 32, Alphabet::lowerHex},
        {"hf_", "Hugging Face", 30, 64, Alphabet::alphanumeric},
        {"dop_v1_", "DigitalOcean", 64, 64, Alphabet::lowerHex},
        {"doo_v1_", "DigitalOcean", 64, 64, Alphabet::lowerHex},
        {"sq0atp-", "Square", 22, 64, Alphabet::token},
        {"sq0csp-", "Square", 40, 64, Alphabet::token},
        {"lin_api_", "Linear", 30, 64, Alphabet::alphanumeric},
        {"ntn_", "Notion", 40, 64, Alphabet::alphanumeric},
        {"secret_", "Notion", 40, 64, Alphabet::alphanumeric},
        {"figd_", "Figma", 30, 64, Alphabet::token},
        {"PMAK-", "Postman", 50, 80, Alphabet::token},
        {"dp.pt.", "Doppler", 30, 80, Alphabet::dottedToken},
        {"dp.st.", "Doppler", 30, 80, Alphabet::dottedToken},
        {"rubygems_", "RubyGems", 48, 48, Alphabet::lowerHex},
    };
    return rows;
}

const std::array<std::vector<const VendorKeyPattern*>, 256>& VendorKeyPattern::byFirstByte()
{
    static const std::array<std::vector<const VendorKeyPattern*>, 256> index = [] {
        std::array<std::vector<const VendorKeyPattern*>, 256> rows;
        for (const VendorKeyPattern& row : all()) {
            if (!row.prefix.empty())
                rows[static_cast<unsigned char>(row.prefix.front())].push_back(&row);
        }
        return rows;
    }();
    return index;
}

const VendorKeyPattern* VendorKeyPattern::accepting(std::string_view token)
{
    if (token.empty())
        return nullptr;
    for (const VendorKeyPattern* row : byFirstByte()[static_cast<unsigned char>(token.front())]) {
        if (row->accepts(token))
            return row;
    }
    return nullptr;
}

bool VendorKeyPattern::accepts(std::string_view token) const
{
    if (token.size() < prefix.size() + shortestBody || !token.starts_with(prefix))
        return false;
    const std::string_view body = token.substr(prefix.size());
    if (body.size() > longestBody)
        return false;
    if (!std::ranges::all_of(body, [this](char byte) { return contains(alphabet, byte); }))
        return false;
    if (alphabet == Alphabet::lowerHex)
        return true;
    return std::ranges::any_of(body, ASCIIBytes::isDigit) || isMixedCaseBody(body);
}

bool VendorKeyPattern::contains(Alphabet alphabet, char byte)
{
    switch (alphabet) {
    case Alphabet::alphanumeric:
        return ASCIIBytes::isLetterOrDigit(byte);
    case Alphabet::upperAlphanumeric:
        return ASCIIBytes::isUppercase(byte) || ASCIIBytes::isDigit(byte);
    case Alphabet::lowerHex:
        return isLowerHex(byte);
    case Alphabet::token:
        return ASCIIBytes::isLetterOrDigit(byte) || byte == '-' || byte == '_';
    case Alphabet::dottedToken:
        return ASCIIBytes::isLetterOrDigit(byte) || byte == '-' || byte == '_' || byte == '.';
    }
    return false;
}

bool VendorKeyPattern::isMixedCaseBody(std::string_view body)
{
    return std::ranges::any_of(body, ASCIIBytes::isUppercase) && std::ranges::any_of(body, ASCIIBytes::isLowercase)
        && TextMeasure::wordLikeRatio(body) < mostWordLikeMixedCase;
}

bool VendorKeyPattern::isMailchimpKey(std::string_view token)
{
    const std::size_t regionEnd = mailchimpHexDigits + mailchimpRegion.size();
    if (token.size() != regionEnd + 1 && token.size() != regionEnd + 2)
        return false;
    return std::ranges::all_of(token.substr(0, mailchimpHexDigits), isLowerHex)
        && token.substr(mailchimpHexDigits, mailchimpRegion.size()) == mailchimpRegion
        && std::ranges::all_of(token.substr(regionEnd), ASCIIBytes::isDigit);
}

} // namespace tavlo
