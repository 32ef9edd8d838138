/*
 * Turns a request into its JSON case object and back. Writing visits the variant, opens an object
 * under the case's name and lets the overload for the held type fill it; reading matches the name
 * against the same table and builds the alternative from its index. The labels appear once in the
 * writers and once in the reader, and nothing but their agreement makes a request survive the
 * round trip.
 */
#include "TavloIPC/IPCRequest.h"

#include <cassert>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

// The values of each case, written into the case's object.
template <typename Payload> void writePayload(JSONObjectWriter&, const Payload&)
{
    // Overload resolution prefers the exact functions below, so only types without one land here.
    // A new case with fields but no writer therefore fails to compile instead of losing its
    // values.
    static_assert(std::is_empty_v<Payload>, "a case with values writes them below");
}

void writePayload(JSONObjectWriter& writer, const IPCRequest::Paste& paste)
{
    writer.optional("clip", paste.clip);
    writer.optional("index", paste.index);
    writer.optional("shape", paste.shape);
    writer.required("transforms", paste.transforms);
}

void writePayload(JSONObjectWriter& writer, const IPCRequest::Push& push)
{
    writer.required("text", push.text);
}
void writePayload(JSONObjectWriter& writer, const IPCRequest::QueueAdd& add)
{
    writer.required("_0", add.texts);
}
void writePayload(JSONObjectWriter& writer, const IPCRequest::Pause& pause)
{
    writer.optional("seconds", pause.seconds);
}
void writePayload(JSONObjectWriter& writer, const IPCRequest::OpenPanel& open)
{
    writer.optional("query", open.query);
}
void writePayload(JSONObjectWriter& writer, const IPCRequest::Delete& deletion)
{
    writer.required("clips", deletion.clips);
}
void writePayload(JSONObjectWriter& writer, const IPCRequest::History& history)
{
    writer.required("_0", history.query);
}
void writePayload(JSONObjectWriter& writer, const IPCRequest::Content& content)
{
    writer.required("_0", content.clip);
    // Left out when false; the reader turns a missing member back into false, so both forms give
    // an equal request.
    if (content.streams)
        writer.required("streams", true);
}

void writePayload(JSONObjectWriter& writer, const IPCRequest::Shortcut& shortcut)
{
    writer.required("action", shortcut.action);
}

void writePayload(JSONObjectWriter& writer, const IPCRequest::Clip& clip)
{
    writer.optional("index", clip.index);
    writer.optional("id", clip.id);
}

IPCRequest::Value readRequestValue(const JSONCaseReader& reader)
{
    using R = IPCRequest;
    // The numbers are positions in caseNames, which follow the order of Value: "content" is the
    // fifteenth name, hence 14. The compiler does not tie them together, so a case inserted in the
    // middle means renumbering those after it.
    switch (reader.caseIndex()) {
    case 0:
        return R::Ping{};
    case 1:
        return R::Paste{
            .clip = reader.optionalValue<ClipID>("clip"),
            .index = reader.optionalValue<std::int64_t>("index"),
            .shape = reader.optionalValue<PasteShape>("shape"),
            .transforms = reader.value<std::vector<TransformID>>("transforms"),
        };
    case 2:
        return R::Push{reader.value<std::string>("text")};
    case 3:
        return R::Pop{};
    case 4:
        // A value read without a label is the one the writer stores under "_0".
        return R::QueueAdd{reader.value<std::vector<std::string>>()};
    case 5:
        return R::QueueNext{};
    case 6:
        return R::QueueClear{};
    case 7:
        return R::Pause{reader.optionalValue<std::int64_t>("seconds")};
    case 8:
        return R::Resume{};
    case 9:
        return R::OpenPanel{reader.optionalValue<std::string>("query")};
    case 10:
        return R::Delete{reader.value<std::vector<ClipID>>("clips")};
    case 11:
        return R::ClearHistory{};
    case 12:
        return R::History{reader.value<IPCHistoryQuery>()};
    case 13:
        return R::Clip{.index = reader.optionalValue<std::int64_t>("index"), .id = reader.optionalValue<ClipID>("id")};
    case 14:
        return R::Content{reader.value<ClipID>(), reader.optionalValue<bool>("streams").value_or(false)};
    case 15:
        return R::Pinboards{};
    case 16:
        return R::Doctor{};
    case 17:
        return R::Shortcut{reader.value<std::string>("action")};
    }
    // Reached only when caseNames has grown past this switch. With NDEBUG the assert vanishes and
    // such a request reads as a ping.
    assert(false && "every case name is read above");
    return R::Ping{};
}

} // namespace

void to_json(nlohmann::json& json, const IPCRequest& request)
{
    std::visit(
        [&](const auto& payload) {
            // The case object is opened before the payload is written, so a case without values
            // still gets its empty object.
            JSONObjectWriter writer = writeCase(json, request.caseName());
            writePayload(writer, payload);
        },
        request.value);
}

IPCRequest from_json(const nlohmann::json& json, JSONTag<IPCRequest>)
{
    return IPCRequest{readRequestValue(JSONCaseReader(json, IPCRequest::caseNames))};
}

} // namespace tavlo
