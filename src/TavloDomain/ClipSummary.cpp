// The JSON form and hashing of ClipSummary.
#include "TavloDomain/ClipSummary.h"

#include "TavloDomain/HashCombiner.h"

#include <nlohmann/json.hpp>

namespace tavlo {

// Carries a clip summary to JSON and back, and hashes it. Writer and reader are a pair: they use
// the same seventeen keys and agree on which are optional, so a key renamed or made optional on
// one side must change on the other. The hash covers the same seventeen fields but is independent
// of the JSON form.
void to_json(nlohmann::json& json, const ClipSummary& summary)
{
    JSONObjectWriter object(json);
    object.required("id", summary.id);
    object.required("kind", summary.kind);
    object.optional("title", summary.title);
    object.required("previewText", summary.previewText);
    object.optional("primaryFacet", summary.primaryFacet);
    object.optional("sourceApp", summary.sourceApp);
    object.required("createdAt", summary.createdAt);
    object.required("lastUsedAt", summary.lastUsedAt);
    object.required("copyCount", summary.copyCount);
    object.required("isPinned", summary.isPinned);
    object.required("sensitivity", summary.sensitivity);
    object.required("byteSize", summary.byteSize);
    object.optional("thumbnailKey", summary.thumbnailKey);
    object.optional("expiresAt", summary.expiresAt);
    object.required("hasRecognizedText", summary.hasRecognizedText);
    object.required("isLocked", summary.isLocked);
    object.required("isEdited", summary.isEdited);
}

// Returns the summary by value; the tag parameter picks this overload by type, since C++ cannot
// overload on the return type alone.
ClipSummary from_json(const nlohmann::json& json, JSONTag<ClipSummary>)
{
    JSONObjectReader object(json);
    // Values are matched by position, not by key. Neighbours of one type, such as createdAt and
    // lastUsedAt or the last three flags, would still compile if swapped and silently trade
    // places.
    return ClipSummary{
        object.required<ClipID>("id"),
        object.required<ContentKind>("kind"),
        object.optional<std::string>("title"),
        object.required<std::string>("previewText"),
        object.optional<Facet>("primaryFacet"),
        object.optional<AppIdentity>("sourceApp"),
        object.required<Timestamp>("createdAt"),
        object.required<Timestamp>("lastUsedAt"),
        object.required<std::int64_t>("copyCount"),
        object.required<bool>("isPinned"),
        object.required<Sensitivity>("sensitivity"),
        object.required<std::int64_t>("byteSize"),
        object.optional<std::string>("thumbnailKey"),
        object.optional<Timestamp>("expiresAt"),
        object.required<bool>("hasRecognizedText"),
        object.required<bool>("isLocked"),
        object.required<bool>("isEdited"),
    };
}

} // namespace tavlo

// Fields that change with use, such as lastUsedAt and copyCount, count too: one clip summarised at
// copy counts 1 and 2 feeds different values, so summaries from different moments do not stand for
// the same key.
std::size_t std::hash<tavlo::ClipSummary>::operator()(const tavlo::ClipSummary& summary) const noexcept
{
    return tavlo::HashCombiner()
        .add(summary.id)
        .add(summary.kind)
        .add(summary.title)
        .add(summary.previewText)
        .add(summary.primaryFacet)
        .add(summary.sourceApp)
        .add(summary.createdAt)
        .add(summary.lastUsedAt)
        .add(summary.copyCount)
        .add(summary.isPinned)
        .add(summary.sensitivity)
        .add(summary.byteSize)
        .add(summary.thumbnailKey)
        .add(summary.expiresAt)
        .add(summary.hasRecognizedText)
        .add(summary.isLocked)
        .add(summary.isEdited)
        .value();
}
