#include "Platform/Imaging/DeflateLaterPart.h"

#include "Platform/Imaging/Adler32.h"
#include "Platform/Imaging/LargeBuffers.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

namespace tavlo {
namespace {

constexpr std::size_t windowSize = 32768;
// A marker is 256 plus the place in the window of the byte it stands for.
constexpr std::uint16_t firstMarker = 256;
// Encoders end a block every few tens of kilobytes of compressed data; a stream without a block
// start this far past the search's first bit is decoded whole by the caller.
constexpr std::size_t searchedBytes = 256 * 1024;
// Headers whose code lengths were read, and first blocks tried, before the search gives up.
constexpr std::size_t headersRead = 32768;
constexpr std::size_t blocksTried = 8;
// Symbols decoded with markers before the decode gives up waiting for a window free of them, as
// in a picture of one colour, where every byte copies the first few.
constexpr std::size_t markedSymbolsAtMost = std::size_t{4} << 20;
// While the search runs.
constexpr std::size_t searching = DeflateLaterPart::noStart - 1;

// Whether the last window of symbols decoded holds no marker, looking at each symbol once however
// small the blocks: `scanned` is where the symbols not yet looked at begin, `afterMarker` follows
// the last marker seen.
struct MarkerWatch {
    const std::uint16_t* scanned;
    const std::uint16_t* afterMarker;

    bool windowKnownAt(const std::uint16_t* end)
    {
        for (const std::uint16_t* symbol = end; symbol > scanned; --symbol) {
            if (symbol[-1] >= firstMarker) {
                afterMarker = symbol;
                break;
            }
        }
        scanned = end;
        return static_cast<std::size_t>(end - afterMarker) >= windowSize;
    }
};

} // namespace

DeflateLaterPart::DeflateLaterPart(std::span<const std::uint8_t> stream, std::size_t searchFrom, std::size_t capacity)
    : stream_(stream), searchFrom_(searchFrom), capacity_(capacity), start_(searching)
{
}

DeflateLaterPart::~DeflateLaterPart() = default;

void DeflateLaterPart::decode(std::stop_token stop)
{
    try {
        if (searchAndDecode(stop))
            return;
    } catch (const std::bad_alloc&) {
        // Without memory for its buffers the helper gives up, whether or not it had started.
        complete_ = false;
        if (start_.load(std::memory_order_relaxed) != searching)
            return;
    }
    start_.store(noStart, std::memory_order_release);
    start_.notify_all();
}

// True once a start has been published.
bool DeflateLaterPart::searchAndDecode(const std::stop_token& stop)
{
    const std::size_t searchTo = std::min(stream_.size(), searchFrom_ / 8 + searchedBytes) * 8;
    std::size_t headers = 0;
    std::size_t blocks = 0;
    for (std::size_t bit = searchFrom_; bit < searchTo && headers < headersRead && blocks < blocksTried; ++bit) {
        if (stop.stop_requested())
            return false;
        if (!mayStartDynamicBlock(stream_, bit, headers))
            continue;
        ++blocks;
        if (decodeFrom(bit, stop))
            return true;
    }
    return false;
}

// Decodes from `start` on; false when its first block does not decode, so that the search goes
// on.
bool DeflateLaterPart::decodeFrom(std::size_t start, const std::stop_token& stop)
{
    if (!marked_)
        marked_ = std::make_unique_for_overwrite<std::uint16_t[]>(windowSize + markedSymbolsAtMost);
    for (std::size_t place = 0; place < windowSize; ++place)
        marked_[place] = static_cast<std::uint16_t>(firstMarker + place);
    DeflateDecoder decoder(stream_, start);
    DeflateOutput<std::uint16_t> marked{marked_.get(), marked_.get() + windowSize, marked_.get() + windowSize + markedSymbolsAtMost};
    DeflateDecoder::Block block = decoder.decodeBlock(marked);
    if (block == DeflateDecoder::Block::bad)
        return false;
    start_.store(start, std::memory_order_release);
    start_.notify_all();
    MarkerWatch watch{marked.history + windowSize, marked.history + windowSize};
    bool windowKnown = watch.windowKnownAt(marked.next);
    while (block == DeflateDecoder::Block::ended && !windowKnown && !stop.stop_requested()) {
        block = decoder.decodeBlock(marked);
        windowKnown = watch.windowKnownAt(marked.next);
    }
    markedEnd_ = static_cast<std::size_t>(marked.next - marked_.get());
    if (block == DeflateDecoder::Block::ended && windowKnown) {
        plain_ = std::make_unique_for_overwrite<std::uint8_t[]>(windowSize + capacity_);
        adviseLargePages(plain_.get(), windowSize + capacity_);
        std::copy(marked.next - windowSize, marked.next, plain_.get()); // no markers: every symbol is a byte
        DeflateOutput<std::uint8_t> plain{plain_.get(), plain_.get() + windowSize, plain_.get() + windowSize + capacity_};
        while (block == DeflateDecoder::Block::ended && !stop.stop_requested())
            block = decoder.decodeBlock(plain);
        plainEnd_ = static_cast<std::size_t>(plain.next - plain_.get());
    }
    complete_ = block == DeflateDecoder::Block::lastEnded;
    endBit_ = decoder.bitPosition();
    if (complete_ && plain_)
        plainChecksum_ = adler32(plain_.get() + windowSize, plainEnd_ - windowSize);
    return true;
}

std::size_t DeflateLaterPart::start() const
{
    start_.wait(searching, std::memory_order_acquire);
    return start_.load(std::memory_order_acquire);
}

std::optional<DeflateLaterPart::Appended> DeflateLaterPart::appendTo(DeflateOutput<std::uint8_t>& output,
                                                                     std::uint32_t outputChecksum) const
{
    assert(complete_);
    const std::size_t before = static_cast<std::size_t>(output.next - output.history);
    const std::size_t markedLength = markedEnd_ - windowSize;
    const std::size_t plainLength = plain_ ? plainEnd_ - windowSize : 0;
    const std::size_t room = static_cast<std::size_t>(output.end - output.next);
    if (markedLength > room || plainLength != room - markedLength)
        return std::nullopt;
    std::uint8_t* const to = output.next;
    for (std::size_t index = 0; index < markedLength; ++index) {
        const std::uint16_t symbol = marked_[windowSize + index];
        if (symbol < firstMarker) {
            to[index] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        const std::size_t back = windowSize - (symbol - firstMarker);
        if (back > before)
            return std::nullopt;
        to[index] = to[-static_cast<std::ptrdiff_t>(back)];
    }
    if (plainLength > 0)
        std::memcpy(to + markedLength, plain_.get() + windowSize, plainLength);
    output.next = output.end;
    const std::uint32_t throughMarked = adler32OfBoth(outputChecksum, adler32(to, markedLength), markedLength);
    return Appended{adler32OfBoth(throughMarked, plainChecksum_, plainLength), endBit_};
}

} // namespace tavlo
