// Whether a paste puts the previous clipboard back afterwards. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class ClipboardRestorePolicy {
    afterAlteredPastes,
    always,
    never,
};

template <> struct RawValues<ClipboardRestorePolicy> {
    static constexpr std::array<std::string_view, 3> texts{"afterAlteredPastes", "always", "never"};
};

// Whether to restore, given whether the paste altered the clip (the caller decides what counts as
// altered).
constexpr bool shouldRestore(ClipboardRestorePolicy policy, bool altered)
{
    switch (policy) {
    case ClipboardRestorePolicy::afterAlteredPastes:
        return altered;
    case ClipboardRestorePolicy::always:
        return true;
    case ClipboardRestorePolicy::never:
        return false;
    }
    return altered;
}

} // namespace tavlo
