// The error of pasting: the paste service and its pasted-files folder throw it, and the
// application classifies it into what the user is told. It carries no payload; the underlying
// failure (of the pasteboard, of the file system) is logged where it happens and not passed on.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>

namespace tavlo {

class PasteError final : public std::exception {
public:
    enum class Case {
        payloadUnavailable, // nothing that could be pasted: no items, or a file without content
        pasteboardWriteFailed, // the pasteboard, or a pasted file or its folder, could not be written
    };

    explicit PasteError(Case errorCase) : case_(errorCase) { }
    static PasteError payloadUnavailable() { return PasteError(Case::payloadUnavailable); }
    static PasteError pasteboardWriteFailed() { return PasteError(Case::pasteboardWriteFailed); }

    Case errorCase() const { return case_; }
    // The case name, as logs show it.
    std::string_view caseName() const;
    const char* what() const noexcept override;

    bool operator==(const PasteError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace tavlo

template <> struct std::hash<tavlo::PasteError> {
    std::size_t operator()(const tavlo::PasteError& error) const noexcept { return static_cast<std::size_t>(error.errorCase()); }
};
