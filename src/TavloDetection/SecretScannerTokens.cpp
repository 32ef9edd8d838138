// The token pass: the text split into runs of token bytes, and each long token judged as a vendor
// key, a Mailchimp key, a JSON Web Token or a high-entropy secret.
//
// Two tests keep ordinary encoded data out: the body of an SSH public key line (the token after a
// key type such as ssh-ed25519) never gets the entropy test, and base64 that decodes to readable
// prose is no secret. A token that begins with a slash is a path and never gets the entropy test.
#include "TavloDetection/SecretScanner.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/Base64.h"
#include "Platform/Text/UTF8.h"
#include "TavloDetection/DetectionRules.h"
#include "TavloDetection/TextMeasure.h"
#include "TavloDetection/TokenShape.h"
#include "TavloDetection/VendorKeyPattern.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavlo {

namespace {

using Case = SensitiveMatch::Kind::Case;

constexpr std::size_t shortestClassifiedToken = 16;
constexpr std::size_t shortestEntropyToken = 20;
constexpr std::size_t longestEntropyToken = 512;
constexpr double mostWordLikeSecret = 0.5;
constexpr double allowanceOffset = 0.7;
constexpr std::size_t shortestEncodedProse = 12;
constexpr std::array<std::string_view, 4> sshKeyTypePrefixes{"ssh-", "ecdsa-sha2-", "sk-ssh-", "sk-ecdsa-"};
constexpr std::string_view dataURIMark = "base64,";

bool isTokenByte(char byte)
{
    return ASCIIBytes::isLetterOrDigit(byte) || byte == '+' || byte == '-' || byte == '.' || byte == '/' || byte == '_';
}

bool isTrailingTokenByte(char byte)
{
    return byte == '-' || byte == '.' || byte == '/';
}

bool startsWithSSHKeyType(std::string_view token)
{
    return std::ranges::any_of(sshKeyTypePrefixes, [token](std::string_view prefix) { return token.starts_with(prefix); });
}

} // namespace

bool SecretScanner::isStandardBase64Byte(char byte)
{
    return ASCIIBytes::isLetterOrDigit(byte) || byte == '+' || byte == '/';
}

std::vector<SecretScanner::Found> SecretScanner::tokenSecrets() const
{
    std::vector<Found> finds;
    ByteRange previous{0, 0};
    std::size_t position = 0;
    while (position < bytes_.size()) {
        if (!isTokenByte(bytes_[position])) {
            ++position;
            continue;
        }
        const std::size_t start = position;
        std::size_t end = start;
        while (end < bytes_.size() && isTokenByte(bytes_[end]))
            ++end;
        std::size_t trimmedEnd = end;
        while (trimmedEnd > start && isTrailingTokenByte(bytes_[trimmedEnd - 1]))
            --trimmedEnd;
        std::size_t afterSlashes = start;
        while (afterSlashes < trimmedEnd && bytes_[afterSlashes] == '/')
            ++afterSlashes;
        const bool entropyAllowed = afterSlashes == start && !startsWithSSHKeyType(slice(previous));
        if (trimmedEnd - afterSlashes >= shortestClassifiedToken) {
            const ByteRange token{afterSlashes, trimmedEnd};
            if (std::optional<SensitiveMatch::Kind> kind = tokenKind(token, entropyAllowed))
                finds.push_back({std::move(*kind), token});
        }
        previous = {start, trimmedEnd};
        position = end;
    }
    return finds;
}

std::optional<SensitiveMatch::Kind> SecretScanner::tokenKind(ByteRange token, bool entropyAllowed) const
{
    const std::string_view bytes = slice(token);
    if (const VendorKeyPattern* row = VendorKeyPattern::accepting(bytes))
        return SensitiveMatch::Kind::apiKey(row->vendor);
    if (VendorKeyPattern::isMailchimpKey(bytes))
        return SensitiveMatch::Kind::apiKey("Mailchimp");
    if (TokenShape::isJWT(bytes))
        return SensitiveMatch::Kind{Case::jwt, {}};
    if (entropyAllowed && isHighEntropyToken(token))
        return SensitiveMatch::Kind{Case::highEntropySecret, {}};
    return std::nullopt;
}

bool SecretScanner::isHighEntropyToken(ByteRange token) const
{
    const std::string_view bytes = slice(token);
    const std::size_t length = bytes.size();
    if (length < shortestEntropyToken || length > longestEntropyToken || isTrailingTokenByte(bytes.front()))
        return false;
    std::size_t capitals = 0;
    std::size_t smallLetters = 0;
    std::size_t digits = 0;
    std::size_t fullStops = 0;
    std::size_t slashes = 0;
    for (const char byte : bytes) {
        capitals += ASCIIBytes::isUppercase(byte) ? 1 : 0;
        smallLetters += ASCIIBytes::isLowercase(byte) ? 1 : 0;
        digits += ASCIIBytes::isDigit(byte) ? 1 : 0;
        fullStops += byte == '.' ? 1 : 0;
        slashes += byte == '/' ? 1 : 0;
    }
    if (capitals < 2 || smallLetters < 2 || digits < 2 || fullStops >= 2 || slashes >= 4)
        return false;
    if (ASCIIBytes::startsWithIgnoringCase(bytes, "sha"))
        return false;
    // A digest written after its algorithm's name and a colon ("sha256:…", "SHA-512:…").
    if (token.lower > 0 && bytes_[token.lower - 1] == ':') {
        for (std::size_t back = 5; back <= 10 && back <= token.lower; ++back) {
            if (ASCIIBytes::startsWithIgnoringCase(bytes_.substr(token.lower - back), "sha"))
                return false;
        }
    }
    if (token.lower >= dataURIMark.size() && bytes_.substr(token.lower - dataURIMark.size(), dataURIMark.size()) == dataURIMark)
        return false;
    if (TextMeasure::wordLikeRatio(bytes) >= mostWordLikeSecret || isEncodedProse(token))
        return false;
    // Short tokens cannot reach many bits per byte, so their length lowers the bar; the allowance is
    // measured against the default rules' threshold whatever this scanner was given.
    static const double defaultThreshold = DetectionRules::default_().entropyThresholdBitsPerChar;
    const double allowance = std::max(0.0, defaultThreshold - (std::log2(static_cast<double>(length)) - allowanceOffset));
    return TextMeasure::byteEntropy(bytes) >= entropyThreshold_ - allowance;
}

bool SecretScanner::isEncodedProse(ByteRange token) const
{
    const std::string_view bytes = slice(token);
    if (bytes.size() < shortestEncodedProse || bytes.size() % 4 == 1)
        return false;
    if (!std::ranges::all_of(bytes, isStandardBase64Byte))
        return false;
    std::string padded(bytes);
    padded.append((4 - padded.size() % 4) % 4, '=');
    const std::optional<std::vector<std::uint8_t>> decoded = base64Decoded(padded);
    if (!decoded)
        return false;
    const std::string_view text(reinterpret_cast<const char*>(decoded->data()), decoded->size());
    if (!isValidUTF8(text) || hasControlCharacter(text))
        return false;
    return text.find(' ') != std::string_view::npos && text.find(':') == std::string_view::npos;
}

bool SecretScanner::hasControlCharacter(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        const std::optional<char32_t> scalar = decodeCodePoint(text, offset);
        if (scalar && (*scalar < 0x20 || (*scalar >= 0x7F && *scalar <= 0x9F)))
            return true;
    }
    return false;
}

} // namespace tavlo
