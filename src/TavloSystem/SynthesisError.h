// Why a keystroke was not synthesised.
#pragma once

#include <exception>
#include <string_view>

namespace tavlo {

class SynthesisError final : public std::exception {
public:
    enum class Code {
        notTrusted, // the process may not post events
        secureInputActive, // secure keyboard entry is on
        eventCreationFailed, // no event could be made, or the key does not fit
    };

    explicit SynthesisError(Code code) : code_(code) { }

    Code code() const { return code_; }
    // The case name, as logs show it.
    std::string_view caseName() const;
    const char* what() const noexcept override;

    bool operator==(const SynthesisError& other) const { return code_ == other.code_; }

private:
    Code code_;
};

} // namespace tavlo
