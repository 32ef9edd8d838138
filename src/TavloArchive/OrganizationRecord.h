// "pinboards.json" of an archive package: the exported pinboards and every live tag, each record
// carrying the values of its domain type with identifiers as bare UUID texts. A smart pinboard's
// rule keeps its own domain JSON form; a pinboard's sort is not part of the record.
#pragma once

#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/SmartRule.h"
#include "TavloDomain/Tag.h"
#include "TavloSupport/UUID.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct OrganizationRecord {
    struct Board {
        UUID id;
        std::string name;
        std::optional<std::string> colorToken;
        std::optional<std::string> symbolName;
        double sortOrder;
        std::optional<SmartRule> rule; // absent: a manual pinboard

        static Board from(const Pinboard& pinboard);

        bool operator==(const Board&) const = default;
    };

    struct TagRecord {
        UUID id;
        std::string name;
        std::optional<std::string> colorToken;

        static TagRecord from(const Tag& tag);

        bool operator==(const TagRecord&) const = default;
    };

    std::vector<Board> pinboards;
    std::vector<TagRecord> tags;

    bool operator==(const OrganizationRecord&) const = default;
};

void to_json(nlohmann::json& json, const OrganizationRecord::Board& board);
OrganizationRecord::Board from_json(const nlohmann::json& json, JSONTag<OrganizationRecord::Board>);
void to_json(nlohmann::json& json, const OrganizationRecord::TagRecord& tag);
OrganizationRecord::TagRecord from_json(const nlohmann::json& json, JSONTag<OrganizationRecord::TagRecord>);
void to_json(nlohmann::json& json, const OrganizationRecord& record);
OrganizationRecord from_json(const nlohmann::json& json, JSONTag<OrganizationRecord>);

} // namespace tavlo
