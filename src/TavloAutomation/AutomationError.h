// The one error every automation front end reports: a stable code that the command-line channel
// and scripts pass to their peers unchanged, and a message for a person.
//
// The message is the English text of the string table "AppIntents" under the error's key; a
// person is shown its translation in that table (AutomationTexts::text).
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>

namespace tavlo {

class AutomationError final : public std::exception {
public:
    enum class Case {
        notFound, // a clip, pinboard, transform or chain a request names does not exist
        sensitiveClip, // pasting or reading a sensitive clip without being allowed to
        noText, // the request needs a clip's text and the clip has none
        invalidArgument, // empty, too long, out of bounds, control characters, a smart pinboard
        permissionRequired, // the paste became a copy because pasting is not permitted
        disabled, // this kind of automation is turned off in the settings
        locked, // the application lock is engaged
        failed, // any other failure
        storageFull, // the library's disk is full: nothing could be stored
        libraryNeedsRepair, // the library is damaged, and the recovery screen waits for the user
        libraryUnwritable, // the library's folder cannot be written, and the screen says why
        copyHeld, // the library cannot take the copy now: it is held in memory and stored once it can
    };

    explicit AutomationError(Case errorCase) : case_(errorCase) { }
    static AutomationError notFound() { return AutomationError(Case::notFound); }
    static AutomationError sensitiveClip() { return AutomationError(Case::sensitiveClip); }
    static AutomationError noText() { return AutomationError(Case::noText); }
    static AutomationError invalidArgument() { return AutomationError(Case::invalidArgument); }
    static AutomationError permissionRequired() { return AutomationError(Case::permissionRequired); }
    static AutomationError disabled() { return AutomationError(Case::disabled); }
    static AutomationError locked() { return AutomationError(Case::locked); }
    static AutomationError failed() { return AutomationError(Case::failed); }
    static AutomationError storageFull() { return AutomationError(Case::storageFull); }
    static AutomationError libraryNeedsRepair() { return AutomationError(Case::libraryNeedsRepair); }
    static AutomationError libraryUnwritable() { return AutomationError(Case::libraryUnwritable); }
    static AutomationError copyHeld() { return AutomationError(Case::copyHeld); }

    // Every case in declaration order.
    static constexpr Case allCases[] = {
        Case::notFound, Case::sensitiveClip, Case::noText,      Case::invalidArgument,    Case::permissionRequired, Case::disabled,
        Case::locked,   Case::failed,        Case::storageFull, Case::libraryNeedsRepair, Case::libraryUnwritable,  Case::copyHeld};

    // The automation error a failure was: copyHeld for a copy the library could not take but holds,
    // storageFull for a library or blob write that found the disk full, failed for any other.
    static AutomationError of(std::exception_ptr failure);

    Case errorCase() const { return case_; }
    // "automation.not_found" and so on.
    std::string_view code() const;
    // The key of the message in the "AppIntents" table: "automation.error." and the case name.
    std::string_view resourceKey() const;
    std::string_view message() const;
    const char* what() const noexcept override { return message().data(); }

    bool operator==(const AutomationError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace tavlo

template <> struct std::hash<tavlo::AutomationError> {
    std::size_t operator()(const tavlo::AutomationError& error) const noexcept { return static_cast<std::size_t>(error.errorCase()); }
};
