/*
 * Answers each transform request with simple text or list operations whose result shows which
 * shape, transforms or payloads were passed in. Everything runs synchronously and without locks on
 * public fields the test sets and reads.
 */
#include "DomainFakes/FakeTransforming.h"

#include "TavloDomain/RawValueEnum.h"
#include "TavloDomain/TransformError.h"

#include <stdexcept>

namespace tavlo::testing {

namespace {

constexpr std::string_view plainTextType = "public.utf8-plain-text";

} // namespace

std::vector<PasteShape> FakeTransforming::availableShapes(ContentKind kind, const PasteboardPayload&) const
{
    const auto found = shapes.find(kind);
    return found == shapes.end() ? std::vector<PasteShape>{} : found->second;
}

PasteboardPayload FakeTransforming::renderShape(const PasteboardPayload& payload, PasteShape shape, const ShapeContext&) const
{
    // Checked before the payload is looked at, so a failing shape throws even for an empty
    // payload.
    if (failingShapes.contains(shape))
        throw TransformError::notApplicable("shape." + std::string(rawValue(shape)));
    PasteboardPayload rendered;
    for (const PasteboardItemSnapshot& item : payload.items) {
        for (const PasteboardRepresentation& representation : item.representations) {
            if (representation.type != plainTextType)
                continue;
            std::string text = std::string(rawValue(shape)) + ": ";
            text.append(representation.data.begin(), representation.data.end());
            rendered.items.push_back(
                PasteboardItemSnapshot{{{std::string(plainTextType), std::vector<std::uint8_t>(text.begin(), text.end())}}});
            // Stops at the item's first plain-text representation, so each item gives at most one
            // rendered item. Items without plain text are left out, and the result may be empty.
            break;
        }
    }
    return rendered;
}

std::string FakeTransforming::applyTransform(const std::vector<TransformID>& transforms, const std::string& text) const
{
    std::string result = text;
    // Each pass wraps the previous result, so the last transform ends up outermost: upper then
    // trim on "a" gives "trim(upper(a))". No transforms return the text unchanged.
    for (const TransformID& transform : transforms)
        result = transform.rawValue + "(" + result + ")";
    return result;
}

std::vector<TransformDescriptor> FakeTransforming::transformDescriptors() const
{
    return {};
}

PasteboardPayload FakeTransforming::merge(const std::vector<PasteboardPayload>& payloads, const MergeOptions& options) const
{
    // Kept before the empty check, so the options of a refused merge are recorded too.
    merges.push_back(options);
    if (payloads.empty())
        throw TransformError::invalidInput("Nothing to merge");
    PasteboardPayload merged;
    for (const PasteboardPayload& payload : payloads)
        merged.items.insert(merged.items.end(), payload.items.begin(), payload.items.end());
    return merged;
}

std::vector<std::string> FakeTransforming::split(const std::string& text, const SplitRule&) const
{
    // Starts with one empty line so that back() is valid from the first character. Empty text
    // therefore gives one empty line, and "a\n" gives "a" and an empty line.
    std::vector<std::string> lines{""};
    for (const char character : text) {
        if (character == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(character);
    }
    return lines;
}

} // namespace tavlo::testing
