// A transformation a user can pick to run on text: one transform of the catalogue, or a chain the
// user saved. Its identifier is stable: a transform's own identifier, or "chain:" and the chain's
// UUID in upper case, so renaming a chain changes its title but not its identifier.
#pragma once

#include "TavloDomain/TransformChain.h"
#include "TavloDomain/TransformDescriptor.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

class ResourceBundle;

struct TransformItem {
    std::variant<TransformDescriptor, TransformChain> value;

    static TransformItem transform(TransformDescriptor descriptor) { return TransformItem{std::move(descriptor)}; }
    static TransformItem chain(TransformChain chain) { return TransformItem{std::move(chain)}; }

    std::string id() const;
    // What to run: a chain's steps in order, or the one transform.
    std::vector<TransformID> steps() const;
    // A chain's name as saved, or the transform's title (TransformTitles) in the bundle.
    std::string title(const ResourceBundle& bundle) const;
    std::string title() const;

    bool operator==(const TransformItem&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TransformItem> {
    std::size_t operator()(const tavlo::TransformItem& item) const noexcept;
};
