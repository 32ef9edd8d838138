// Why a global shortcut could not be registered.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace tavlo {

class HotkeyError final : public std::exception {
public:
    enum class Code {
        registrationFailed, // the desktop refused; status() says how
        alreadyRegisteredInTavlo, // another shortcut of this program holds it
        systemReserved, // an enabled shortcut of the system
        heldByAnotherProgram, // another client of the display server has grabbed it
    };

    static HotkeyError registrationFailed(std::int32_t status) { return HotkeyError(Code::registrationFailed, status); }
    static HotkeyError alreadyRegisteredInTavlo() { return HotkeyError(Code::alreadyRegisteredInTavlo, 0); }
    static HotkeyError systemReserved() { return HotkeyError(Code::systemReserved, 0); }
    static HotkeyError heldByAnotherProgram() { return HotkeyError(Code::heldByAnotherProgram, 0); }

    Code code() const { return code_; }
    // The status of a failed registration; 0 for the other cases.
    std::int32_t status() const { return status_; }
    std::string_view caseName() const;
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const HotkeyError& other) const { return code_ == other.code_ && status_ == other.status_; }

private:
    HotkeyError(Code code, std::int32_t status);

    Code code_;
    std::int32_t status_;
    std::string description_;
};

} // namespace tavlo
