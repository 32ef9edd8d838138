// A DEFLATE (RFC 1951) decoder that works a block at a time and can start at any bit, so that two
// threads can decode one stream from two places (ZlibInflation.h). It is not a general inflater:
// the whole compressed stream lies in memory and the output goes to a buffer of fixed size.
//
// It accepts and refuses exactly what libdeflate 1.14, the decoder it replaces, does, including
// where RFC 1951 is silent: 288 literal/length and 32 distance code lengths may be given; the
// unused length symbols 286 and 287 mean length 258 and the unused distance symbols 30 and 31 mean
// what 29 means; an empty code, or one with a single one-bit code word, decodes either bit as its
// one symbol (symbol 0 for the empty code); and a block that takes a bit from past the end of the
// stream is bad.
//
// Decoded symbols are bytes, or, for a decode that starts without the 32 kB of output before it,
// 16-bit values that leave room for markers of unknown bytes: the history before the output is then
// filled with markers, and a copy from it copies the markers along.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace tavlo {

// Where a decode writes: `next` moves from where the output starts towards `end`; copies may
// reach back to `history`, which is at or before where the output started.
template <typename Symbol> struct DeflateOutput {
    Symbol* history;
    Symbol* next;
    Symbol* end;
};

class DeflateDecoder {
public:
    enum class Block { ended, lastEnded, bad };

    // A decoder of the block that starts `firstBit` bits into `stream` (bits counted from the low
    // bit of each byte, as DEFLATE packs them).
    DeflateDecoder(std::span<const std::uint8_t> stream, std::size_t firstBit);
    ~DeflateDecoder();
    DeflateDecoder(const DeflateDecoder&) = delete;
    DeflateDecoder& operator=(const DeflateDecoder&) = delete;

    // Decodes the next block: bad for data DEFLATE does not allow, output past `end`, a copy from
    // before `history`, or a block that took bits from past the end of the stream.
    template <typename Symbol> Block decodeBlock(DeflateOutput<Symbol>& output);

    // The bits taken so far, counted from the start of the stream.
    std::size_t bitPosition() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Whether a block with Huffman codes of its own could start `bit` bits into the stream: its
// header lies within the stream and describes codes a decode accepts, with an end-of-block code
// and no more code lengths than symbols in use, as encoders write them. A quick test, to find
// where such a block starts when the blocks before it are not decoded; `headersRead` counts the
// tests that got as far as decoding the code lengths, which bounds the work of a search.
bool mayStartDynamicBlock(std::span<const std::uint8_t> stream, std::size_t bit, std::size_t& headersRead);

} // namespace tavlo
