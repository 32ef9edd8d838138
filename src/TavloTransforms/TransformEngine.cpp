// Chains run step by step over the catalogue; paste shapes, merging and splitting go to the shape
// renderer.
#include "TavloTransforms/TransformEngine.h"

#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/ShapeRenderer.h"
#include "TavloTransforms/TransformCatalog.h"

namespace tavlo {

TransformEngine::TransformEngine(const LinkCleaningRules& linkRules) : TransformEngine(linkRules, std::nullopt, currentTimeZoneIdentifier())
{
}

TransformEngine::TransformEngine(const LinkCleaningRules& linkRules, std::optional<std::string> locale, std::string timeZone)
    : linkCleaner_(linkRules), locale_(std::move(locale)), timeZone_(std::move(timeZone))
{
    // Dates are written in this zone; an unknown one fails here rather than in a transform later.
    ISO8601Writer{timeZone_};
}

std::vector<PasteShape> TransformEngine::availableShapes(ContentKind kind, const PasteboardPayload& payload) const
{
    return ShapeRenderer::availableShapes(kind, payload);
}

PasteboardPayload TransformEngine::renderShape(const PasteboardPayload& payload, PasteShape shape, const ShapeContext& context) const
{
    return ShapeRenderer::render(payload, shape, context);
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

PasteboardPayload TransformEngine::merge(const std::vector<PasteboardPayload>& payloads, const MergeOptions& options) const
{
    return ShapeRenderer::merge(payloads, options);
}

std::vector<std::string> TransformEngine::split(const std::string& text, const SplitRule& rule) const
{
    return ShapeRenderer::split(repairedUTF8(text), rule);
}

std::string TransformEngine::cleanLinks(std::string_view text) const
{
    return linkCleaner_.clean(repairedUTF8(text));
}

} // namespace tavlo
