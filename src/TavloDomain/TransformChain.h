// A named sequence of text transforms, each run on the output of the one before.
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/TransformChainID.h"
#include "TavloDomain/TransformID.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tavlo {

struct TransformChain {
    TransformChainID id;
    std::string name;
    std::vector<TransformID> steps;

    bool operator==(const TransformChain&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TransformChain> {
    std::size_t operator()(const tavlo::TransformChain& chain) const noexcept
    {
        return tavlo::HashCombiner().add(chain.id).add(chain.name).add(chain.steps).value();
    }
};
