// The stored content of one clip as the content answer carries it: the types of every stored
// representation, and either the clip's text or, without one, the bytes of its first
// representation.
//
// On the wire `data` is an array of integers 0 to 255, one per byte, not the Base64 text other
// byte buffers of the domain use: the command-line tool reads it without a decoder of its own.
// An answer to a request that streams carries neither: `streamed` says how many bytes follow the
// answer in frames of raw bytes, and whether they are the text or the first representation's bytes.
#pragma once

#include "TavloDomain/JSONCoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct IPCClipContent {
    struct Streamed {
        std::int64_t byteCount = 0;
        bool isText = false;
        bool operator==(const Streamed&) const = default;
    };

    std::vector<std::string> types; // item by item, representation by representation
    std::optional<std::string> text;
    std::optional<std::vector<std::uint8_t>> data; // only without text
    std::optional<std::string> dataType; // the type of the representation in `data`
    std::optional<Streamed> streamed; // only without text and data

    bool operator==(const IPCClipContent&) const = default;
};

// "types" is required; "text", "data", "dataType" and "streamed" (an object of "byteCount" and
// "isText") are left out when absent.
void to_json(nlohmann::json& json, const IPCClipContent::Streamed& streamed);
IPCClipContent::Streamed from_json(const nlohmann::json& json, JSONTag<IPCClipContent::Streamed>);
void to_json(nlohmann::json& json, const IPCClipContent& content);
IPCClipContent from_json(const nlohmann::json& json, JSONTag<IPCClipContent>);

} // namespace tavlo
