#include "TavloIPC/IPCClipContent.h"

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

void encodeByteArray(nlohmann::json& target, const std::vector<std::uint8_t>& bytes)
{
    jsoncoding::beginArray(target);
    for (std::uint8_t byte : bytes)
        jsoncoding::encodeUnsigned(jsoncoding::appendElement(target), byte);
}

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

void to_json(nlohmann::json& json, const IPCClipContent& content)
{
    JSONObjectWriter writer(json);
    writer.required("types", content.types);
    writer.optional("text", content.text);
    if (content.data)
        encodeByteArray(json["data"], *content.data);
    writer.optional("dataType", content.dataType);
}

IPCClipContent from_json(const nlohmann::json& json, JSONTag<IPCClipContent>)
{
    JSONObjectReader reader(json);
    IPCClipContent content{
        .types = reader.required<std::vector<std::string>>("types"),
        .text = reader.optional<std::string>("text"),
        .data = std::nullopt,
        .dataType = reader.optional<std::string>("dataType"),
    };
    auto data = json.find("data");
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
