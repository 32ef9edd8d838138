// The order of the scanner's passes, the removal of high-entropy finds inside public armoured
// blocks, the merge of overlapping finds, and the recovery-phrase pass.
#include "TavloDetection/SecretScanner.h"

#include "Platform/Text/ASCIIBytes.h"
#include "TavloDetection/IBAN.h"
#include "TavloDetection/NationalID.h"
#include "TavloDetection/PaymentCard.h"
#include "TavloDetection/RecoveryPhrase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <span>

namespace tavlo {

namespace {

using Case = SensitiveMatch::Kind::Case;

constexpr std::size_t shortestScannedText = 4;
constexpr std::array<std::size_t, 5> phraseWindowSizes{24, 21, 18, 15, 12};
constexpr std::size_t shortestPhrase = 12;

// The merge's ranking (higher wins); card numbers and national identifiers rank equal here.
int mergePriority(Case kind)
{
    switch (kind) {
    case Case::privateKey:
        return 8;
    case Case::apiKey:
        return 7;
    case Case::jwt:
        return 6;
    case Case::seedPhrase:
        return 5;
    case Case::creditCard:
    case Case::nationalID:
        return 4;
    case Case::iban:
        return 3;
    case Case::password:
        return 2;
    case Case::highEntropySecret:
        return 1;
    }
    return 0;
}

// Whether a range overlaps one of the blocks, which are ascending and do not overlap.
bool overlapsAny(const ByteRange& range, const std::vector<ByteRange>& blocks)
{
    const auto first = std::ranges::partition_point(blocks, [&range](const ByteRange& block) { return block.upper <= range.lower; });
    return first != blocks.end() && first->overlaps(range);
}

// A set of byte offsets, as bits.
class CoveredBytes {
public:
    explicit CoveredBytes(std::size_t size) : words_((size + 63) / 64) { }

    bool coversAny(const ByteRange& range) const
    {
        for (std::size_t offset = range.lower; offset < range.upper;) {
            const std::size_t bits = std::min<std::size_t>(64 - offset % 64, range.upper - offset);
            if ((words_[offset / 64] & mask(offset % 64, bits)) != 0)
                return true;
            offset += bits;
        }
        return false;
    }

    void cover(const ByteRange& range)
    {
        for (std::size_t offset = range.lower; offset < range.upper;) {
            const std::size_t bits = std::min<std::size_t>(64 - offset % 64, range.upper - offset);
            words_[offset / 64] |= mask(offset % 64, bits);
            offset += bits;
        }
    }

private:
    // `count` bits from bit `first` on, 1 to 64 of them.
    static std::uint64_t mask(std::size_t first, std::size_t count)
    {
        const std::uint64_t bits = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        return bits << first;
    }

