// What the Info Lift says of a clip's origin: labelled fact rows in display order, and the earlier
// places the same content was copied from, newest first.
//
// Rows, each only when it holds: Window (a non-empty window title), Address (monospaced), Document
// (a non-empty path, monospaced), Display (non-empty), First copied (always), Last copied (two copies
// or more: the newest copy's time, else the last use, then " · " and the count), Pasted (with the
// detail, when pasted: the count and the newest paste's time, else the last use), Size and Type
// (always), Pages (when counted). Dates are the Lifts' medium date with short time.
//
// Earlier sources list each place (application, window title and address together) once, at its
// newest copy, never the place of the current copy or of the provenance. A plain value; computing
// it touches nothing shared.
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class ClipDescriptor;
class Locale;
class URL;

struct ProvenanceFacts {
    struct Row {
        std::string label;
        std::string value;
        bool isMono = false;
        bool operator==(const Row&) const = default;
    };
    struct Source {
        std::optional<AppIdentity> app;
        // The window title of that copy, else its address.
        std::optional<std::string> detail;
        Timestamp at;
        bool operator==(const Source&) const = default;
    };

    std::vector<Row> rows;
    std::vector<Source> earlierSources;

    ProvenanceFacts(const ClipSummary& summary, const std::optional<ClipDetail>& detail, const ClipDescriptor& descriptor,
                    std::optional<std::int64_t> pageCount, const Locale& locale);

    static std::vector<Source> findEarlierSources(const std::vector<ClipEvent>& copies, const std::optional<Provenance>& provenance);
    static std::string sourceKey(const std::optional<AppIdentity>& app, const std::optional<std::string>& windowTitle,
                                 const std::optional<URL>& url);

    bool operator==(const ProvenanceFacts&) const = default;
};

} // namespace tavlo
