// Inflating gives what libdeflate, the decoder it replaces, gives, byte for byte, and refuses what
// it refuses: whole streams of every block kind, streams decoded in two parts at once, damaged and
// cut streams, and the corners of the format libdeflate reads leniently.
#include "Platform/Imaging/Adler32.h"
#include "Platform/Imaging/DeflateDecoder.h"
#include "Platform/Imaging/ZlibInflation.h"

#include <libdeflate.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Data of the kinds pictures and other streams hold, `size` bytes, the same on every run.
Bytes sample(const std::string& kind, std::size_t size)
{
    std::mt19937 random(static_cast<std::uint32_t>(std::hash<std::string>{}(kind)));
    Bytes bytes(size);
    for (std::size_t index = 0; index < size; ++index) {
        if (kind == "noise") {
            bytes[index] = static_cast<std::uint8_t>(random());
        } else if (kind == "text") {
            static const char* const words[] = {"pasteboard ", "clip ", "pinned ", "the ", "of ", "a picture ", "copied\n"};
            const std::string word = words[random() % 7];
            for (std::size_t letter = 0; letter < word.size() && index < size; ++letter)
                bytes[index++] = static_cast<std::uint8_t>(word[letter]);
            --index;
        } else if (kind == "runs") {
            bytes[index] = static_cast<std::uint8_t>((index / 5000) % 3 * 80);
        } else {
            // Rows of three-byte pixels, smooth with a little noise: short copies a pixel or a row
            // back.
            const std::size_t column = index % 2400;
            const std::size_t row = index / 2400;
            bytes[index] = static_cast<std::uint8_t>((column / 3 + row * (column % 3 + 1)) / 4 + random() % 4);
        }
    }
    return bytes;
}

using Compressor = std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)>;
using Decompressor = std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)>;

// libdeflate's compression at `level`, as a zlib stream or as raw DEFLATE data.
Bytes compressed(const Bytes& bytes, int level, bool zlib = true)
{
    const Compressor compressor(libdeflate_alloc_compressor(level), libdeflate_free_compressor);
    Bytes stream(libdeflate_zlib_compress_bound(compressor.get(), bytes.size()));
    stream.resize(zlib ? libdeflate_zlib_compress(compressor.get(), bytes.data(), bytes.size(), stream.data(), stream.size())
                       : libdeflate_deflate_compress(compressor.get(), bytes.data(), bytes.size(), stream.data(), stream.size()));
    return stream;
}

