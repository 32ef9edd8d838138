// Chains run step by step over the catalogue. Paste shapes, merging and splitting belong to the
// rich-text services and are not built yet.
#include "TavloTransforms/TransformEngine.h"

#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/TransformError.h"
#include "TavloSupport/TavloUnimplemented.h"
#include "TavloTransforms/TransformCatalog.h"

namespace tavlo {

TransformEngine::TransformEngine(const LinkCleaningRules& linkRules)
    : TransformEngine(linkRules, std::nullopt, currentTimeZoneIdentifier())
{
}

TransformEngine::TransformEngine(const LinkCleaningRules& linkRules, std::optional<std::string> locale,
                                 std::string timeZone)
    : linkCleaner_(linkRules), locale_(std::move(locale)), timeZone_(std::move(timeZone))
{
    // Dates are written in this zone; an unknown one fails here rather than in a transform later.
    ISO8601Writer{timeZone_};
}

std::vector<PasteShape> TransformEngine::availableShapes(ContentKind, const PasteboardPayload&) const
{
    throw TavloUnimplemented();
}

PasteboardPayload TransformEngine::renderShape(const PasteboardPayload&, PasteShape, const ShapeContext&) const
{
    throw TavloUnimplemented();
}

std::string TransformEngine::applyTransform(const std::vector<TransformID>& transforms, const std::string& text) const
{
    const TransformCatalog::Environment environment{locale_, timeZone_, linkCleaner_};
    std::string current = repairedUTF8(text);
    for (const TransformID& transform : transforms) {
        const std::string step = repairedUTF8(transform.rawValue);
        const std::size_t colon = step.find(':');
        const std::string_view name = std::string_view(step).substr(0, colon);
        std::optional<std::string_view> argument;
        if (colon != std::string::npos && colon + 1 < step.size())
            argument = std::string_view(step).substr(colon + 1);
        const TransformCatalog::Entry* entry = TransformCatalog::entry(name);
        if (!entry)
            throw TransformError::unknown(step);
        current = entry->run(current, argument, environment);
    }
    return current;
}

std::vector<TransformDescriptor> TransformEngine::transformDescriptors() const
{
    std::vector<TransformDescriptor> descriptors;
    for (const TransformCatalog::Entry& entry : TransformCatalog::entries())
        descriptors.push_back({TransformID{std::string(entry.id)}, std::string(entry.group), entry.isLossless});
    return descriptors;
}

PasteboardPayload TransformEngine::merge(const std::vector<PasteboardPayload>&, const MergeOptions&) const
{
    throw TavloUnimplemented();
}

std::vector<std::string> TransformEngine::split(const std::string&, const SplitRule&) const
{
    throw TavloUnimplemented();
}

std::string TransformEngine::cleanLinks(std::string_view text) const
{
    return linkCleaner_.clean(repairedUTF8(text));
}

} // namespace tavlo
