// The later part of a DEFLATE stream, decoded on a helper thread without the output before it
// (ZlibInflation.h says why and how the result is checked).
//
// From a bit some way in, it looks for the first bit where a block with codes of its own may
// start and whose first block decodes, and decodes from there to the end of the stream. Bytes
// copied from the unknown 32 kB before that start come out as markers of where in that window they
// lie, and so do copies of them, until the last 32 kB decoded hold no marker; from then on it
// decodes bytes. Once the output before the start is known, the markers are filled in from it.
//
// Its work is bounded whatever the data: it looks at most `searchedBytes` past where it begins,
// reads at most so many block headers and tries at most so many blocks there, keeps markers for at
// most `markedSymbolsAtMost` symbols, and stops at the next block boundary when asked to. Any
// failure after the start has been found, like a lack of memory for its buffers at any time, is
// only giving up: the caller then decodes on by itself.
#pragma once

#include "Platform/Imaging/DeflateDecoder.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>

namespace tavlo {

class DeflateLaterPart {
public:
    static constexpr std::size_t noStart = static_cast<std::size_t>(-1);

    // The part of `stream` from the first block start at or after `searchFrom`, to be appended
    // to at most `capacity` bytes of output.
    DeflateLaterPart(std::span<const std::uint8_t> stream, std::size_t searchFrom, std::size_t capacity);
    ~DeflateLaterPart();

    // The helper thread's work: the search, then the decode to the end of the stream, or until
    // a stop is asked for (checked at each block boundary).
    void decode(std::stop_token stop);
    // Waits for the search: the bit where the decode started, or noStart.
    std::size_t start() const;

    // Once `decode` has returned: whether it decoded to the end of the stream's last block. If not,
    // it gave up, and says nothing about the data.
    bool complete() const { return complete_; }

    // Completes `output`, decoded up to exactly `start()` with the Adler-32 `outputChecksum`, with
    // a complete part: the whole output's checksum and the bits the stream took. None when the
    // two do not fill the output exactly or a marker stands for a byte before the output's start
    // (a distance too far back): data that a sequential decode refuses as well.
    struct Appended {
        std::uint32_t checksum;
        std::size_t bitsTaken;
    };
    std::optional<Appended> appendTo(DeflateOutput<std::uint8_t>& output, std::uint32_t outputChecksum) const;

private:
    bool searchAndDecode(const std::stop_token& stop);
    bool decodeFrom(std::size_t start, const std::stop_token& stop);

    std::span<const std::uint8_t> stream_;
    std::size_t searchFrom_;
    std::size_t capacity_;
    std::atomic<std::size_t> start_;
    // Written by `decode`, read once it has returned.
    bool complete_ = false;
    std::size_t endBit_ = 0;
    // The window of markers, then the symbols decoded while the last 32 kB held some.
    std::unique_ptr<std::uint16_t[]> marked_;
    std::size_t markedEnd_ = 0;
    // The last window of marked symbols as bytes, then the rest, and the checksum of the rest.
    std::unique_ptr<std::uint8_t[]> plain_;
    std::size_t plainEnd_ = 0;
    std::uint32_t plainChecksum_ = 1;
};

} // namespace tavlo