// What libdeflate makes of a zlib stream that must fill `size` bytes, as the PNG decoder used it.
std::optional<Bytes> libdeflateInflation(const Bytes& stream, std::size_t size)
{
    const Decompressor decompressor(libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    Bytes output(size);
    std::size_t produced = 0;
    if (libdeflate_zlib_decompress(decompressor.get(), stream.data(), stream.size(), output.data(), size, &produced) != LIBDEFLATE_SUCCESS
        || produced != size)
        return std::nullopt;
    return output;
}

std::optional<Bytes> inflation(const Bytes& stream, std::size_t size, std::size_t splitFrom)
{
    Bytes output(size);
    if (!inflateZlib(stream, output, splitFrom))
        return std::nullopt;
    return output;
}

// Raw DEFLATE data decoded block by block into at most `capacity` bytes, and by libdeflate.
std::optional<Bytes> decoded(const Bytes& data, std::size_t capacity)
{
    Bytes output(capacity);
    DeflateDecoder decoder(data, 0);
    DeflateOutput<std::uint8_t> written{output.data(), output.data(), output.data() + output.size()};
    DeflateDecoder::Block block = DeflateDecoder::Block::ended;
    while (block == DeflateDecoder::Block::ended)
        block = decoder.decodeBlock(written);
    if (block != DeflateDecoder::Block::lastEnded)
        return std::nullopt;
    output.resize(static_cast<std::size_t>(written.next - output.data()));
    return output;
}

std::optional<Bytes> libdeflateDecoding(const Bytes& data, std::size_t capacity)
{
    const Decompressor decompressor(libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    Bytes output(capacity);
    std::size_t produced = 0;
    if (libdeflate_deflate_decompress(decompressor.get(), data.data(), data.size(), output.data(), capacity, &produced)
        != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    output.resize(produced);
    return output;
}

// The two parts are tried on any size here; a stream small enough has no block start in its
// second half and is decoded whole.
constexpr std::size_t alwaysSplit = 0;
constexpr std::size_t neverSplit = static_cast<std::size_t>(-1);

TEST(ZlibInflation, InflatesWhatWasCompressed)
{
    // Level 0 stores, 1 and 6 mix fixed and dynamic codes, 12 searches hardest; the large sizes
    // hold several blocks, so that the second part starts past the middle.
    for (const char* kind : {"noise", "text", "runs", "pixels"}) {
        for (int level : {0, 1, 6, 12}) {
            for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{3000}, std::size_t{900'000}}) {
                SCOPED_TRACE(std::string(kind) + " at level " + std::to_string(level) + ", " + std::to_string(size) + " bytes");
                const Bytes original = sample(kind, size);
                const Bytes stream = compressed(original, level);
                for (std::size_t splitFrom : {neverSplit, alwaysSplit}) {
                    EXPECT_EQ(inflation(stream, size, splitFrom), original) << (splitFrom == alwaysSplit ? "in two parts" : "whole");
                    // The output must be filled exactly (shown on the small streams).
                    if (size <= 3000) {
                        EXPECT_FALSE(inflation(stream, size + 1, splitFrom));
                        EXPECT_TRUE(size == 0 || !inflation(stream, size - 1, splitFrom));
                    }
                }
            }
        }
    }
}

// A stored block's bytes may hold what looks like a block with codes of its own, even a whole
// stream: the helper may start there, and its decode must then not be taken.
TEST(ZlibInflation, AStartInsideAStoredBlockIsNotTaken)
{
    const Bytes lookalike = compressed(sample("text", 3000), 6, false);
    // Zeros, which read as no block start, around the look-alike, well past the middle of the data.
    Bytes stored(40'000, 0);
    stored.insert(stored.end(), lookalike.begin(), lookalike.end());
    stored.resize(stored.size() + 5'000, 0);
    Bytes data{0, static_cast<std::uint8_t>(stored.size()), static_cast<std::uint8_t>(stored.size() >> 8),
               static_cast<std::uint8_t>(~stored.size()), static_cast<std::uint8_t>(~stored.size() >> 8)};
    data.insert(data.end(), stored.begin(), stored.end());
    const Bytes last{'e', 'n', 'd'};
    data.insert(data.end(), {1, 3, 0, 0xFC, 0xFF});
    data.insert(data.end(), last.begin(), last.end());
    Bytes original = stored;
    original.insert(original.end(), last.begin(), last.end());
    Bytes stream{0x78, 0x01};
    stream.insert(stream.end(), data.begin(), data.end());
    const std::uint32_t checksum = adler32(original.data(), original.size());
    for (int shift : {24, 16, 8, 0})
        stream.push_back(static_cast<std::uint8_t>(checksum >> shift));
    EXPECT_EQ(inflation(stream, original.size(), alwaysSplit), original);
}

// Every byte of small streams inverted and every length cut, and bytes of a large one inverted
// in both halves, decoded whole and in two parts: the verdict and the bytes are libdeflate's.
TEST(ZlibInflation, DamagedStreamsFareAsWithLibdeflate)
{
    struct Case {
        std::string name;
        Bytes original;
        int level;
        std::size_t positions;
    };
    const std::vector<Case> cases{
        {"dynamic codes", sample("text", 3000), 6, 0},
        {"fixed codes", sample("text", 40), 1, 0},
        {"stored", sample("noise", 300), 0, 0},
        {"several blocks", sample("pixels", 900'000), 6, 24},
    };
    std::mt19937 random(20261219);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Bytes stream = compressed(testCase.original, testCase.level);
        const std::size_t positions = testCase.positions == 0 ? stream.size() : testCase.positions;
        for (std::size_t step = 0; step < positions; ++step) {
            const std::size_t position = testCase.positions == 0 ? step : random() % stream.size();
            Bytes damaged = stream;
            damaged[position] ^= static_cast<std::uint8_t>(testCase.positions == 0 ? 0xFF : 1u << (random() % 8));
            const Bytes cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(position));
            for (const Bytes& bytes : {damaged, cut}) {
                const std::optional<Bytes> expected = libdeflateInflation(bytes, testCase.original.size());
                EXPECT_EQ(inflation(bytes, testCase.original.size(), neverSplit), expected) << "byte " << position;
                EXPECT_EQ(inflation(bytes, testCase.original.size(), alwaysSplit), expected) << "byte " << position << ", in two parts";
            }
        }
    }
}

// Writes DEFLATE's bits: fields from their low bit, Huffman code words from their first bit.
class BitWriter {
public:
    void field(std::uint32_t value, unsigned count)
    {
        for (unsigned bit = 0; bit < count; ++bit)
            put((value >> bit) & 1);
    }
    void codeWord(std::uint32_t word, unsigned length)
    {
        for (unsigned bit = length; bit-- > 0;)
            put((word >> bit) & 1);
    }
    // A symbol of the fixed literal/length code, or of the fixed distance code.
    void fixedSymbol(unsigned symbol)
    {
        if (symbol < 144)
            codeWord(0x30 + symbol, 8);
        else if (symbol < 256)
            codeWord(0x190 + symbol - 144, 9);
        else if (symbol < 280)
            codeWord(symbol - 256, 7);
        else
            codeWord(0xC0 + symbol - 280, 8);
    }
    void fixedDistance(unsigned symbol) { codeWord(symbol, 5); }
    const Bytes& bytes() const { return bytes_; }

private:
    void put(unsigned bit)
    {
        if (used_ % 8 == 0)
            bytes_.push_back(0);
        bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (bit << (used_ % 8)));
        ++used_;
    }
    Bytes bytes_;
    unsigned used_ = 0;
};

// A last block with the fixed codes: "AB", a copy, then more of the same kind of copy.
Bytes fixedBlockCopying(unsigned lengthSymbol, unsigned distanceSymbol, unsigned distanceExtra)
{
    BitWriter writer;
    writer.field(1, 1);
    writer.field(1, 2);
    writer.fixedSymbol('A');
    for (int run = 0; run < 200; ++run) { // 51,600 bytes of 'A', for the far distances
        writer.fixedSymbol(285);
        writer.fixedDistance(0);
    }
    writer.fixedSymbol('B');
    writer.fixedSymbol(lengthSymbol);
    writer.fixedDistance(distanceSymbol);
    writer.field(0, distanceExtra);
    writer.fixedSymbol('C');
    writer.fixedSymbol(256);
    return writer.bytes();
}

// The canonical code words of a code of these lengths, as (word, length) per symbol.
std::vector<std::pair<std::uint32_t, unsigned>> codeWords(const std::vector<std::uint8_t>& lengths)
{
    std::vector<unsigned> counts(16, 0);
    for (std::uint8_t length : lengths)
        ++counts[length];
    counts[0] = 0;
    std::vector<std::uint32_t> next(16, 0);
    for (unsigned length = 1; length < 16; ++length)
        next[length] = (next[length - 1] + counts[length - 1]) << 1;
    std::vector<std::pair<std::uint32_t, unsigned>> words;
    for (std::uint8_t length : lengths)
        words.emplace_back(length == 0 ? 0 : next[length]++, length);
    return words;
}

// A last block with codes of its own: 4-bit code lengths for every length value, the given
// lengths of the literal/length and distance codes, then "AB" and a copy of three bytes whose
// distance is written as `distanceWord`, `distanceWordLength` bits long.
Bytes dynamicBlock(const std::vector<std::uint8_t>& literalLengths, const std::vector<std::uint8_t>& distances, std::uint32_t distanceWord,
                   unsigned distanceWordLength)
{
    BitWriter writer;
    writer.field(1, 1);
    writer.field(2, 2);
    writer.field(static_cast<std::uint32_t>(literalLengths.size() - 257), 5);
    writer.field(static_cast<std::uint32_t>(distances.size() - 1), 5);
    writer.field(19 - 4, 4);
    for (unsigned symbol : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15})
        writer.field(symbol < 16 ? 4 : 0, 3); // so code length n is written as the 4 bits of n
    for (const std::vector<std::uint8_t>* lengths : {&literalLengths, &distances})
        for (std::uint8_t length : *lengths)
            writer.codeWord(length, 4);
    const auto words = codeWords(literalLengths);
    for (unsigned symbol : {unsigned{'A'}, unsigned{'B'}, 257u})
        writer.codeWord(words[symbol].first, words[symbol].second);
    writer.codeWord(distanceWord, distanceWordLength);
    writer.codeWord(words[256].first, words[256].second);
    return writer.bytes();
}

// Literal/length code lengths for `symbols` symbols making a complete code: the literals take
// half the code space with 9 bits each, the others share the other half at 5 and 6 bits.
std::vector<std::uint8_t> literalLengthsWith(std::size_t symbols)
{
    std::vector<std::uint8_t> lengths(256, 9);
    const std::size_t others = symbols - 256;
    for (std::size_t index = 0; index < others; ++index)
        lengths.push_back(index < 32 - others ? 5 : 6);
    return lengths;
}

TEST(ZlibInflation, ReadsTheCornersOfTheFormatAsLibdeflate)
{
    struct Case {
        std::string name;
        Bytes data;
        bool accepted; // by libdeflate, which the case checks first
    };
    const std::vector<Case> cases{
        {"length symbol 286", fixedBlockCopying(286, 0, 0), true},
        {"length symbol 287", fixedBlockCopying(287, 0, 0), true},
        {"distance symbol 29, the farthest", fixedBlockCopying(257, 29, 13), true},
        {"distance symbol 30", fixedBlockCopying(257, 30, 13), true},
        {"distance symbol 31", fixedBlockCopying(257, 31, 13), true},
        {"288 literal/length code lengths", dynamicBlock(literalLengthsWith(288), {1, 1}, 0, 1), true},
        {"32 distance code lengths", dynamicBlock(literalLengthsWith(286), std::vector<std::uint8_t>(32, 5), 1, 5), true},
        {"a distance code of one 1-bit code word, read as 0", dynamicBlock(literalLengthsWith(286), {0, 1}, 0, 1), true},
        {"a distance code of one 1-bit code word, read as 1", dynamicBlock(literalLengthsWith(286), {0, 1}, 1, 1), true},
        {"an empty distance code, used", dynamicBlock(literalLengthsWith(286), {0}, 1, 1), true},
        {"a distance code that overfills its space", dynamicBlock(literalLengthsWith(286), {1, 1, 1}, 0, 1), false},
        {"a distance code with room left", dynamicBlock(literalLengthsWith(286), {1, 2}, 0, 1), false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::optional<Bytes> expected = libdeflateDecoding(testCase.data, 100'000);
        ASSERT_EQ(expected.has_value(), testCase.accepted);
        EXPECT_EQ(decoded(testCase.data, 100'000), expected);
    }
}

// Every byte of streams of each block kind inverted, for the decoder alone: what libdeflate reads
// from damaged raw data, it reads too.
TEST(ZlibInflation, DamagedBlocksDecodeAsWithLibdeflate)
{
    const Bytes original = sample("pixels", 4000);
    for (const Bytes& stream : {compressed(original, 6, false), fixedBlockCopying(258, 3, 0)}) {
        for (std::size_t position = 0; position < stream.size(); ++position) {
            for (std::uint8_t flip : {std::uint8_t{0xFF}, std::uint8_t{0x10}}) {
                Bytes damaged = stream;
                damaged[position] ^= flip;
                EXPECT_EQ(decoded(damaged, original.size()), libdeflateDecoding(damaged, original.size())) << "byte " << position;
            }
        }
    }
}

// The search for a later part's start must not miss a true one: it tests positive at every
// dynamic block of a stream of several.
TEST(ZlibInflation, EveryDynamicBlockMayStartTheLaterPart)
{
    const Bytes stream = compressed(sample("pixels", 900'000), 6);
    const std::span<const std::uint8_t> data(stream.data() + 2, stream.size() - 6);
    Bytes output(900'000);
    DeflateDecoder decoder(data, 0);
    DeflateOutput<std::uint8_t> written{output.data(), output.data(), output.data() + output.size()};
    std::size_t dynamicBlocks = 0;
    for (DeflateDecoder::Block block = DeflateDecoder::Block::ended; block == DeflateDecoder::Block::ended;) {
        const std::size_t start = decoder.bitPosition();
        const bool dynamic =
            ((data[(start + 1) / 8] >> ((start + 1) % 8)) & 1) == 0 && ((data[(start + 2) / 8] >> ((start + 2) % 8)) & 1) == 1;
        std::size_t headersRead = 0;
        if (dynamic) {
            ++dynamicBlocks;
            EXPECT_TRUE(mayStartDynamicBlock(data, start, headersRead)) << "block at bit " << start;
        }
        block = decoder.decodeBlock(written);
        ASSERT_NE(block, DeflateDecoder::Block::bad);
    }
    EXPECT_GE(dynamicBlocks, 2u);
}

TEST(ZlibInflation, ChecksumsOfPiecesMakeTheChecksumOfTheWhole)
{
    const Bytes bytes = sample("noise", 200'000);
    for (std::size_t split :
         {std::size_t{0}, std::size_t{1}, std::size_t{65'520}, std::size_t{65'521}, std::size_t{140'000}, bytes.size()}) {
        SCOPED_TRACE(split);
        const std::uint32_t first = adler32(bytes.data(), split);
        const std::uint32_t second = adler32(bytes.data() + split, bytes.size() - split);
        EXPECT_EQ(adler32OfBoth(first, second, bytes.size() - split), adler32(bytes.data(), bytes.size()));
    }
}

} // namespace
} // namespace tavlo
