// Text transforms, paste shapes, merging and splitting. The transform engine implements it; every
// operation is immediate, a pure function of its arguments.
#pragma once

#include "TavloDomain/ContentKind.h"
#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/ShapeContext.h"
#include "TavloDomain/SplitRule.h"
#include "TavloDomain/TransformDescriptor.h"
#include "TavloDomain/TransformID.h"

#include <string>
#include <vector>

namespace tavlo {

class Transforming {
public:
    virtual ~Transforming() = default;

    // The shapes that make sense for content of that kind and those representations, in the order
    // offered.
    virtual std::vector<PasteShape> availableShapes(ContentKind kind, const PasteboardPayload& payload) const = 0;
    // The payload rendered in the shape; throws when the shape does not apply.
    virtual PasteboardPayload renderShape(const PasteboardPayload& payload, PasteShape shape, const ShapeContext& context) const = 0;
    // Runs the transforms one after another on the text. A step may carry an argument after its
    // first colon (an empty one counts as none); an empty list gives the text unchanged. Throws for
    // a step the catalogue does not know or a transform that cannot handle its input.
    virtual std::string applyTransform(const std::vector<TransformID>& transforms, const std::string& text) const = 0;
    // The whole catalogue, in catalogue order.
    virtual std::vector<TransformDescriptor> transformDescriptors() const = 0;
    // One payload made of the given ones, in the options' order and with their separator; throws
    // "Nothing to merge" when there is nothing to merge.
    virtual PasteboardPayload merge(const std::vector<PasteboardPayload>& payloads, const MergeOptions& options) const = 0;
    // The parts of the text by the rule.
    virtual std::vector<std::string> split(const std::string& text, const SplitRule& rule) const = 0;
};

} // namespace tavlo
