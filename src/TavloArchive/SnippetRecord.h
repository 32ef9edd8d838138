// One element of the array in "snippets.json" of an archive package: a snippet's values with
// identifiers as bare UUID texts. Its rich text is not part of the record.
#pragma once

#include "TavloDomain/JSONCoding.h"
#include "TavloSupport/Timestamp.h"
#include "TavloSupport/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct SnippetRecord {
    UUID id;
    std::string title;
    std::string body;
    std::optional<std::string> abbreviation; // the keyword that triggers it
    std::optional<std::string> folder;
    std::int64_t useCount;
    Timestamp modifiedAt;
    // Left out rather than written empty.
    std::optional<std::vector<UUID>> pinboards;
    std::optional<std::vector<UUID>> tags;
    std::optional<double> sortOrder;

    bool operator==(const SnippetRecord&) const = default;
};

void to_json(nlohmann::json& json, const SnippetRecord& record);
SnippetRecord from_json(const nlohmann::json& json, JSONTag<SnippetRecord>);

} // namespace tavlo
