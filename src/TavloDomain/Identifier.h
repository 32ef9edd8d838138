// The identifiers of records that wrap a UUID: ClipID, PinboardID, TagID, SnippetID and
// TransformChainID.
//
// Each is Identifier<its own tag>, so the five share this one definition yet are distinct types that
// never convert into one another. The creator of a record supplies the UUID (new clips take a UUIDv7);
// an identifier never makes one itself, so there is no empty identifier. Equality and hashing are
// those of the UUID; there is no ordering. The database keeps the 16 raw bytes; JSON is
// {"uuid": "<upper-case 8-4-4-4-12 text>"}, read in either case.
#pragma once

#include "TavloDomain/JSONCoding.h"
#include "TavloSupport/UUID.h"

#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

template <typename Tag> class Identifier {
public:
    explicit Identifier(const UUID& uuid) : uuid_(uuid) { }

    const UUID& uuid() const { return uuid_; }

    bool operator==(const Identifier&) const = default;

private:
    UUID uuid_;
};

namespace jsoncoding {
void encodeIdentifier(nlohmann::json& target, const UUID& uuid);
UUID decodeIdentifier(const nlohmann::json& json);
} // namespace jsoncoding

template <typename Tag> void to_json(nlohmann::json& json, const Identifier<Tag>& identifier)
{
    jsoncoding::encodeIdentifier(json, identifier.uuid());
}

template <typename Tag> Identifier<Tag> from_json(const nlohmann::json& json, JSONTag<Identifier<Tag>>)
{
    return Identifier<Tag>(jsoncoding::decodeIdentifier(json));
}

} // namespace tavlo

template <typename Tag> struct std::hash<tavlo::Identifier<Tag>> {
    std::size_t operator()(const tavlo::Identifier<Tag>& identifier) const noexcept { return std::hash<tavlo::UUID>{}(identifier.uuid()); }
};
