// The failures of the settings store that reach a caller.
#pragma once

#include <stdexcept>

namespace tavlo {

class SettingsError : public std::runtime_error {
public:
    enum class Code {
        // Settings data that is not a settings document (not JSON, or not a JSON object).
        corruptData,
    };

    explicit SettingsError(Code code);

    Code code() const { return code_; }

private:
    Code code_;
};

} // namespace tavlo