    std::vector<std::uint64_t> words_;
};

struct PhraseWord {
    int number;
    ByteRange range;
};

using PhraseRun = std::vector<PhraseWord>;

bool isPhraseSeparator(char byte)
{
    return ASCIIBytes::isWhitespace(byte) || byte == ',' || byte == '-';
}

// The first window of a run, largest sizes first, whose word numbers carry the checksum.
std::optional<ByteRange> checksummedWindow(const PhraseRun& run)
{
    std::vector<int> numbers;
    numbers.reserve(run.size());
    for (const PhraseWord& word : run)
        numbers.push_back(word.number);
    for (const std::size_t size : phraseWindowSizes) {
        if (size > run.size())
            continue;
        for (std::size_t first = 0; first + size <= run.size(); ++first) {
            if (RecoveryPhrase::hasValidChecksum(std::span(numbers).subspan(first, size)))
                return ByteRange{run[first].range.lower, run[first + size - 1].range.upper};
        }
    }
    return std::nullopt;
}

} // namespace

SecretScanner::SecretScanner(std::string_view bytes, double entropyThreshold, ValueWalk valueWalk)
    : bytes_(bytes), entropyThreshold_(entropyThreshold), valueWalk_(valueWalk)
{
}

std::vector<SecretScanner::Found> SecretScanner::scan() const
{
    if (bytes_.size() < shortestScannedText)
        return {};
    std::vector<Found> keys = privateKeyBlocks();
    std::vector<Found> tokens = tokenSecrets();
    const std::vector<ByteRange> cards = PaymentCard::find(bytes_);
    const std::vector<ByteRange> ibans = IBAN::find(bytes_);
    std::vector<NationalID::Found> identities = NationalID::find(bytes_);
    std::vector<Found> phrases = seedPhrases();
    std::vector<Found> labelled = labelledSecrets();
    std::vector<Found> credentials = urlCredentials();
    std::optional<Found> password = wholeTextPassword();

    // Collected in this order, into room made once: a text can hold tens of thousands of finds.
    std::vector<Found> finds;
    finds.reserve(keys.size() + tokens.size() + cards.size() + ibans.size() + identities.size() + phrases.size() + labelled.size()
                  + credentials.size() + 1);
    const auto append = [&finds](std::vector<Found>& more) { std::ranges::move(more, std::back_inserter(finds)); };
    append(keys);
    append(tokens);
    for (const ByteRange& range : cards)
        finds.push_back({{Case::creditCard, {}}, range});
    for (const ByteRange& range : ibans)
        finds.push_back({{Case::iban, {}}, range});
    for (NationalID::Found& found : identities)
        finds.push_back({SensitiveMatch::Kind::nationalID(std::move(found.country)), found.range});
    append(phrases);
    append(labelled);
    append(credentials);
    if (password)
        finds.push_back(std::move(*password));

    // Certificates and public keys are long base64 that reads as random: only their entropy finds go.
    const std::vector<ByteRange> publicBlocks = armouredPublicBlocks();
    if (!publicBlocks.empty()) {
        std::erase_if(finds, [&publicBlocks](const Found& find) {
            return find.kind.which == Case::highEntropySecret && overlapsAny(find.range, publicBlocks);
        });
    }
    return merged(std::move(finds));
}

std::vector<SecretScanner::Found> SecretScanner::merged(std::vector<Found> finds)
{
    // Finds are ranked and ordered through their indices: a find carries a text and costs more to
    // move than an index does.
    std::vector<std::size_t> ranked(finds.size());
    std::iota(ranked.begin(), ranked.end(), std::size_t{0});
    std::ranges::stable_sort(ranked, [&finds](std::size_t left, std::size_t right) {
        const int leftPriority = mergePriority(finds[left].kind.which);
        const int rightPriority = mergePriority(finds[right].kind.which);
        if (leftPriority != rightPriority)
            return leftPriority > rightPriority;
        return finds[left].range.length() > finds[right].range.length();
    });
    // The bytes that kept finds cover, one bit each: a find overlaps a kept one exactly when one of
    // its bytes is covered. Every pass reports finds that do not overlap each other, or short ones,
    // so marking and testing cost about one word per 64 bytes of the scanned text per pass.
    std::size_t end = 0;
    for (const Found& find : finds)
        end = std::max(end, find.range.upper);
    CoveredBytes covered(end);
    std::vector<std::size_t> kept;
    for (const std::size_t index : ranked) {
        const ByteRange& range = finds[index].range;
        if (covered.coversAny(range))
            continue;
        covered.cover(range);
        kept.push_back(index);
    }
    std::ranges::stable_sort(kept, {}, [&finds](std::size_t index) { return finds[index].range.lower; });
    std::vector<Found> merged;
    merged.reserve(kept.size());
    for (const std::size_t index : kept)
        merged.push_back(std::move(finds[index]));
    return merged;
}

std::vector<SecretScanner::Found> SecretScanner::seedPhrases() const
{
    const auto& packedWords = RecoveryPhrase::packedWordIndex();
    std::vector<PhraseRun> closedRuns;
    PhraseRun run;
    const auto closeRun = [&closedRuns, &run] {
        if (!run.empty())
            closedRuns.push_back(std::move(run));
        run.clear();
    };
    std::size_t wordCount = 0;
    std::size_t position = 0;
    while (position < bytes_.size()) {
        const char byte = bytes_[position];
        if (ASCIIBytes::isLetter(byte)) {
            std::size_t end = position;
            while (end < bytes_.size() && ASCIIBytes::isLetter(bytes_[end]))
                ++end;
            ++wordCount;
            // A word glued to a non-ASCII letter is part of a longer word of another language.
            const bool gluedToNonASCII = end < bytes_.size() && ASCIIBytes::isNonASCII(bytes_[end]);
            const std::optional<std::uint64_t> key = RecoveryPhrase::packedWord(bytes_.substr(position, end - position));
            const auto listed = key ? packedWords.find(*key) : packedWords.end();
            if (!gluedToNonASCII && listed != packedWords.end())
                run.push_back({listed->second, {position, end}});
            else
                closeRun();
            position = end;
            continue;
        }
        if (ASCIIBytes::isDigit(byte)) {
            // A word's number ("1." or "1)") leaves the run going.
            while (position < bytes_.size() && ASCIIBytes::isDigit(bytes_[position]))
                ++position;
            if (position < bytes_.size() && (bytes_[position] == ')' || bytes_[position] == '.'))
                ++position;
            continue;
        }
        if (!isPhraseSeparator(byte))
            closeRun();
        ++position;
    }
    closeRun();

    std::vector<Found> finds;
    for (const PhraseRun& closed : closedRuns) {
        if (closed.size() < shortestPhrase)
            continue;
        if (std::optional<ByteRange> window = checksummedWindow(closed)) {
            finds.push_back({{Case::seedPhrase, {}}, *window});
            continue;
        }
        // A whole text of list words of a phrase's length counts even when its checksum fails.
        if (closedRuns.size() == 1 && closed.size() == wordCount && RecoveryPhrase::isPhraseLength(wordCount))
            finds.push_back({{Case::seedPhrase, {}}, {closed.front().range.lower, closed.back().range.upper}});
    }
    return finds;
}

} // namespace tavlo
