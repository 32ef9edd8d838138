// The word maps and the BIP-39 checksum.
#include "TavloDetection/RecoveryPhrase.h"

#include "Platform/Text/ASCIIBytes.h"
#include "TavloSupport/Digest.h"

#include <array>

namespace tavlo::RecoveryPhrase {

namespace {

constexpr int wordCount = 2048;
constexpr int bitsPerWord = 11;
constexpr std::size_t shortestWord = 3;
constexpr std::size_t longestWord = 8;

} // namespace

bool isPhraseLength(std::size_t count)
{
    return count >= 12 && count <= 24 && count % 3 == 0;
}

const std::unordered_map<std::string_view, int>& wordIndex()
{
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> numbered;
        const std::string_view words = wordList();
        int number = 0;
        std::size_t start = 0;
        // The last word has no space after it, so its end becomes the size of the list; start then
        // passes the size and the loop ends. The keys are views into the word list, not copies.
        while (start < words.size()) {
            std::size_t end = words.find(' ', start);
            if (end == std::string_view::npos)
                end = words.size();
            numbered.insert_or_assign(words.substr(start, end - start), number++);
            start = end + 1;
        }
        return numbered;
    }();
    return index;
}

const std::unordered_map<std::uint64_t, int>& packedWordIndex()
{
    static const std::unordered_map<std::uint64_t, int> index = [] {
        std::unordered_map<std::uint64_t, int> packed;
        for (const auto& [word, number] : wordIndex()) {
            if (const std::optional<std::uint64_t> key = packedWord(word))
                packed.insert_or_assign(*key, number);
        }
        return packed;
    }();
    return index;
}

std::optional<std::uint64_t> packedWord(std::string_view word)
{
    // Eight letters of 8 bits fill the 64-bit key exactly, so a longer word would lose its first
    // letters. Letters are never zero bytes, so words of different lengths cannot share a key.
    if (word.size() < shortestWord || word.size() > longestWord)
        return std::nullopt;
    std::uint64_t key = 0;
    for (const char byte : word) {
        if (!ASCIIBytes::isLetter(byte))
            return std::nullopt;
        key = key << 8 | static_cast<unsigned char>(ASCIIBytes::lowercased(byte));
    }
    return key;
}

bool hasValidChecksum(std::span<const int> numbers)
{
    // This also bounds the writes below: at most 24 numbers fill the 33 bytes of the array.
    if (!isPhraseLength(numbers.size()))
        return false;
    // The numbers' 11-bit groups joined, most significant bit first: at most 24 x 11 = 264 bits,
    // 256 of entropy and then 8 of checksum. The last byte holds the checksum bits left-aligned.
    std::array<std::uint8_t, 33> joined{};
    std::size_t filled = 0;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (const int number : numbers) {
        if (number < 0 || number >= wordCount)
            return false;
        pending = pending << bitsPerWord | static_cast<std::uint32_t>(number); // older bits shift out unused
        pendingBits += bitsPerWord;
        // At most 7 bits wait from the previous word, so no more than 18 are pending here. The
        // first word leaves 11: one byte goes out and 3 bits stay for the next.
        for (; pendingBits >= 8; pendingBits -= 8)
            joined[filled++] = static_cast<std::uint8_t>(pending >> (pendingBits - 8));
    }
    // 12 words make 132 bits: 16 whole bytes and 4 bits, moved to the top of the 17th. 24 words
    // make exactly 33 bytes and leave nothing over.
    if (pendingBits > 0)
        joined[filled] = static_cast<std::uint8_t>(pending << (8 - pendingBits));
    const std::size_t checksumBits = numbers.size() / 3;
    const std::size_t entropyBytes = numbers.size() * 4 / 3; // 32 bits for every 3 words
    const Digest digest = Digest::sha256(ByteView(joined.data(), entropyBytes));
    // The shift leaves only the checksum bits on both sides. For 12 words these are 4 bits, so the
    // top half of the digest's first byte is compared with the top half of joined[16], just after
    // the 16 entropy bytes.
    return digest.bytes()[0] >> (8 - checksumBits) == joined[entropyBytes] >> (8 - checksumBits);
}

} // namespace tavlo::RecoveryPhrase
