// One-time codes over the text's bytes: candidates, keyword hits, and the nearest candidate to a
// keyword within a window.
#include "TavloDetection/OneTimeCodeDetector.h"

#include "Platform/Text/ASCIIBytes.h"

#include <array>

namespace tavlo::OneTimeCodeDetector {

namespace {

constexpr std::size_t shortestCodeText = 4;
constexpr std::size_t longestCodeText = 400;
constexpr std::size_t fewestCodeDigits = 4;
constexpr std::size_t mostCodeDigits = 8;
// Both windows are byte distances, so a non-ASCII letter between keyword and code uses up more
// than one.
constexpr std::size_t keywordWindow = 60;
constexpr std::size_t listedKeywordWindow = 120;
constexpr std::size_t singleCandidateTextLength = 200;

// Matched against the text with ASCII capitals lowered.
constexpr std::array<std::string_view, 22> generalKeywords{
    "verification",  "verify",     "doğrulama",      "dogrulama",       "one-time",        "one time",  "otp",        "passcode",
    "2fa",           "two-factor", "authentication", "tek kullanımlık", "kodunuz",         "onay kodu", "giriş kodu", "güvenlik kodu",
    "security code", "login code", "your code",      "bestätigung",     "sicherheitscode", "código",
};
// Words too common to count unless the copy comes from a listed application.
constexpr std::array<std::string_view, 9> listedSourceKeywords{
    "code", "kod", "pin", "onay", "login", "security", "güvenlik", "giriş", "şifre",
};

bool isJoiningPunctuation(char byte)
{
    return byte == '.' || byte == ',' || byte == ':' || byte == '/';
}

// Kept apart from the joining punctuation because a space or hyphen before a run is harmless, as
// in "code 1234", unless a digit stands before it.
bool isGroupSeparator(char byte)
{
    return byte == ' ' || byte == '-';
}

// The last bytes of the UTF-8 forms of “, ”, « and », which may quote a code.
bool isOpeningQuoteTail(char byte)
{
    // Plain char may be signed, in which case 0x9C would compare as a negative number and never
    // match.
    const auto value = static_cast<unsigned char>(byte);
    return value == 0x9C || value == 0x9D || value == 0xAB || value == 0xBB;
}

bool isYear(std::string_view digits)
{
    if (digits.size() != 4)
        return false;
    // The conversion cannot throw, since the caller passes digits and the length is exactly four.
    const int value = std::stoi(std::string(digits));
    return value >= 1900 && value <= 2099;
}

// Whether the byte before a keyword occurrence lets it start a word.
bool startsWord(std::string_view bytes, std::size_t start)
{
    if (start == 0)
        return true;
    const char before = bytes[start - 1];
    // Digits, blanks and punctuation may stand before a keyword; letters may not, so "code" is no
    // hit inside "passcode". What follows the keyword is not looked at, and "codes" counts.
    return !ASCIIBytes::isLetter(before) && !ASCIIBytes::isNonASCII(before);
}

} // namespace

std::optional<std::string> detect(std::string_view text, const std::optional<AppIdentity>& app, const DetectionRules& rules)
{
    if (text.size() < shortestCodeText || text.size() > longestCodeText)
        return std::nullopt;
    // Without a known application the copy is treated as unlisted and gets the stricter rules.
    const bool listed = app && rules.trustsWithOneTimeCodes(app->bundleID);
    if (listed) {
        // This runs before the candidate search because it accepts forms the search drops: a text
        // that is just "2024" is refused as a year there, and "12-3456" is not joined there.
        if (auto code = wholeTextCode(text))
            return code;
    }
    const std::vector<Candidate> found = candidates(text);
    if (found.empty())
        return std::nullopt;

    // Lowering ASCII letters leaves every byte offset as it was, so hits in this copy can be
    // measured against candidates found in the original text.
    const std::string lowered = ASCIIBytes::lowercased(text);
    std::vector<KeywordHit> hits = keywordHits(lowered, generalKeywords);
    if (listed) {
        const std::vector<KeywordHit> more = keywordHits(lowered, listedSourceKeywords);
        // The order of hits has no effect on the result: the loop below compares distances, and
        // ties are settled by the order of candidates.
        hits.insert(hits.end(), more.begin(), more.end());
    }
    if (hits.empty()) {
        // Two or more candidates without a keyword give no way to choose, so the text then carries
        // no code.
        if (listed && found.size() == 1 && text.size() <= singleCandidateTextLength)
            return found.front().code;
        return std::nullopt;
    }

    const std::size_t window = listed ? listedKeywordWindow : keywordWindow;
    const Candidate* nearest = nullptr;
    std::size_t nearestDistance = 0;
    for (const Candidate& candidate : found) {
        for (const KeywordHit& hit : hits) {
            std::size_t distance;
            // The distance runs between the facing ends. In "otp: 1234" the hit ends at 3 and the
            // candidate starts at 5, which gives 2. Testing the order first also keeps the
            // unsigned subtraction from wrapping.
            if (candidate.start >= hit.end)
                distance = candidate.start - hit.end;
            else if (hit.start >= candidate.end)
                distance = hit.start - candidate.end;
            else
                continue; // they overlap: a negative distance never counts
            // The strict comparison keeps the earlier candidate on a tie: in "1111 otp 2222" both
            // lie one byte away and 1111 is returned.
            if (distance <= window && (nearest == nullptr || distance < nearestDistance)) {
                // This points into the candidate list, which must not change until the code has
                // been copied out.
                nearest = &candidate;
                nearestDistance = distance;
            }
        }
    }
    if (nearest == nullptr)
        return std::nullopt;
    return nearest->code;
}

std::optional<std::string> wholeTextCode(std::string_view bytes)
{
    while (!bytes.empty() && ASCIIBytes::isWhitespace(bytes.front()))
        bytes.remove_prefix(1);
    while (!bytes.empty() && ASCIIBytes::isWhitespace(bytes.back()))
        bytes.remove_suffix(1);
    // Drops a sender's prefix, as in "G-123456". Its hyphen is gone before separators are counted,
    // so "G-123 456" still has only one.
    if (bytes.size() >= 3 && ASCIIBytes::isUppercase(bytes[0]) && bytes[1] == '-')
        bytes.remove_prefix(2);
    std::string digits;
    std::size_t separators = 0;
    for (char byte : bytes) {
        if (ASCIIBytes::isDigit(byte))
            digits.push_back(byte);
        else if (isGroupSeparator(byte))
            ++separators;
        else
            return std::nullopt;
    }
    // The separator may split the digits unevenly, but two of them are too many: "123 456" gives
    // 123456 and "12 34 56" gives none.
    if (digits.size() < fewestCodeDigits || digits.size() > mostCodeDigits || separators > 1)
        return std::nullopt;
    return digits;
}

std::vector<Candidate> candidates(std::string_view bytes)
{
    std::vector<Candidate> found;
    std::size_t index = 0;
    while (index < bytes.size()) {
        if (!ASCIIBytes::isDigit(bytes[index])) {
            ++index;
            continue;
        }
        const std::size_t start = index;
        std::string digits;
        // At most two rounds: joining needs exactly three digits so far, and after one join there
        // are six. "123-456" becomes 123456 with the hyphen inside the range. "123 4567" does not
        // join, and its second run is then dropped because a digit and a space precede it.
        for (;;) {
            while (index < bytes.size() && ASCIIBytes::isDigit(bytes[index]))
                digits.push_back(bytes[index++]);
            // Three digits, a space or hyphen and exactly three more read as one grouped code.
            const bool joins = digits.size() == 3 && index + 3 < bytes.size() && isGroupSeparator(bytes[index])
                && ASCIIBytes::isDigit(bytes[index + 1]) && ASCIIBytes::isDigit(bytes[index + 2]) && ASCIIBytes::isDigit(bytes[index + 3])
                && (index + 4 == bytes.size() || !ASCIIBytes::isDigit(bytes[index + 4]));
            if (!joins)
                break;
            ++index;
        }
        const std::size_t end = index;
        // A longer grouping fails here too. "123 456 789" is read as 123456, but the space and
        // digit after it mark it as embedded, and the remaining 789 is too short.
        if (digits.size() >= fewestCodeDigits && digits.size() <= mostCodeDigits && !isEmbedded(bytes, start, end) && !isYear(digits))
            found.push_back(Candidate{std::move(digits), start, end});
    }
    return found;
}

bool isEmbedded(std::string_view bytes, std::size_t start, std::size_t end)
{
    if (start > 0) {
        const char before = bytes[start - 1];
        if (ASCIIBytes::isLetter(before) || isJoiningPunctuation(before) || before == '#' || before == '$' || before == '+')
            return true;
        // Non-ASCII bytes before a run usually belong to a letter or a symbol, so they embed it
        // unless the byte can end a quotation mark.
        if (ASCIIBytes::isNonASCII(before))
            return !isOpeningQuoteTail(before);
        // The position test guards the read two bytes back.
        if (isGroupSeparator(before) && start >= 2 && ASCIIBytes::isDigit(bytes[start - 2]))
            return true;
    }
    if (end == bytes.size())
        return false;
    const char after = bytes[end];
    if (ASCIIBytes::isLetter(after))
        return true;
    // Punctuation embeds the run only when digits go on after it: "1234.50" is an amount, whereas
    // the full stop in "code 1234." just ends the sentence.
    if (isJoiningPunctuation(after) || isGroupSeparator(after))
        return end + 1 < bytes.size() && ASCIIBytes::isDigit(bytes[end + 1]);
    return false;
}

// The keywords must be in lower case and not empty. An empty one would be found at the same
// position again and again, and the loop would not end.
std::vector<KeywordHit> keywordHits(std::string_view loweredBytes, std::span<const std::string_view> keywords)
{
    std::vector<KeywordHit> hits;
    for (std::string_view keyword : keywords) {
        // Hits of one keyword never overlap, but those of different keywords may: "your code" and
        // "code" can both match the same words.
        for (std::size_t found = loweredBytes.find(keyword); found != std::string_view::npos;
             found = loweredBytes.find(keyword, found + keyword.size())) {
            if (startsWord(loweredBytes, found))
                hits.push_back(KeywordHit{found, found + keyword.size()});
        }
    }
    return hits;
}

} // namespace tavlo::OneTimeCodeDetector
