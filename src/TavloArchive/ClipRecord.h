// One line of "clips.jsonl" in an archive package: a clip of the library with its content, its
// counters and times, where it came from, its facets, tags, pinboard memberships and history.
//
// It carries the domain's ArchivedClip field for field, except the capture time of the provenance,
// as plain values: identifiers as bare UUID texts, digests as 64 lower-case hexadecimal digits,
// kinds and shapes as case names, sensitivity and event kinds as their numbers, times as whole
// milliseconds. A representation of more than inlineLimit bytes has no inline data: its bytes are
// the package's blob file named by its sha256. Values that decode but do not fit the domain are the
// import's to judge.
#pragma once

#include "TavloDomain/ClipEvent.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/Provenance.h"
#include "TavloSupport/Timestamp.h"
#include "TavloSupport/UUID.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct ClipRecord {
    // The largest representation whose bytes stay inline, Base64 in the line.
    static constexpr std::size_t inlineLimit = 16384;

    // Every field is written only when it has a value, so a provenance with nothing but its capture
    // time gives {}.
    struct Source {
        std::optional<std::string> bundleID;
        std::optional<std::string> appName;
        std::optional<std::string> windowTitle;
        std::optional<std::string> url;
        std::optional<std::string> documentPath;
        std::optional<std::string> remoteDevice;
        std::optional<std::string> display;

        // Everything but the capture time.
        static Source from(const Provenance& provenance);
        // An application only with a bundle identifier (named by it when the name is absent); a URL
        // only when the text parses as one.
        Provenance provenance(Timestamp capturedAt) const;

        bool operator==(const Source&) const = default;
    };

    struct FacetRecord {
        std::string kind; // a FacetKind case name
        std::string value;

        bool operator==(const FacetRecord&) const = default;
    };

    struct Representation {
        std::string type; // the pasteboard type identifier
        std::int64_t byteSize;
        std::string sha256; // of the bytes, inline or in the blob of this name
        std::optional<std::vector<std::uint8_t>> data; // absent: the bytes are in the blob

        bool operator==(const Representation&) const = default;
    };

    struct Membership {
        UUID pinboard;
        double sortOrder; // the clip's order value in that pinboard

        bool operator==(const Membership&) const = default;
    };

    struct Event {
        std::int64_t kind; // 0 copied, 1 pasted, 2 edited
        Timestamp at;
        std::optional<std::string> bundleID;
        std::optional<std::string> appName;
        std::optional<std::string> windowTitle;
        std::optional<std::string> url;
        std::optional<std::string> shape; // a PasteShape case name

        static Event from(const ClipEvent& event);
        // None for a kind outside 0 to 2; an unknown shape or a URL that does not parse is left out,
        // and the application follows the rule of Source.
        std::optional<ClipEvent> clipEvent() const;

        bool operator==(const Event&) const = default;
    };

    UUID id;
    std::string kind; // a ContentKind case name
    std::optional<std::string> title;
    std::optional<std::string> note;
    std::vector<std::vector<Representation>> items;
    // The writer writes the lists, the source and the paste count always; a reader takes their
    // absence as empty or 0.
    std::optional<std::vector<std::string>> fileURLs;
    std::optional<Source> source;
    std::optional<std::vector<FacetRecord>> facets;
    std::int64_t sensitivity; // 0 none, 1 sensitive, 2 concealed, 3 oneTimeCode
    std::string contentHash;
    std::optional<std::string> textHash;
    Timestamp createdAt; // also the provenance's capture time on reading
    Timestamp lastUsedAt;
    std::int64_t copyCount;
    std::optional<std::int64_t> pasteCount;
    bool isPinned;
    std::optional<double> pinOrder;
    std::optional<Timestamp> expiresAt;
    std::optional<std::string> recognizedText;
    std::optional<std::vector<UUID>> tags;
    std::optional<std::vector<Membership>> pinboards; // sorted by the pinboard's UUID text
    std::optional<std::vector<Event>> history;

    bool operator==(const ClipRecord&) const = default;
};

void to_json(nlohmann::json& json, const ClipRecord::Source& source);
ClipRecord::Source from_json(const nlohmann::json& json, JSONTag<ClipRecord::Source>);
void to_json(nlohmann::json& json, const ClipRecord::FacetRecord& facet);
ClipRecord::FacetRecord from_json(const nlohmann::json& json, JSONTag<ClipRecord::FacetRecord>);
void to_json(nlohmann::json& json, const ClipRecord::Representation& representation);
ClipRecord::Representation from_json(const nlohmann::json& json, JSONTag<ClipRecord::Representation>);
void to_json(nlohmann::json& json, const ClipRecord::Membership& membership);
ClipRecord::Membership from_json(const nlohmann::json& json, JSONTag<ClipRecord::Membership>);
void to_json(nlohmann::json& json, const ClipRecord::Event& event);
ClipRecord::Event from_json(const nlohmann::json& json, JSONTag<ClipRecord::Event>);
void to_json(nlohmann::json& json, const ClipRecord& record);
ClipRecord from_json(const nlohmann::json& json, JSONTag<ClipRecord>);

} // namespace tavlo
