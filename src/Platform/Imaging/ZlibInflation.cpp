#include "Platform/Imaging/ZlibInflation.h"

#include "Platform/Imaging/Adler32.h"
#include "Platform/Imaging/DeflateDecoder.h"
#include "Platform/Imaging/DeflateLaterPart.h"

#include <cassert>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>

namespace tavlo {
namespace {

constexpr std::size_t headerSize = 2;
constexpr std::size_t checksumSize = 4;

bool hasZlibHeader(std::span<const std::uint8_t> stream)
{
    const unsigned header = (unsigned{stream[0]} << 8) | stream[1];
    const bool deflate = ((header >> 8) & 0xF) == 8;
    const bool window32k = (header >> 12) <= 7;
    const bool presetDictionary = (header & 0x20) != 0;
    return header % 31 == 0 && deflate && window32k && !presetDictionary;
}

// What a decode found: the Adler-32 of its output and the bits the DEFLATE data took.
struct Decoded {
    std::uint32_t checksum;
    std::size_t bitsTaken;
};

// Whether the Adler-32 right after the DEFLATE data is the output's.
bool checksumMatches(std::span<const std::uint8_t> stream, const Decoded& decoded)
{
    const std::size_t at = headerSize + (decoded.bitsTaken + 7) / 8;
    assert(at + checksumSize <= stream.size());
    const std::uint32_t stored =
        (std::uint32_t{stream[at]} << 24) | (std::uint32_t{stream[at + 1]} << 16) | (std::uint32_t{stream[at + 2]} << 8) | stream[at + 3];
    return decoded.checksum == stored;
}

std::uint32_t checksumSoFar(const DeflateOutput<std::uint8_t>& output)
{
    return adler32(output.history, static_cast<std::size_t>(output.next - output.history));
}

// Decodes the blocks from the decoder's position to the end of the last one; none for bad data.
std::optional<Decoded> decodeOn(DeflateDecoder& decoder, DeflateOutput<std::uint8_t>& output)
{
    DeflateDecoder::Block block = DeflateDecoder::Block::ended;
    while (block == DeflateDecoder::Block::ended)
        block = decoder.decodeBlock(output);
    if (block != DeflateDecoder::Block::lastEnded)
        return std::nullopt;
    return Decoded{checksumSoFar(output), decoder.bitPosition()};
}

std::optional<Decoded> decodeAlone(std::span<const std::uint8_t> data, DeflateOutput<std::uint8_t>& output)
{
    DeflateDecoder decoder(data, 0);
    return decodeOn(decoder, output);
}

// Decodes up to the block boundary at the later part's start, if there is one, and takes the
// later part's decode from there on. This thread waits for the helper's search only once it
// reaches the bit the search began at, which the search has long passed unless the stream is
// small or made to defeat it; so which way a stream is decoded depends on its bytes alone.
std::optional<Decoded> decodeInTwoParts(std::span<const std::uint8_t> data, DeflateOutput<std::uint8_t>& output)
{
    // A little past the middle: the helper has the search, the markers and the copy besides.
    const std::size_t searchFrom = data.size() * 8 / 100 * 53;
    DeflateLaterPart later(data, searchFrom, static_cast<std::size_t>(output.end - output.next));
    // Leaving asks the helper to stop, and waits for it.
    std::optional<std::jthread> helper;
    try {
        helper.emplace([&later](std::stop_token stop) { later.decode(stop); });
    } catch (const std::system_error&) {
        return decodeAlone(data, output);
    }
    DeflateDecoder decoder(data, 0);
    std::optional<std::size_t> start;
    DeflateDecoder::Block block = DeflateDecoder::Block::ended;
    while (block == DeflateDecoder::Block::ended) {
        const std::size_t position = decoder.bitPosition();
        if (!start && position >= searchFrom)
            start = later.start();
        if (start && *start != DeflateLaterPart::noStart && position >= *start) {
            if (position == *start)
                break;
            // No block boundary there: the helper's start was a false one.
            helper->request_stop();
            start = DeflateLaterPart::noStart;
        }
        block = decoder.decodeBlock(output);
    }
    if (block != DeflateDecoder::Block::ended) {
        if (block == DeflateDecoder::Block::bad)
            return std::nullopt;
        return Decoded{checksumSoFar(output), decoder.bitPosition()};
    }
    // At the later part's start; this part's checksum is summed while the helper works on.
    const std::uint32_t checksum = checksumSoFar(output);
    helper->join();
    if (!later.complete())
        return decodeOn(decoder, output);
    const std::optional<DeflateLaterPart::Appended> appended = later.appendTo(output, checksum);
    if (!appended)
        return std::nullopt;
    return Decoded{appended->checksum, appended->bitsTaken};
}

} // namespace

bool inflateZlib(std::span<const std::uint8_t> stream, std::span<std::uint8_t> output, std::size_t splitFrom)
{
    if (stream.size() < headerSize + checksumSize || !hasZlibHeader(stream))
        return false;
    const std::span<const std::uint8_t> data = stream.subspan(headerSize, stream.size() - headerSize - checksumSize);
    DeflateOutput<std::uint8_t> written{output.data(), output.data(), output.data() + output.size()};
    const std::optional<Decoded> decoded = output.size() >= splitFrom ? decodeInTwoParts(data, written) : decodeAlone(data, written);
    return decoded && written.next == written.end && checksumMatches(stream, *decoded);
}

} // namespace tavlo
