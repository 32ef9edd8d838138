/*
 * Converts clip content to and from JSON. Optional members go through the shared object reader and
 * writer, except the bytes, which have their own array helpers here. Decoding errors gain their
 * position on the way out: the helper adds the index and the caller adds the key.
 */
#include "TavloIPC/IPCClipContent.h"

#include "TavloDomain/JSONDecodingError.h"

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

void encodeByteArray(nlohmann::json& target, const std::vector<std::uint8_t>& bytes)
{
    jsoncoding::beginArray(target);
    for (std::uint8_t byte : bytes)
        jsoncoding::encodeUnsigned(jsoncoding::appendElement(target), byte);
}

// Sizes the buffer from the array first, then fills it by index. An element of 256 exceeds the
// limit of 255 and raises an error, so the narrowing cast loses nothing.
std::vector<std::uint8_t> decodeByteArray(const nlohmann::json& json)
{
    std::vector<std::uint8_t> bytes(jsoncoding::arraySize(json));
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        try {
            bytes[index] = static_cast<std::uint8_t>(jsoncoding::decodeUnsigned(jsoncoding::arrayElement(json, index), 255));
        } catch (const JSONDecodingError& error) {
            throw error.atIndex(index);
        }
    }
    return bytes;
}

} // namespace

void to_json(nlohmann::json& json, const IPCClipContent::Streamed& streamed)
{
    JSONObjectWriter writer(json);
    writer.required("byteCount", streamed.byteCount);
    writer.required("isText", streamed.isText);
}

IPCClipContent::Streamed from_json(const nlohmann::json& json, JSONTag<IPCClipContent::Streamed>)
{
    JSONObjectReader reader(json);
    IPCClipContent::Streamed streamed{reader.required<std::int64_t>("byteCount"), reader.required<bool>("isText")};
    // The count is signed on the wire, so a negative one has to be refused here; zero is accepted.
    if (streamed.byteCount < 0)
        throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted, "A byte count is never negative.", "byteCount");
    return streamed;
}

void to_json(nlohmann::json& json, const IPCClipContent& content)
{
    JSONObjectWriter writer(json);
    writer.required("types", content.types);
    writer.optional("text", content.text);
    // Tests for presence, not size: an empty buffer still writes the key, and only an absent one
    // leaves it out.
    if (content.data)
        encodeByteArray(json["data"], *content.data);
    writer.optional("dataType", content.dataType);
    writer.optional("streamed", content.streamed);
}

IPCClipContent from_json(const nlohmann::json& json, JSONTag<IPCClipContent>)
{
    JSONObjectReader reader(json);
    IPCClipContent content{
        .types = reader.required<std::vector<std::string>>("types"),
        .text = reader.optional<std::string>("text"),
        .data = std::nullopt,
        .dataType = reader.optional<std::string>("dataType"),
        .streamed = reader.optional<IPCClipContent::Streamed>("streamed"),
    };
    auto data = json.find("data");
    // An explicit null counts as absent, while an empty array gives a present but empty buffer.
    if (data != json.end() && !data->is_null()) {
        try {
            content.data = decodeByteArray(*data);
        } catch (const JSONDecodingError& error) {
            throw error.underKey("data");
        }
    }
    return content;
}

} // namespace tavlo
