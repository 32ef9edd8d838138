/*
 * Turns an answer into its JSON case object and back, the same way as requests: the variant's held
 * type picks both the name and the writer, and the name's index picks what to read. Labels and
 * index order must agree between the two halves.
 */
#include "TavloIPC/IPCResponse.h"

#include <cassert>

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

// No generic fallback exists here, so each alternative needs its own overload, even one with
// nothing to write, or the visit below does not compile.
void writePayload(JSONObjectWriter&, const IPCResponse::Ok&)
{
}
void writePayload(JSONObjectWriter& writer, const IPCResponse::Text& text)
{
    writer.required("_0", text.text);
}
void writePayload(JSONObjectWriter& writer, const IPCResponse::Clips& clips)
{
    writer.required("_0", clips.clips);
}
void writePayload(JSONObjectWriter& writer, const IPCResponse::Content& content)
{
    writer.required("_0", content.content);
}
void writePayload(JSONObjectWriter& writer, const IPCResponse::Pinboards& boards)
{
    writer.required("_0", boards.pinboards);
}

void writePayload(JSONObjectWriter& writer, const IPCResponse::Error& error)
{
    writer.required("code", error.code);
    writer.required("message", error.message);
}

IPCResponse::Value readResponseValue(const JSONCaseReader& reader)
{
    using R = IPCResponse;
    // Positions in caseNames: "error" is third, so 2, ahead of "clips" at 3. A reordering there
    // must be repeated here.
    switch (reader.caseIndex()) {
    case 0:
        return R::Ok{};
    case 1:
        return R::Text{reader.value<std::string>()};
    case 2:
        return R::Error{reader.value<std::string>("code"), reader.value<std::string>("message")};
    case 3:
        return R::Clips{reader.value<std::vector<ClipSummary>>()};
    case 4:
        return R::Content{reader.value<IPCClipContent>()};
    case 5:
        return R::Pinboards{reader.value<std::vector<IPCPinboard>>()};
    }
    // Guards against a name added without a case above; without asserts it would read as a plain
    // ok.
    assert(false && "every case name is read above");
    return R::Ok{};
}

} // namespace

void to_json(nlohmann::json& json, const IPCResponse& response)
{
    std::visit(
        [&](const auto& payload) {
            JSONObjectWriter writer = writeCase(json, response.caseName());
            writePayload(writer, payload);
        },
        response.value);
}

IPCResponse from_json(const nlohmann::json& json, JSONTag<IPCResponse>)
{
    return IPCResponse{readResponseValue(JSONCaseReader(json, IPCResponse::caseNames))};
}

} // namespace tavlo
