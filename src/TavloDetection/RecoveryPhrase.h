// What recognising a wallet recovery phrase needs: the English word list of BIP-39 as two lookup
// maps, and the BIP-39 checksum over a sequence of word numbers.
//
// The maps are built once, on first use, and shared read-only by every thread. The packed map
// lets a scanner test a word read from a text with one integer lookup instead of making a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace tavlo::RecoveryPhrase {

// The 2048 words in list order, joined by single spaces (13,115 bytes).
std::string_view wordList();

// Each word of the list and its number, 0 to 2047.
const std::unordered_map<std::string_view, int>& wordIndex();
// The same keyed by each word's packed form.
const std::unordered_map<std::uint64_t, int>& packedWordIndex();

// A word of 3 to 8 ASCII letters read as a big-endian number of its lower-case letters, the first
// letter in the most significant used byte ("abc" packs to 0x616263); none for any other word.
std::optional<std::uint64_t> packedWord(std::string_view word);

// Whether a phrase may have this many words: 12, 15, 18, 21 or 24.
bool isPhraseLength(std::size_t count);

// Whether 12, 15, 18, 21 or 24 word numbers, in phrase order, carry a correct checksum: the first
// count / 3 bits of the SHA-256 of the entropy they encode equal their last count / 3 bits.
bool hasValidChecksum(std::span<const int> numbers);

} // namespace tavlo::RecoveryPhrase
