// Paste shapes, rendering and merging with fixed answers, for models that only pass content
// through the transforms port. Shapes per kind are whatever the test set (none by default); a
// rendering puts the shape's raw name and ": " before the text of each item's first plain-text
// representation ("quote: hello"); a shape set to fail throws as the engine does for a shape that
// does not apply. A merge joins the items of the payloads in order into one payload and, like the
// engine, refuses an empty list; the options of every merge are kept. A transform wraps the text in
// its identifier ("upper(text)"), in order. Every rule splits at line feeds, keeping empty lines.
#pragma once

#include "TavloDomain/Transforming.h"

#include <map>
#include <vector>
#include <set>

namespace tavlo::testing {

class FakeTransforming final : public Transforming {
public:
    std::map<ContentKind, std::vector<PasteShape>> shapes;
    std::set<PasteShape> failingShapes;
    mutable std::vector<MergeOptions> merges;

    std::vector<PasteShape> availableShapes(ContentKind kind, const PasteboardPayload& payload) const override;
    PasteboardPayload renderShape(const PasteboardPayload& payload, PasteShape shape, const ShapeContext& context) const override;
    std::string applyTransform(const std::vector<TransformID>& transforms, const std::string& text) const override;
    std::vector<TransformDescriptor> transformDescriptors() const override;
    PasteboardPayload merge(const std::vector<PasteboardPayload>& payloads, const MergeOptions& options) const override;
    std::vector<std::string> split(const std::string& text, const SplitRule& rule) const override;
};

} // namespace tavlo::testing
