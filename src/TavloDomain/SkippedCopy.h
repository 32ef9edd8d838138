// A copy larger than the size limit, which capture did not store in full. The panel shows it as a
// placeholder that the user can still keep, by its `id`.
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ContentKind.h"
#include "TavloSupport/Timestamp.h"
#include "TavloSupport/UUID.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tavlo {

struct SkippedCopy {
    UUID id;
    ContentKind kind; // the kind it would have had
    std::int64_t byteSize;
    std::int64_t limit; // the size limit in bytes it exceeded
    std::optional<AppIdentity> app;
    Timestamp at;
    bool wasPartlySaved;

    bool operator==(const SkippedCopy&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::SkippedCopy> {
    std::size_t operator()(const tavlo::SkippedCopy& copy) const noexcept;
};
