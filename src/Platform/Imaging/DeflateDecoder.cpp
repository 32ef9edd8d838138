#include "Platform/Imaging/DeflateDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>

namespace tavlo {
namespace {

// RFC 1951's length and distance symbols, with libdeflate's meaning for the unused ones: 286 and
// 287 as 285, distances 30 and 31 as 29.
constexpr std::array<std::uint16_t, 31> lengthBases{3,  4,  5,  6,  7,  8,  9,  10,  11,  13,  15,  17,  19,  23,  27, 31,
                                                    35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258, 258, 258};
constexpr std::array<std::uint8_t, 31> lengthExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                                       3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0, 0, 0};
constexpr std::array<std::uint16_t, 32> distanceBases{1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
                                                      49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
                                                      2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 24577, 24577};
constexpr std::array<std::uint8_t, 32> distanceExtraBits{0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                                         7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 13, 13};

constexpr unsigned maxCodeLength = 15;
constexpr unsigned literalTableBits = 12;
constexpr unsigned distanceTableBits = 10;
constexpr unsigned precodeTableBits = 7;
constexpr std::size_t literalLengthSymbols = 288;
constexpr std::size_t distanceSymbols = 32;
constexpr std::array<std::uint8_t, 19> precodeOrder{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// An entry of a main decode table, indexed by the next bits of the stream:
//   bits 0-4    the bits the entry takes: its code word, with a length's or distance's extra bits
//   bits 5-8    the code word's own length, which the extra bits follow
//   bits 9-10   what it decodes to (EntryKind)
//   bit 11      a literal entry holding two literals, both code words within the table's bits
//   bits 16-31  the literal (16-23, a second one in 24-31), or the base length or distance
// A code word longer than the table's bits is decoded bit by bit from the code's canonical form.
enum EntryKind : std::uint32_t { literalEntry = 0, valueEntry = 1 << 9, endOfBlockEntry = 2 << 9, longCodeEntry = 3 << 9 };
constexpr std::uint32_t kindMask = 3 << 9;
constexpr std::uint32_t pairFlag = 1 << 11;

constexpr std::uint32_t takenBits(std::uint32_t entry)
{
    return entry & 0x1F;
}

constexpr std::uint32_t codeWordBits(std::uint32_t entry)
{
    return (entry >> 5) & 0xF;
}

std::uint32_t valueEntryOf(unsigned base, unsigned extraBits, unsigned codeLength)
{
    return (codeLength + extraBits) | (codeLength << 5) | valueEntry | (base << 16);
}

std::uint32_t literalLengthEntry(unsigned symbol, unsigned codeLength)
{
    if (symbol < 256)
        return codeLength | (codeLength << 5) | literalEntry | (symbol << 16);
    if (symbol == 256)
        return codeLength | (codeLength << 5) | endOfBlockEntry;
    return valueEntryOf(lengthBases[symbol - 257], lengthExtraBits[symbol - 257], codeLength);
}

std::uint32_t distanceEntry(unsigned symbol, unsigned codeLength)
{
    return valueEntryOf(distanceBases[symbol], distanceExtraBits[symbol], codeLength);
}

std::uint32_t precodeEntry(unsigned symbol, unsigned codeLength)
{
    return codeLength | (symbol << 16);
}

// A prefix code in canonical form: how many code words each length has, and the symbols in the
// order of their code words.
struct CanonicalCode {
    std::array<std::uint16_t, maxCodeLength + 1> lengthCounts;
    std::array<std::uint16_t, literalLengthSymbols> symbols;
};

// Reverses the low `length` bits: DEFLATE sends a code word's first bit first, into the low bit.
unsigned reversed(unsigned codeWord, unsigned length)
{
    unsigned result = 0;
    for (unsigned bit = 0; bit < length; ++bit, codeWord >>= 1)
        result = (result << 1) | (codeWord & 1);
    return result;
}

// Fills `table` and `code` for the code of these lengths: the table's first 2^bits entries, bits
// being the longest code word's length (at least 1, at most the table's), so that a short code
// costs a short table. The bits, or 0 when the lengths overfill the code space, or leave room in
// it and are neither empty nor one code word of one bit (the two incomplete codes libdeflate
// takes, whose every entry is then that one symbol).
//
// With `literalPairs`, two literals go into one entry where both code words fit the table's bits;
// such an entry keeps the first code word's length too, for decoding just the first literal near
// the end of the output.
template <bool literalPairs, std::size_t tableSize, typename EntryOf>
unsigned buildCode(std::array<std::uint32_t, tableSize>& table, CanonicalCode& code, const std::uint8_t* lengths, std::size_t symbolCount,
                   EntryOf entryOf)
{
    constexpr unsigned tableBits = std::countr_zero(tableSize);
    code.lengthCounts.fill(0);
    for (std::size_t symbol = 0; symbol < symbolCount; ++symbol)
        ++code.lengthCounts[lengths[symbol]];
    code.lengthCounts[0] = 0;
    int room = 1;
    int used = 0;
    unsigned longest = 0;
    for (unsigned length = 1; length <= maxCodeLength; ++length) {
        room = (room << 1) - code.lengthCounts[length];
        if (room < 0)
            return 0;
        used += code.lengthCounts[length];
        longest = code.lengthCounts[length] != 0 ? length : longest;
    }
    std::array<std::uint16_t, maxCodeLength + 2> firstOfLength{};
    for (unsigned length = 1; length <= maxCodeLength; ++length)
        firstOfLength[length + 1] = static_cast<std::uint16_t>(firstOfLength[length] + code.lengthCounts[length]);
    for (std::size_t symbol = 0; symbol < symbolCount; ++symbol) {
        if (lengths[symbol] != 0)
            code.symbols[firstOfLength[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
    }
    const unsigned bits = std::clamp(longest, 1u, tableBits);
    const unsigned size = 1u << bits;
    if (room > 0) {
        if (used != 0 && !(used == 1 && code.lengthCounts[1] == 1))
            return 0;
        std::fill_n(table.begin(), size, entryOf(used == 0 ? 0 : code.symbols[0], 1));
        return bits;
    }
    // The table grows with the code word length: before the code words of a length take one slot
    // each, the entries so far are copied once over, so that the shorter code words fill every
    // slot their bits begin. A pair of literals whose code words make up this length takes the
    // slot of both code words, where the first one's entry was.
    struct Literal {
        std::uint16_t slot;
        std::uint8_t value;
    };
    std::array<Literal, 256> literals;
    std::array<std::uint16_t, maxCodeLength + 2> literalsFrom{}; // by code word length
    std::uint16_t literalCount = 0;
    unsigned codeWord = 0;
    std::size_t index = 0;
    for (unsigned length = 1; length <= maxCodeLength; ++length, codeWord <<= 1) {
        if (length > 1 && length <= bits)
            std::copy_n(table.begin(), 1u << (length - 1), table.begin() + (1u << (length - 1)));
        literalsFrom[length] = literalCount;
        for (unsigned count = 0; count < code.lengthCounts[length]; ++count, ++index, ++codeWord) {
            const unsigned slot = reversed(codeWord, length);
            const unsigned symbol = code.symbols[index];
            table[slot & (size - 1)] = length <= bits ? entryOf(symbol, length) : longCodeEntry;
            if (literalPairs && symbol < 256 && length < bits)
                literals[literalCount++] = {static_cast<std::uint16_t>(slot), static_cast<std::uint8_t>(symbol)};
        }
        if (!literalPairs || length > bits)
            continue;
        for (unsigned first = 1; first < length; ++first) {
            const unsigned second = length - first;
            for (unsigned one = literalsFrom[first]; one < literalsFrom[first + 1]; ++one) {
                for (unsigned other = literalsFrom[second]; other < literalsFrom[second + 1]; ++other) {
                    table[literals[one].slot | (literals[other].slot << first)] = length | (first << 5) | literalEntry | pairFlag
                        | (std::uint32_t{literals[one].value} << 16) | (std::uint32_t{literals[other].value} << 24);
                }
            }
        }
    }
    return bits;
}

struct Tables {
    std::array<std::uint32_t, 1u << literalTableBits> literalLengths;
    std::array<std::uint32_t, 1u << distanceTableBits> distances;
    // The bits each table is indexed by for the present block.
    unsigned literalBits = 0;
    unsigned distanceBits = 0;
    CanonicalCode literalLengthCode;
    CanonicalCode distanceCode;
    // Whether the tables hold the fixed codes, which a run of fixed blocks then builds once.
    bool fixed = false;
};

bool buildTables(Tables& tables, const std::uint8_t* lengths, std::size_t literalLengthCount, std::size_t distanceCount)
{
    tables.fixed = false;
    tables.literalBits = buildCode<true>(tables.literalLengths, tables.literalLengthCode, lengths, literalLengthCount, literalLengthEntry);
    tables.distanceBits =
        buildCode<false>(tables.distances, tables.distanceCode, lengths + literalLengthCount, distanceCount, distanceEntry);
    return tables.literalBits != 0 && tables.distanceBits != 0;
}

bool buildFixedTables(Tables& tables)
{
    if (tables.fixed)
        return true;
    std::array<std::uint8_t, literalLengthSymbols + distanceSymbols> lengths{};
    std::fill(lengths.begin(), lengths.begin() + 144, 8);
    std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
    std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
    std::fill(lengths.begin() + 280, lengths.begin() + literalLengthSymbols, 8);
    std::fill(lengths.begin() + literalLengthSymbols, lengths.end(), 5);
    const bool built = buildTables(tables, lengths.data(), literalLengthSymbols, distanceSymbols);
    tables.fixed = built;
    return built;
}

std::uint64_t loadLittleEndian64(const std::uint8_t* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word; // x86 and little-endian ARM: the stream's byte order
}

// The stream's bits, taken from the low end of a 64-bit buffer. Past the end of the stream the
// buffer fills with zeros, counted in `pastEnd` bytes: a decode that takes one of those bits is
// bad.
struct BitReader {
    std::span<const std::uint8_t> stream;
    std::size_t nextByte = 0;
    std::uint64_t bits = 0;
    unsigned count = 0;
    std::size_t pastEnd = 0;

    BitReader(std::span<const std::uint8_t> bytes, std::size_t firstBit) : stream(bytes), nextByte(std::min(firstBit / 8, bytes.size()))
    {
        refill();
        take(static_cast<unsigned>(firstBit % 8));
    }

    // At least 56 bits in the buffer afterwards.
    void refill()
    {
        if (stream.size() - nextByte >= 8) {
            bits |= loadLittleEndian64(stream.data() + nextByte) << count;
            nextByte += (63 - count) >> 3;
            count |= 56;
            return;
        }
        for (; count <= 56; count += 8) {
            const std::uint64_t byte = nextByte < stream.size() ? stream[nextByte++] : (++pastEnd, 0);
            bits |= byte << count;
        }
    }

    std::uint32_t take(unsigned bitCount)
    {
        assert(bitCount <= count && bitCount < 32);
        const auto value = static_cast<std::uint32_t>(bits & ((std::uint64_t{1} << bitCount) - 1));
        bits >>= bitCount;
        count -= bitCount;
        return value;
    }

    bool tookPastEnd() const { return pastEnd * 8 > count; }
    std::size_t position() const { return (nextByte + pastEnd) * 8 - count; }
};

// The symbol of a code word longer than the main table, read a bit at a time (at most 15, which
// the buffer holds): the first code word of each length is the last one of the shorter length,
// plus one, doubled.
unsigned decodeLongCode(std::uint64_t& bits, unsigned& count, const CanonicalCode& code)
{
    unsigned codeWord = 0, first = 0, index = 0;
    for (unsigned length = 1; length <= maxCodeLength; ++length) {
        codeWord |= static_cast<unsigned>(bits & 1);
        bits >>= 1;
        --count;
        const unsigned lengthCount = code.lengthCounts[length];
        if (codeWord - first < lengthCount)
            return code.symbols[index + codeWord - first];
        index += lengthCount;
        first = (first + lengthCount) << 1;
        codeWord <<= 1;
    }
    assert(false && "a long code word belongs to a complete code");
    return 0;
}

// Reads a dynamic block's code lengths (after its BFINAL and BTYPE): `lengths` gets the literal
// and length codes' lengths, then the distance codes'. False for a header libdeflate refuses.
// `lengthsRead`, where given, counts the headers whose code lengths were decoded (the dear part).
bool readCodeLengths(BitReader& reader, std::array<std::uint8_t, literalLengthSymbols + distanceSymbols + 138>& lengths,
                     std::size_t& literalLengthCount, std::size_t& distanceCount, std::size_t* lengthsRead = nullptr)
{
    reader.refill();
    literalLengthCount = 257 + reader.take(5);
    distanceCount = 1 + reader.take(5);
    const unsigned precodeCount = 4 + reader.take(4);
    std::array<std::uint8_t, precodeOrder.size()> precodeLengths{};
    for (unsigned index = 0; index < precodeCount; ++index) {
        reader.refill();
        precodeLengths[precodeOrder[index]] = static_cast<std::uint8_t>(reader.take(3));
    }
    std::array<std::uint32_t, 1u << precodeTableBits> precode;
    CanonicalCode precodeCode;
    const unsigned precodeBits = buildCode<false>(precode, precodeCode, precodeLengths.data(), precodeLengths.size(), precodeEntry);
    if (precodeBits == 0)
        return false;
    if (lengthsRead)
        ++*lengthsRead;
    const std::size_t total = literalLengthCount + distanceCount;
    std::size_t index = 0;
    while (index < total) {
        reader.refill();
        const std::uint32_t entry = precode[reader.bits & ((1u << precodeBits) - 1)];
        reader.take(takenBits(entry));
        const unsigned symbol = entry >> 16;
        if (symbol < 16) {
            lengths[index++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        // Repeats may overrun the lengths by up to 137, which the array has room for.
        if (symbol == 16) {
            if (index == 0)
                return false;
            const unsigned repeat = 3 + reader.take(2);
            std::fill_n(lengths.begin() + static_cast<std::ptrdiff_t>(index), repeat, lengths[index - 1]);
            index += repeat;
        } else {
            const unsigned repeat = symbol == 17 ? 3 + reader.take(3) : 11 + reader.take(7);
            std::fill_n(lengths.begin() + static_cast<std::ptrdiff_t>(index), repeat, std::uint8_t{0});
            index += repeat;
        }
    }
    return index == total;
}

// The largest match is 258 and its copy may run a word past it.
constexpr std::size_t roomForFastSteps = 258 + 16;

// Decodes the rest of a Huffman-coded block. The reader's state is copied into locals: a symbol
// written through a byte pointer could alias it, which would keep it in memory otherwise.
template <typename Symbol> DeflateDecoder::Block decodeHuffmanBlock(BitReader& reader, const Tables& tables, DeflateOutput<Symbol>& output)
{
    const std::uint8_t* const stream = reader.stream.data();
    const std::size_t streamSize = reader.stream.size();
    std::size_t nextByte = reader.nextByte;
    std::uint64_t bits = reader.bits;
    unsigned count = reader.count;
    std::size_t pastEnd = reader.pastEnd;
    Symbol* out = output.next;
    Symbol* const history = output.history;
    Symbol* const end = output.end;
    const std::uint32_t* const literalLengths = tables.literalLengths.data();
    const std::uint32_t* const distances = tables.distances.data();
    const std::uint32_t literalMask = (1u << tables.literalBits) - 1;
    const std::uint32_t distanceMask = (1u << tables.distanceBits) - 1;

    // False once a bit from past the end has been taken.
    auto refill = [&] {
        if (streamSize - nextByte >= 8) [[likely]] {
            bits |= loadLittleEndian64(stream + nextByte) << count;
            nextByte += (63 - count) >> 3;
            count |= 56;
            return true;
        }
        if (pastEnd * 8 > count)
            return false;
        for (; count <= 56; count += 8) {
            const std::uint64_t byte = nextByte < streamSize ? stream[nextByte++] : (++pastEnd, 0);
            bits |= byte << count;
        }
        return true;
    };
    auto skip = [&](unsigned bitCount) {
        bits >>= bitCount;
        count -= bitCount;
    };
    // The entry's value: its base plus the extra bits after its code word, from `saved`, the
    // buffer as it was before the entry's bits were taken.
    auto valueOf = [](std::uint32_t entry, std::uint64_t saved) {
        const std::uint32_t extra = takenBits(entry) - codeWordBits(entry);
        return (entry >> 16) + static_cast<std::uint32_t>((saved >> codeWordBits(entry)) & ((std::uint64_t{1} << extra) - 1));
    };
    auto writeLiterals = [&](std::uint32_t entry) {
        out[0] = static_cast<Symbol>((entry >> 16) & 0xFF);
        out[1] = static_cast<Symbol>(entry >> 24);
        out += 1 + ((entry >> 11) & 1); // pairFlag, without a branch
        skip(takenBits(entry));
    };

    DeflateDecoder::Block result = DeflateDecoder::Block::bad;
    // The buffer holds at least 56 bits at the top of the loop, and `entry` is the next one; the
    // loop is left by a break.
    const bool readable = refill();
    std::uint32_t entry = literalLengths[bits & literalMask];
    while (readable) {
        if (count < 56 && !refill())
            break;
        const bool roomy = static_cast<std::size_t>(end - out) >= roomForFastSteps;
        const std::uint32_t kind = entry & kindMask;
        if (kind == literalEntry && roomy) {
            // Up to three entries of literals between refills, 36 bits at most; each next entry
            // is looked up from bits already there.
            writeLiterals(entry);
            entry = literalLengths[bits & literalMask];
            if ((entry & kindMask) == literalEntry) {
                writeLiterals(entry);
                entry = literalLengths[bits & literalMask];
                if ((entry & kindMask) == literalEntry) {
                    writeLiterals(entry);
                    entry = literalLengths[bits & literalMask];
                }
            }
            continue;
        }
        std::size_t length;
        if (kind == valueEntry) [[likely]] {
            const std::uint64_t saved = bits;
            skip(takenBits(entry));
            length = valueOf(entry, saved);
        } else if (kind == endOfBlockEntry) {
            skip(takenBits(entry));
            result = DeflateDecoder::Block::ended;
            break;
        } else {
            unsigned symbol;
            if (kind == literalEntry) {
                symbol = (entry >> 16) & 0xFF;
                skip(codeWordBits(entry));
            } else {
                symbol = decodeLongCode(bits, count, tables.literalLengthCode);
            }
            if (symbol == 256) {
                result = DeflateDecoder::Block::ended;
                break;
            }
            if (symbol < 256) {
                // Near the end of the output, one literal at a time.
                if (out == end)
                    break;
                *out++ = static_cast<Symbol>(symbol);
                if (!refill())
                    break;
                entry = literalLengths[bits & literalMask];
                continue;
            }
            const unsigned extra = lengthExtraBits[symbol - 257];
            length = lengthBases[symbol - 257] + static_cast<std::uint32_t>(bits & ((std::uint64_t{1} << extra) - 1));
            skip(extra);
            if (!refill())
                break;
        }
        // A length takes at most 20 bits, a distance 28: both fit the 56.
        std::uint32_t distance;
        const std::uint32_t distanceCode = distances[bits & distanceMask];
        if ((distanceCode & kindMask) == longCodeEntry) [[unlikely]] {
            if (!refill())
                break;
            const unsigned symbol = decodeLongCode(bits, count, tables.distanceCode);
            const unsigned extra = distanceExtraBits[symbol];
            distance = distanceBases[symbol] + static_cast<std::uint32_t>(bits & ((std::uint64_t{1} << extra) - 1));
            skip(extra);
        } else {
            const std::uint64_t saved = bits;
            skip(takenBits(distanceCode));
            distance = valueOf(distanceCode, saved);
        }
        if (distance > static_cast<std::size_t>(out - history) || length > static_cast<std::size_t>(end - out))
            break;
        if (!refill())
            break;
        entry = literalLengths[bits & literalMask];
        Symbol* const to = out;
        const Symbol* from = out - distance;
        out += length;
        constexpr std::size_t wordSymbols = 8 / sizeof(Symbol);
        if (roomy && distance >= wordSymbols) {
            // A word at a time, past the match's end into the room left.
            Symbol* word = to;
            do {
                std::memcpy(word, from, 8);
                word += wordSymbols;
                from += wordSymbols;
            } while (word < out);
        } else {
            for (Symbol* symbol = to; symbol < out; ++symbol, ++from)
                *symbol = *from;
        }
    }
    reader.nextByte = nextByte;
    reader.bits = bits;
    reader.count = count;
    reader.pastEnd = pastEnd;
    output.next = out;
    return result;
}

} // namespace

struct DeflateDecoder::State {
    BitReader reader;
    Tables tables;
};

DeflateDecoder::DeflateDecoder(std::span<const std::uint8_t> stream, std::size_t firstBit)
    : state_(std::make_unique<State>(State{BitReader(stream, firstBit), {}}))
{
}

DeflateDecoder::~DeflateDecoder() = default;

std::size_t DeflateDecoder::bitPosition() const
{
    return state_->reader.position();
}

template <typename Symbol> DeflateDecoder::Block DeflateDecoder::decodeBlock(DeflateOutput<Symbol>& output)
{
    BitReader& reader = state_->reader;
    Tables& tables = state_->tables;
    reader.refill();
    if (reader.tookPastEnd())
        return Block::bad;
    const bool last = reader.take(1) != 0;
    const unsigned type = reader.take(2);
    Block block = Block::bad;
    if (type == 0) {
        // Stored: from the next byte boundary, a length, its complement and the bytes. The bytes
        // buffered but not taken go back to the stream, the zeros from past its end excepted.
        reader.take(reader.count % 8);
        if (reader.pastEnd > reader.count / 8)
            return Block::bad;
        std::size_t at = reader.nextByte - (reader.count / 8 - reader.pastEnd);
        const std::span<const std::uint8_t> stream = reader.stream;
        if (stream.size() - at < 4)
            return Block::bad;
        const unsigned length = stream[at] | (stream[at + 1] << 8);
        const unsigned complement = stream[at + 2] | (stream[at + 3] << 8);
        at += 4;
        if (length != (~complement & 0xFFFF) || static_cast<std::size_t>(output.end - output.next) < length || stream.size() - at < length)
            return Block::bad;
        std::copy_n(stream.data() + at, length, output.next);
        output.next += length;
        reader = BitReader(stream, (at + length) * 8);
        block = Block::ended;
    } else if (type == 1) {
        if (!buildFixedTables(tables))
            return Block::bad;
        block = decodeHuffmanBlock(reader, tables, output);
    } else if (type == 2) {
        std::array<std::uint8_t, literalLengthSymbols + distanceSymbols + 138> lengths;
        std::size_t literalLengthCount = 0, distanceCount = 0;
        if (!readCodeLengths(reader, lengths, literalLengthCount, distanceCount)
            || !buildTables(tables, lengths.data(), literalLengthCount, distanceCount))
            return Block::bad;
        block = decodeHuffmanBlock(reader, tables, output);
    }
    if (block == Block::bad || reader.tookPastEnd())
        return Block::bad;
    return last ? Block::lastEnded : Block::ended;
}

template DeflateDecoder::Block DeflateDecoder::decodeBlock(DeflateOutput<std::uint8_t>&);
template DeflateDecoder::Block DeflateDecoder::decodeBlock(DeflateOutput<std::uint16_t>&);

bool mayStartDynamicBlock(std::span<const std::uint8_t> stream, std::size_t bit, std::size_t& headersRead)
{
    if (bit + 17 > stream.size() * 8)
        return false;
    BitReader reader(stream, bit);
    reader.take(1);
    // Encoders write no more code lengths than there are symbols in use (286 and 30); requiring
    // that turns away more false starts.
    if (reader.take(2) != 2 || (reader.bits & 0x1F) > 29 || ((reader.bits >> 5) & 0x1F) > 29)
        return false;
    std::array<std::uint8_t, literalLengthSymbols + distanceSymbols + 138> lengths;
    std::size_t literalLengthCount = 0, distanceCount = 0;
    if (!readCodeLengths(reader, lengths, literalLengthCount, distanceCount, &headersRead) || reader.tookPastEnd() || lengths[256] == 0)
        return false;
    Tables tables;
    return buildTables(tables, lengths.data(), literalLengthCount, distanceCount);
}

} // namespace tavlo
