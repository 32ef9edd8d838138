// What the application answers to one request of the command-line channel, in the JSON form of
// IPCRequest.h: one member named after the case, holding an object.
//
// An error answer is a normal result for the client, whatever its code string: the code is free
// text on the wire and maps to an IPCErrorCode only when it is one of the known strings.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloIPC/IPCClipContent.h"
#include "TavloIPC/IPCErrorCode.h"
#include "TavloIPC/IPCPinboard.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct IPCResponse {
    // Carried out; nothing to return.
    struct Ok {
        bool operator==(const Ok&) const = default;
    };
    // A text result: the popped clip's text, the diagnostics report ("_0").
    struct Text {
        std::string text;
        bool operator==(const Text&) const = default;
    };
    struct Error {
        std::string code; // one of the IPCErrorCode strings
        std::string message;
        bool operator==(const Error&) const = default;
    };
    // Clip summaries in the order the handler chose ("_0").
    struct Clips {
        std::vector<ClipSummary> clips;
        bool operator==(const Clips&) const = default;
    };
    // The stored content of one clip ("_0").
    struct Content {
        IPCClipContent content;
        bool operator==(const Content&) const = default;
    };
    // The pinboards with their clip counts ("_0").
    struct Pinboards {
        std::vector<IPCPinboard> pinboards;
        bool operator==(const Pinboards&) const = default;
    };

    using Value = std::variant<Ok, Text, Error, Clips, Content, Pinboards>;

    static constexpr std::array<std::string_view, 6> caseNames{"ok", "text", "error", "clips", "content", "pinboards"};
    static_assert(caseNames.size() == std::variant_size_v<Value>);

    Value value;

    static IPCResponse error(IPCErrorCode code, std::string_view message)
    {
        return IPCResponse{Error{std::string(rawValue(code)), std::string(message)}};
    }
    // The transport's own answers, with their fixed messages.
    static IPCResponse malformedRequest() { return error(IPCErrorCode::malformedRequest, IPCErrorMessage::malformedRequest); }
    static IPCResponse responseTooLarge() { return error(IPCErrorCode::responseTooLarge, IPCErrorMessage::responseTooLarge); }

    std::string_view caseName() const { return caseNames[value.index()]; }

    bool operator==(const IPCResponse&) const = default;
};

void to_json(nlohmann::json& json, const IPCResponse& response);
IPCResponse from_json(const nlohmann::json& json, JSONTag<IPCResponse>);

} // namespace tavlo
