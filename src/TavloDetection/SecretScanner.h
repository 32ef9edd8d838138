// Secrets inside a copied text's UTF-8 bytes: armoured private keys and other private-key files,
// vendor API tokens, JSON Web Tokens, recovery phrases, payment card numbers, IBANs, national
// identity numbers, passwords and other credentials, and high-entropy strings. Each find is a
// byte range with a kind.
//
// The scanner reads raw bytes with plain substring searches and small counters: no regular
// expressions, no locale, and text that is not valid UTF-8 is scanned as bytes all the same. Its
// passes run in a fixed order; high-entropy finds inside public armoured blocks (certificates,
// public keys) are dropped, and overlapping finds are merged by a priority of their kind (private
// keys first, high-entropy strings last), the longer find winning among equals.
//
// The caller bounds the input (the sensitive detector hands over at most the rules' scan limit),
// and every pass touches each byte a bounded number of times, so a scan costs linear time in its
// input whatever the text holds. Nothing is logged, nothing fails, and a scanner keeps nothing
// between scans; any number may run at once on any threads.
#pragma once

#include "TavloDetection/ByteRange.h"
#include "TavloDetection/SensitiveMatch.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

class SecretScanner {
public:
    struct Found {
        SensitiveMatch::Kind kind;
        ByteRange range; // offsets into the scanned bytes

        bool operator==(const Found&) const = default;
    };

    // How far the walk over a labelled value may go. The bounded walk stops once the value is
    // certainly longer than the 256 bytes a value may have; the literal walk goes on to the value's
    // end and costs quadratic time on texts of repeated labels. Both give the same finds; the
    // literal one exists to show that.
    enum class ValueWalk { bounded, literal };

    // The bytes must outlive the scanner. `entropyThreshold` is the bits per byte a token must
    // reach to count as a high-entropy secret (the rules' entropyThresholdBitsPerChar).
    SecretScanner(std::string_view bytes, double entropyThreshold, ValueWalk valueWalk = ValueWalk::bounded);

    // Every find, without overlaps, in ascending order of start; none for fewer than 4 bytes.
    std::vector<Found> scan() const;

    // The passes of `scan`, each giving its finds in the order discovered.

    // Armoured blocks whose label holds PRIVATE KEY, PuTTY key files and age secret keys.
    std::vector<Found> privateKeyBlocks() const;
    // Armoured blocks whose label does not hold PRIVATE (certificates, public keys).
    std::vector<ByteRange> armouredPublicBlocks() const;
    // Runs of recovery-phrase words whose numbers carry the checksum, or that are the whole text.
    std::vector<Found> seedPhrases() const;
    // Vendor tokens, Mailchimp keys, JSON Web Tokens and high-entropy tokens.
    std::vector<Found> tokenSecrets() const;
    // Values written after a password label (kind password) or a credential label such as
    // "api_key" (kind highEntropySecret).
    std::vector<Found> labelledSecrets() const;
    // The password between "user:" and "@" after a URL's "://".
    std::vector<Found> urlCredentials() const;
    // The whole text, trimmed, when it is itself a password.
    std::optional<Found> wholeTextPassword() const;

    // The tests of the token pass.

    // The kind of one token: a vendor row, a Mailchimp key, a JSON Web Token, or, when allowed, a
    // high-entropy secret.
    std::optional<SensitiveMatch::Kind> tokenKind(ByteRange token, bool entropyAllowed) const;
    // 20 to 512 bytes of mixed capitals, small letters and digits that read unlike words, carry
    // enough entropy for their length and are no digest, data-URI payload or encoded prose.
    bool isHighEntropyToken(ByteRange token) const;
    // Unpadded standard base64 of readable text with a space and without a colon.
    bool isEncodedProse(ByteRange token) const;
    // Whether valid UTF-8 text holds a scalar below U+0020 or in U+007F to U+009F.
    static bool hasControlCharacter(std::string_view text);

    // The tests of the password passes.

    // The value after one label occurrence, or none. `labelEnd` includes a Turkish suffix.
    std::optional<ByteRange> labelledValue(std::size_t labelStart, std::size_t labelEnd, bool passwordLabel, bool bearer) const;
    // Whether an unquoted value after a colon is a type name in a declaration ("password: String").
    bool isTypeAnnotation(ByteRange value, std::size_t labelStart) const;
    // Not a placeholder, not a reference, not one repeated byte; a credential also holds a digit,
    // no space and little that reads like words.
    bool isPlausibleValue(ByteRange value, bool passwordLabel) const;
    // Whether a value of letters, full stops and underscores stands alone on a "label: value" line.
    bool isLonePasswordLine(ByteRange value, char separator, std::size_t labelStart) const;
    // Code, a path, a link, an address or a bracketed part.
    bool looksStructured(ByteRange candidate) const;
    bool isPaddedBase64(ByteRange candidate) const;

    // Overlapping finds merged: the highest priority, then the longest, then the first collected
    // wins; the kept finds in ascending order of start.
    static std::vector<Found> merged(std::vector<Found> finds);

private:
    // The standard base64 alphabet, without the padding.
    static bool isStandardBase64Byte(char byte);

    std::string_view slice(ByteRange range) const { return bytes_.substr(range.lower, range.length()); }

    std::string_view bytes_;
    double entropyThreshold_;
    ValueWalk valueWalk_;
};

} // namespace tavlo
