// Notice that a repeated copy was merged into the previous clip instead of becoming a new one:
// the clip it went into, whether text or files were merged, and when.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tavlo {

struct CopyMerge {
    // Text, or a number of files. Merged files with a count of 0 still differ from text.
    class Kind {
    public:
        static Kind text() { return Kind(std::nullopt); }
        static Kind files(std::int64_t fileCount) { return Kind(fileCount); }

        // The number of files of a `files` merge; none for text.
        std::optional<std::int64_t> fileCount() const { return fileCount_; }

        bool operator==(const Kind&) const = default;

    private:
        explicit Kind(std::optional<std::int64_t> fileCount) : fileCount_(fileCount) { }
        std::optional<std::int64_t> fileCount_;
    };

    ClipID clip;
    Kind kind;
    Timestamp at;

    bool operator==(const CopyMerge&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::CopyMerge::Kind> {
    std::size_t operator()(const tavlo::CopyMerge::Kind& kind) const noexcept;
};

template <> struct std::hash<tavlo::CopyMerge> {
    std::size_t operator()(const tavlo::CopyMerge& merge) const noexcept;
};
