/*
 * Appends fields to a growing byte vector on the writing side and consumes them from the front of
 * a borrowed view on the reading side. No field carries a tag or type, so a reader must ask for
 * the fields in the order and with the types they were written in. Each read goes through take,
 * which holds the one check against the end of the message.
 */
#include "Platform/MediaProtocol/WireFormat.h"

#include <cstring>

namespace tavlo {

void WireWriter::append(const void* data, std::size_t size)
{
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), first, first + size);
}

void WireWriter::blob(std::span<const std::uint8_t> bytes)
{
    u64(bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void WireWriter::text(std::string_view text)
{
    blob(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::span<const std::uint8_t> WireReader::take(std::size_t size)
{
    if (size > bytes_.size())
        throw MalformedMessage("The message ends inside a field");
    const std::span<const std::uint8_t> taken = bytes_.first(size);
    bytes_ = bytes_.subspan(size);
    return taken;
}

std::uint8_t WireReader::u8()
{
    return take(1)[0];
}

std::uint32_t WireReader::u32()
{
    std::uint32_t value;
    // Copied rather than read through a cast pointer, since a field that follows a text can start
    // at an unaligned address.
    std::memcpy(&value, take(sizeof value).data(), sizeof value);
    return value;
}

std::int32_t WireReader::i32()
{
    std::int32_t value;
    std::memcpy(&value, take(sizeof value).data(), sizeof value);
    return value;
}

std::uint64_t WireReader::u64()
{
    std::uint64_t value;
    std::memcpy(&value, take(sizeof value).data(), sizeof value);
    return value;
}

std::int32_t WireReader::i32Within(std::int32_t lowest, std::int32_t highest)
{
    const std::int32_t value = i32();
    if (value < lowest || value > highest)
        throw MalformedMessage("A number of the message is out of its range");
    return value;
}

std::vector<std::uint8_t> WireReader::blob(std::size_t largest)
{
    const std::uint64_t length = u64();
    // Compared at 64 bits, before the cast and before any content is copied: with a largest of 16,
    // a length of 20 throws here, while 12 goes on to take, which throws if only 5 bytes are left.
    if (length > largest)
        throw MalformedMessage("A field of the message is longer than it may be");
    const std::span<const std::uint8_t> bytes = take(static_cast<std::size_t>(length));
    return {bytes.begin(), bytes.end()};
}

std::string WireReader::text(std::size_t largest)
{
    const std::vector<std::uint8_t> bytes = blob(largest);
    return {bytes.begin(), bytes.end()};
}

void WireReader::finish() const
{
    if (!bytes_.empty())
        throw MalformedMessage("The message goes on past its last field");
}

} // namespace tavlo
