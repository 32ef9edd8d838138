// The search form of a list of names (tags, pinboards), kept from one call to the next while the
// names stay the same. An overlay's filter asks for it on every keystroke, and normalizing a few
// thousand names costs more than the rest of the keystroke; comparing them with the names seen
// last costs little.
#pragma once

#include "TavloSupport/SearchText.h"

#include <string>
#include <vector>

namespace tavlo {

class NormalizedNames {
public:
    // The normalized `name` of each of `named`, in order.
    template <typename Named> const std::vector<std::string>& of(const std::vector<Named>& named)
    {
        if (!holds(named)) {
            names_.clear();
            normalized_.clear();
            names_.reserve(named.size());
            normalized_.reserve(named.size());
            for (const Named& each : named) {
                names_.push_back(each.name);
                normalized_.push_back(SearchText::normalized(each.name));
            }
        }
        return normalized_;
    }

private:
    template <typename Named> bool holds(const std::vector<Named>& named) const
    {
        if (named.size() != names_.size())
            return false;
        for (std::size_t index = 0; index < named.size(); ++index) {
            if (named[index].name != names_[index])
                return false;
        }
        return true;
    }

    std::vector<std::string> names_;
    std::vector<std::string> normalized_;
};

} // namespace tavlo
