// The errors of reading and writing the pasteboard.
#pragma once

#include "TavloDomain/PasteboardSnapshot.h"

#include <exception>
#include <optional>
#include <string>

namespace tavlo {

class PasteboardError final : public std::exception {
public:
    enum class Case {
        readTimedOut, // the read's time-out ran out; `partial` holds what had been gathered
        changedDuringRead, // the change count moved between the start and the end of the read
        superseded, // a newer read was submitted while this one waited for the reader
        writeFailed, // the pasteboard refused a write
    };

    static PasteboardError readTimedOut(PasteboardSnapshot partial);
    static PasteboardError changedDuringRead() { return PasteboardError(Case::changedDuringRead); }
    static PasteboardError superseded() { return PasteboardError(Case::superseded); }
    static PasteboardError writeFailed() { return PasteboardError(Case::writeFailed); }

    Case errorCase() const { return case_; }
    // Present for readTimedOut only.
    const std::optional<PasteboardSnapshot>& partial() const { return partial_; }
    const char* what() const noexcept override;

    bool operator==(const PasteboardError&) const = default;

private:
    explicit PasteboardError(Case errorCase, std::optional<PasteboardSnapshot> partial = std::nullopt)
        : case_(errorCase), partial_(std::move(partial))
    {
    }

    Case case_;
    std::optional<PasteboardSnapshot> partial_;
};

} // namespace tavlo
