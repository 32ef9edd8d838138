// What the command-line tool asks of the application: one request per connection, the JSON body
// of one frame.
//
// The JSON form is an object with exactly one member named after the case (other members are
// ignored); its value is always an object holding the case's values under their labels ("_0" for
// an unlabelled one), and an empty object for a case without values. An absent optional is left
// out, and read as absent when missing or null. The format carries no version: a tool that sends a
// case or a form the application does not know gets "ipc.malformed_request".
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/TransformID.h"
#include "TavloIPC/IPCHistoryQuery.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct IPCRequest {
    // A sign of life.
    struct Ping {
        bool operator==(const Ping&) const = default;
    };
    // Paste one clip, by identifier or by 1-based position among the newest clips, optionally in
    // a shape and after running the transforms.
    struct Paste {
        std::optional<ClipID> clip;
        std::optional<std::int64_t> index;
        std::optional<PasteShape> shape;
        std::vector<TransformID> transforms; // required, may be empty
        bool operator==(const Paste&) const = default;
    };
    // Make a new clip of the text.
    struct Push {
        std::string text;
        bool operator==(const Push&) const = default;
    };
    // Take the newest plain clip off the history and answer its text.
    struct Pop {
        bool operator==(const Pop&) const = default;
    };
    // Append the texts to the paste queue ("_0").
    struct QueueAdd {
        std::vector<std::string> texts;
        bool operator==(const QueueAdd&) const = default;
    };
    struct QueueNext {
        bool operator==(const QueueNext&) const = default;
    };
    struct QueueClear {
        bool operator==(const QueueClear&) const = default;
    };
    // Pause capture for that many seconds, or until resumed.
    struct Pause {
        std::optional<std::int64_t> seconds;
        bool operator==(const Pause&) const = default;
    };
    struct Resume {
        bool operator==(const Resume&) const = default;
    };
    struct OpenPanel {
        std::optional<std::string> query;
        bool operator==(const OpenPanel&) const = default;
    };
    struct Delete {
        std::vector<ClipID> clips;
        bool operator==(const Delete&) const = default;
    };
    struct ClearHistory {
        bool operator==(const ClearHistory&) const = default;
    };
    // List or search the history ("_0").
    struct History {
        IPCHistoryQuery query;
        bool operator==(const History&) const = default;
    };
    // One clip, by 1-based position among the newest clips or by identifier.
    struct Clip {
        std::optional<std::int64_t> index;
        std::optional<ClipID> id;
        bool operator==(const Clip&) const = default;
    };
    // The stored content of one clip ("_0"). With `streams` (left out when false) the answer
    // carries the text or bytes after its own frame, in frames of raw bytes (UnixSocket.h), so no
    // content is too large to send; without it they are inside the answer, up to 16 MiB in all.
    struct Content {
        ClipID clip;
        bool streams = false;
        bool operator==(const Content&) const = default;
    };
    struct Pinboards {
        bool operator==(const Pinboards&) const = default;
    };
    // The diagnostics report.
    struct Doctor {
        bool operator==(const Doctor&) const = default;
    };
    // Do what a global shortcut does, by its action's name ("skipInQueue"): where the compositor,
    // not a key grab of ours, sees the keys.
    struct Shortcut {
        std::string action;
        bool operator==(const Shortcut&) const = default;
    };

    using Value = std::variant<Ping, Paste, Push, Pop, QueueAdd, QueueNext, QueueClear, Pause, Resume, OpenPanel, Delete, ClearHistory,
                               History, Clip, Content, Pinboards, Doctor, Shortcut>;

    // The case names, in the order of Value's alternatives.
    static constexpr std::array<std::string_view, 18> caseNames{
        "ping",      "paste",  "push",         "pop",     "queueAdd", "queueNext", "queueClear", "pause",  "resume",
        "openPanel", "delete", "clearHistory", "history", "clip",     "content",   "pinboards",  "doctor", "shortcut",
    };
    static_assert(caseNames.size() == std::variant_size_v<Value>);

    Value value;

    std::string_view caseName() const { return caseNames[value.index()]; }

    bool operator==(const IPCRequest&) const = default;
};

void to_json(nlohmann::json& json, const IPCRequest& request);
IPCRequest from_json(const nlohmann::json& json, JSONTag<IPCRequest>);

} // namespace tavlo
