// The password passes: values written after a label word, passwords inside URLs, and a whole text
// that is itself a password. Every find covers the secret value only, never its label.
//
// Much of the logic is there to stay silent on what merely looks like an assignment: type
// annotations in source code, placeholders, references to environment variables, code, paths,
// links and e-mail addresses.
//
// Labels are found by substring search in a copy with A to Z lowered, one label at a time, so the
// cost grows with the number of occurrences. Each occurrence's value walk is bounded: a value of
// more than 256 bytes is never reported, so the walk stops as soon as the value is certain to be
// longer (full stops past that point still count, since trailing ones are dropped). The literal
// walk, to the value's end however far, exists only to show that the bound changes no find.
#include "TavloDetection/SecretScanner.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/UTF8.h"
#include "TavloDetection/LinkHeuristics.h"
#include "TavloDetection/TextMeasure.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_set>

namespace tavlo {

namespace {

using Case = SensitiveMatch::Kind::Case;

// One row of the label pass. Password rows take values from 4 bytes up; credential rows need 12
// bytes and a digit.
struct LabelGroup {
    Case kind;
    bool passwordLabels;
    std::span<const std::string_view> labels;
};

// The search copy has only A to Z lowered, so ASCII letters here must be small, and a label with a
// non-ASCII capital needs its own entry, as Şifre has.
constexpr std::array<std::string_view, 15> passwordLabels{
    "password", "passwd", "passcode", "passphrase", "passwort", "kennwort",   "parola",       "şifre",
    "Şifre",    "sifre",  "pwd",      "pass",       "pin",      "contraseña", "mot de passe",
};
// Labels may overlap and an underscore may stand before one, so client_secret=… is met under
// secret and again under client_secret, with the same value range.
constexpr std::array<std::string_view, 12> credentialLabels{
    "secret",     "api_key", "apikey",      "api-key",       "access_key", "access_token",
    "auth_token", "token",   "private_key", "client_secret", "secret_key", "bearer",
};
constexpr std::array<LabelGroup, 2> labelGroups{
    LabelGroup{Case::password, true, passwordLabels},
    LabelGroup{Case::highEntropySecret, false, credentialLabels},
};
// Turkish labels that take a possessive or case suffix ("şifreniz", "parolası").
constexpr std::array<std::string_view, 4> suffixedLabels{"şifre", "Şifre", "sifre", "parola"};
// Counted in bytes, so ı takes two. After a longer suffix the label's end lies inside the word,
// where no separator is found, and the occurrence is dropped.
constexpr std::size_t longestLabelSuffix = 8;
constexpr std::string_view bearerLabel = "bearer";

constexpr std::size_t longestValue = 256;
constexpr std::size_t shortestPasswordValue = 4;
constexpr std::size_t shortestCredentialValue = 12;
constexpr double mostWordLikeCredential = 0.7;
constexpr std::size_t shortestLonePassword = 6;

constexpr std::array<std::string_view, 9> referencePrefixes{"your", "<", "${", "{{", "%(", "$", "process.env", "os.environ", "env["};
constexpr std::array<std::string_view, 5> typeSuffixes{"", "8", "16", "32", "64"};
// Each keyword must be three bytes long, because isTypeAnnotation() cuts exactly three bytes from
// the text to compare.
constexpr std::array<std::string_view, 3> declarationKeywords{"var", "let", "val"};

constexpr std::array<std::string_view, 13> codeMarkers{"://", "()", "=>", "->", "::", "</", "/>", "&&", "||", "==", "!=", "+=", "?."};
constexpr std::string_view structureStarters = "/~-#@$<%{[.";
constexpr std::string_view structureEnders = ";)},:";
// Hyphens, underscores, full stops and forward slashes do not count as symbols, so a candidate
// with no other punctuation falls under the symbol-free rule.
constexpr std::string_view symbolClass = "!#$%&*+<=>?@[]^{|}~\\";

constexpr std::size_t shortestWholePassword = 8;
constexpr std::size_t longestWholePassword = 64;
constexpr std::size_t hyphenatedPasswordLength = 20;
constexpr std::size_t shortestSymbolFreePassword = 12;
constexpr double mostWordLikeWholePassword = 0.4;
constexpr double leastWholePasswordEntropy = 3.3;

// Built on the first call and kept until the program ends, so the reference stays valid. Lookups
// use lowered values, so an entry with a capital would never match.
const std::unordered_set<std::string_view>& placeholderValues()
{
    static const std::unordered_set<std::string_view> values{
        "null", "nil",      "none",         "true",  "false",    "undefined", "string",        "str",          "int",         "bool",
        "text", "password", "secret",       "token", "required", "optional",  "redacted",      "hidden",       "masked",      "xxx",
        "xxxx", "example",  "securestring", "pass",  "pwd",      "value",     "your_password", "yourpassword", "placeholder", "changeit",
    };
    return values;
}

bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

bool isLetterOrNonASCII(char byte)
{
    return ASCIIBytes::isLetter(byte) || ASCIIBytes::isNonASCII(byte);
}

bool isQuote(char byte)
{
    return byte == '"' || byte == '\'' || byte == '`';
}

bool contains(std::string_view set, char byte)
{
    return set.find(byte) != std::string_view::npos;
}

// Lower case as the placeholder table is written: ASCII needs no text layer.
std::string lowered(std::string_view bytes)
{
    if (std::ranges::none_of(bytes, ASCIIBytes::isNonASCII))
        return ASCIIBytes::lowercased(bytes);
    // Full case mapping can change the byte count, so the result serves comparisons only, never
    // offsets.
    return lowercased(repairedUTF8(bytes));
}

bool isOneRepeatedByte(std::string_view bytes)
{
    return !bytes.empty() && bytes.find_first_not_of(bytes.front()) == std::string_view::npos;
}

} // namespace

// Finds come out label by label, not in text order, and the same range may appear twice. Word
// boundaries are checked here; labelledValue() reads what follows.
std::vector<SecretScanner::Found> SecretScanner::labelledSecrets() const
{
    // ASCII lowering keeps the byte count, so an offset found in the copy is also valid in bytes_.
    const std::string folded = ASCIIBytes::lowercased(bytes_);
    std::vector<Found> finds;
    for (const LabelGroup& group : labelGroups) {
        for (const std::string_view label : group.labels) {
            const bool suffixed = group.passwordLabels && std::ranges::find(suffixedLabels, label) != suffixedLabels.end();
            for (std::size_t at = folded.find(label); at != std::string::npos; at = folded.find(label, at + label.size())) {
                // Digits and underscores may stand before a label (db_password); letters may not.
                if (at > 0 && isLetterOrNonASCII(bytes_[at - 1]))
                    continue;
                std::size_t labelEnd = at + label.size();
                if (suffixed) {
                    const std::size_t suffixLimit = std::min(bytes_.size(), labelEnd + longestLabelSuffix);
                    while (labelEnd < suffixLimit && isLetterOrNonASCII(bytes_[labelEnd]))
                        ++labelEnd;
                } else if (labelEnd < bytes_.size() && isLetterOrNonASCII(bytes_[labelEnd])) {
                    continue; // "passwords" holds no label
                }
                if (std::optional<ByteRange> value = labelledValue(at, labelEnd, group.passwordLabels, label == bearerLabel))
                    finds.push_back({{group.kind, {}}, *value});
            }
        }
    }
    return finds;
}

// Steps over an optional key quote, blanks, a separator and more blanks, then measures and filters
// the value. For "pin": "4821" the range covers 4821 without its quotes.
std::optional<ByteRange> SecretScanner::labelledValue(std::size_t labelStart, std::size_t labelEnd, bool passwordLabel, bool bearer) const
{
    const std::size_t size = bytes_.size();
    std::size_t position = labelEnd;
    // Used only for a bearer label, which may go without a separator but then needs at least one
    // byte between itself and the value.
    std::size_t skipped = 0;
    if (position < size && (bytes_[position] == '"' || bytes_[position] == '\'')) {
        ++position; // the closing quote of a quoted key
        ++skipped;
    }
    for (; position < size && isBlank(bytes_[position]); ++position)
        ++skipped;
    if (position == size)
        return std::nullopt;

    char separator = ' ';
    if (bytes_[position] == ':' || bytes_[position] == '=') {
        separator = bytes_[position];
        // A second equals sign makes == a comparison, but := an assignment whose separator is two
        // bytes long.
        const bool doubled = position + 1 < size && bytes_[position + 1] == '=';
        if (doubled && separator == '=')
            return std::nullopt; // a comparison
        position += doubled ? 2 : 1;
    } else if (!bearer || skipped == 0) {
        return std::nullopt;
    }
    // Line feeds are not skipped, so an unquoted value on the next line is measured as empty and
    // fails the length test.
    while (position < size && isBlank(bytes_[position]))
        ++position;
    if (position == size)
        return std::nullopt;

    const bool bounded = valueWalk_ == ValueWalk::bounded;
    const bool quoted = isQuote(bytes_[position]);
    ByteRange value{position, position};
    if (quoted) {
        const char quote = bytes_[position];
        value = {position + 1, position + 1};
        // The same quote character must close the value on the same line. With 256 bytes taken and
        // no closing quote at hand, the value is at least 257 long, so the bounded walk can stop.
        for (; value.upper < size && bytes_[value.upper] != quote; ++value.upper) {
            if (bytes_[value.upper] == '\n' || (bounded && value.length() >= longestValue))
                return std::nullopt;
        }
        if (value.upper == size)
            return std::nullopt;
    } else {
        for (; value.upper < size; ++value.upper) {
            const char byte = bytes_[value.upper];
            if (ASCIIBytes::isWhitespace(byte) || byte == ')' || byte == ',' || byte == ';')
                break;
            if (byte == '(')
                return std::nullopt; // a call
            // A further byte other than a full stop cannot be trimmed off below, so the value is
            // already too long. 256 bytes followed by three full stops pass and are trimmed back
            // to 256.
            if (bounded && byte != '.' && value.length() >= longestValue)
                return std::nullopt;
        }
        // Drops a sentence's full stop. It must come before the type and length tests, which judge
        // the trimmed range.
        while (value.upper > value.lower && bytes_[value.upper - 1] == '.')
            --value.upper;
        if (separator == ':' && isTypeAnnotation(value, labelStart))
            return std::nullopt;
    }

    const std::size_t shortest = passwordLabel ? shortestPasswordValue : shortestCredentialValue;
    if (value.length() < shortest || value.length() > longestValue || !isPlausibleValue(value, passwordLabel))
        return std::nullopt;
    if (quoted || !passwordLabel)
        return value;
    const std::string_view bytes = slice(value);
    // Letters, full stops and underscores alone may be prose or an identifier, as in password =
    // user.name, so such a value needs a line of its own. One digit is enough to pass without that
    // test.
    const bool onlyWordBytes =
        std::ranges::all_of(bytes, [](char byte) { return ASCIIBytes::isLetter(byte) || byte == '.' || byte == '_'; });
    if (!onlyWordBytes || isLonePasswordLine(value, separator, labelStart))
        return value;
    return std::nullopt;
}

// The value must look like a type name, and the text around it like a declaration. Summer16 has
// the shape of Int16, but in a text that is just "password: Summer16" nothing around it fits, so
// it stays a value.
bool SecretScanner::isTypeAnnotation(ByteRange value, std::size_t labelStart) const
{
    std::string_view type = slice(value);
    // For [String]? the two loops leave String; the marks would otherwise fail the name tests
    // below.
    while (!type.empty() && (type.back() == '!' || type.back() == '?' || type.back() == ']'))
        type.remove_suffix(1);
    while (!type.empty() && type.front() == '[')
        type.remove_prefix(1);
    // Int64 splits into Int and 64. Without a digit the index equals the length, which substr
    // accepts, and the suffix is empty.
    const auto firstDigit = static_cast<std::size_t>(std::ranges::find_if(type, ASCIIBytes::isDigit) - type.begin());
    const std::string_view name = type.substr(0, firstDigit);
    const std::string_view suffix = type.substr(firstDigit);
    if (name.empty() || !ASCIIBytes::isUppercase(name.front()))
        return false;
    if (!std::ranges::all_of(
            name, [](char byte) { return ASCIIBytes::isLetter(byte) || byte == '.' || byte == '<' || byte == '>' || byte == '_'; }))
        return false;
    if (std::ranges::find(typeSuffixes, suffix) == typeSuffixes.end())
        return false;

    // A parameter or a property: "(password: String", "$password: String".
    std::size_t beforeBlanks = labelStart;
    while (beforeBlanks > 0 && isBlank(bytes_[beforeBlanks - 1]))
        --beforeBlanks;
    if (beforeBlanks > 0 && (bytes_[beforeBlanks - 1] == '$' || bytes_[beforeBlanks - 1] == '('))
        return true;
    // A declaration: "let password: String".
    if (beforeBlanks < labelStart && beforeBlanks >= 3) {
        const std::string_view keyword = bytes_.substr(beforeBlanks - 3, 3);
        // In "outlet password" the bytes let follow a t, so they are no keyword. The comparison
        // with 3 also keeps the index from falling below 0.
        const bool standsAlone = beforeBlanks == 3 || !ASCIIBytes::isLetterOrDigit(bytes_[beforeBlanks - 4]);
        if (standsAlone && std::ranges::find(declarationKeywords, keyword) != declarationKeywords.end())
            return true;
    }
    // What follows a type: "password: String = …", "password: String, …", "password: String {".
    std::size_t after = value.upper;
    while (after < bytes_.size() && bytes_[after] == ' ')
        ++after;
    return after < bytes_.size() && contains(",)={", bytes_[after]);
}

// Placeholders, references and masks are refused under either kind of label. Password values then
// pass, while credential values must still look random: "token: authentication" gives nothing, for
// want of a digit.
bool SecretScanner::isPlausibleValue(ByteRange value, bool passwordLabel) const
{
    const std::string_view bytes = slice(value);
    if (bytes.empty())
        return false;
    const std::string lowerValue = lowered(bytes);
    if (placeholderValues().contains(lowerValue))
        return false;
    if (std::ranges::any_of(referencePrefixes, [&lowerValue](std::string_view prefix) { return lowerValue.starts_with(prefix); }))
        return false;
    if (isOneRepeatedByte(bytes))
        return false;
    if (passwordLabel)
        return true;
    return std::ranges::any_of(bytes, ASCIIBytes::isDigit) && TextMeasure::wordLikeRatio(bytes) < mostWordLikeCredential
        && bytes.find(' ') == std::string_view::npos;
}

// Judges values of letters, full stops and underscores. Label and value must fill the line, apart
// from whitespace and list marks: "- password: hunter" passes, "the password: hunter" and
// "db_password: hunter" do not.
bool SecretScanner::isLonePasswordLine(ByteRange value, char separator, std::size_t labelStart) const
{
    const std::string_view bytes = slice(value);
    if (separator != ':' || bytes.size() < shortestLonePassword || ASCIIBytes::isUppercase(bytes.front()))
        return false;
    // No camel case: a capital after a small letter reads as a name, not a password.
    bool seenSmallLetter = false;
    for (const char byte : bytes) {
        if (ASCIIBytes::isLowercase(byte))
            seenSmallLetter = true;
        else if (ASCIIBytes::isUppercase(byte) && seenSmallLetter)
            return false;
    }
    for (std::size_t before = labelStart; before > 0 && bytes_[before - 1] != '\n'; --before) {
        const char byte = bytes_[before - 1];
        if (!ASCIIBytes::isWhitespace(byte) && byte != '*' && byte != '-')
            return false;
    }
    for (std::size_t after = value.upper; after < bytes_.size() && bytes_[after] != '\n'; ++after) {
        if (!ASCIIBytes::isWhitespace(bytes_[after]))
            return false;
    }
    return true;
}

// After each scheme mark the first colon opens the password and the first at sign closes it;
// whitespace or a slash ends the walk without a find. In app:k9x@db the password runs from offset
// 4 to the at sign at 7.
std::vector<SecretScanner::Found> SecretScanner::urlCredentials() const
{
    constexpr std::string_view schemeEnd = "://";
    std::vector<Found> finds;
    if (bytes_.size() < schemeEnd.size())
        return finds;
    for (std::size_t at = bytes_.find(schemeEnd); at != std::string_view::npos; at = bytes_.find(schemeEnd, at + schemeEnd.size())) {
        std::optional<std::size_t> passwordStart;
        // The walk stops at a slash, and the next scheme mark contains one, so no byte is walked
        // twice however many marks there are.
        for (std::size_t position = at + schemeEnd.size(); position < bytes_.size(); ++position) {
            const char byte = bytes_[position];
            if (ASCIIBytes::isWhitespace(byte) || byte == '/')
                break;
            // Later colons belong to the password: app:a:b@db gives a:b.
            if (byte == ':' && !passwordStart) {
                passwordStart = position + 1;
                continue;
            }
            if (byte != '@')
                continue;
            // An empty password, as in app:@db, gives no find, so no empty range is reported.
            if (passwordStart && position > *passwordStart) {
                const ByteRange password{*passwordStart, position};
                const std::string lowerPassword = lowered(slice(password));
                // Narrower than the label pass: a password starting with "your" is refused only
                // when the whole of it is in the placeholder table.
                const bool placeholder =
                    placeholderValues().contains(lowerPassword) || lowerPassword.starts_with('$') || lowerPassword.starts_with('<');
                if (!placeholder && !isOneRepeatedByte(slice(password)))
                    finds.push_back({{Case::password, {}}, password});
            }
            break;
        }
    }
    return finds;
}

// The trimmed text must be one ASCII word of 8 to 64 bytes. The hyphenated shape is accepted ahead
// of the exclusions; after them the mix of character classes decides.
std::optional<SecretScanner::Found> SecretScanner::wholeTextPassword() const
{
    ByteRange candidate{0, bytes_.size()};
    while (candidate.lower < candidate.upper && ASCIIBytes::isWhitespace(bytes_[candidate.lower]))
        ++candidate.lower;
    while (candidate.upper > candidate.lower && ASCIIBytes::isWhitespace(bytes_[candidate.upper - 1]))
        --candidate.upper;
    const std::string_view bytes = slice(candidate);
    const std::size_t length = bytes.size();
    if (length < shortestWholePassword || length > longestWholePassword)
        return std::nullopt;
    if (std::ranges::any_of(bytes, [](char byte) { return ASCIIBytes::isNonASCII(byte) || ASCIIBytes::isWhitespace(byte); }))
        return std::nullopt;
    std::size_t capitals = 0;
    std::size_t smallLetters = 0;
    std::size_t digits = 0;
    std::size_t symbols = 0;
    for (const char byte : bytes) {
        capitals += ASCIIBytes::isUppercase(byte) ? 1 : 0;
        smallLetters += ASCIIBytes::isLowercase(byte) ? 1 : 0;
        digits += ASCIIBytes::isDigit(byte) ? 1 : 0;
        symbols += contains(symbolClass, byte) ? 1 : 0;
    }
    const Found password{{Case::password, {}}, candidate};

    // Three groups of six letters and digits joined by hyphens, as password managers suggest.
    if (length == hyphenatedPasswordLength && capitals >= 1 && digits >= 1 && bytes[6] == '-' && bytes[13] == '-') {
        bool groupsOfSix = true;
        for (std::size_t index = 0; index < length; ++index)
            groupsOfSix = groupsOfSix && (index == 6 || index == 13 || ASCIIBytes::isLetterOrDigit(bytes[index]));
        if (groupsOfSix)
            return password;
    }
    // This must come before the class tests: plus and equals signs count as symbols, so padded
    // base64 with capitals, small letters and digits would otherwise pass as a password.
    if (looksStructured(candidate) || isPaddedBase64(candidate) || isEncodedProse(candidate))
        return std::nullopt;
    if (capitals >= 1 && smallLetters >= 1 && digits >= 1 && symbols >= 1)
        return password;
    // Without symbols the demands rise to two of each class and a high entropy. Twelve bytes reach
    // at most log2(12), about 3.58 bits per byte, so at that length 3.3 allows little repetition.
    if (symbols == 0 && length >= shortestSymbolFreePassword && capitals >= 2 && smallLetters >= 2 && digits >= 2
        && TextMeasure::wordLikeRatio(bytes) < mostWordLikeWholePassword && TextMeasure::byteEntropy(bytes) >= leastWholePasswordEntropy)
        return password;
    return std::nullopt;
}

// One sign is enough, so a text that begins with # or ends with a colon is not reported as a
// whole-text password.
bool SecretScanner::looksStructured(ByteRange candidate) const
{
    const std::string_view bytes = slice(candidate);
    if (bytes.empty())
        return false;
    if (std::ranges::any_of(codeMarkers, [bytes](std::string_view marker) { return bytes.find(marker) != std::string_view::npos; }))
        return true;
    if (contains(structureStarters, bytes.front()) || contains(structureEnders, bytes.back()))
        return true;
    // A drive path ("C:\…") or a network path ("\\server\…").
    if (bytes.size() > 2 && ASCIIBytes::isLetter(bytes[0]) && bytes[1] == ':' && bytes[2] == '\\')
        return true;
    if (bytes.starts_with("\\\\"))
        return true;
    if (LinkHeuristics::email(bytes) || LinkHeuristics::link(bytes))
        return true;
    // The brackets need not be of one kind, but the closer must come later: a[1] counts, a]1[ does
    // not.
    const std::size_t open = bytes.find_first_of("([");
    return open != std::string_view::npos && bytes.find_first_of(")]", open + 1) != std::string_view::npos;
}

bool SecretScanner::isPaddedBase64(ByteRange candidate) const
{
    const std::string_view bytes = slice(candidate);
    if (bytes.empty() || bytes.size() % 4 != 0 || bytes.back() != '=')
        return false;
    // The length is at least 4 here, so the index is valid. A third equals sign would stay in the
    // data and fail the alphabet test.
    const std::size_t padding = bytes[bytes.size() - 2] == '=' ? 2 : 1;
    const std::string_view data = bytes.substr(0, bytes.size() - padding);
    return std::ranges::all_of(data, isStandardBase64Byte);
}

} // namespace tavlo
