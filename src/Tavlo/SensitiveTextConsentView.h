// The prompt before a program that asked over automation gets the text of sensitive clips: which
// program (its file name in the question, its path and process below), that the request came over
// D-Bus, that an interpreter's allowance covers every script it runs, that no answer within the
// time is a denial, and the buttons Deny (Escape and Return:
// the safe choice is the default), Allow Until Tavlo Quits and Allow Once. Tab and Space reach and
// press each of them; where clicks cannot be told from a program's, it says to use them.
//
// The view only reads the request and hands the choice to the consent model, which ends the
// prompt; the window that hosts it closes then.
#pragma once

#include "Platform/UI/View.h"
#include "TavloAutomation/AutomationCaller.h"

#include <memory>
#include <string>

namespace tavlo {

class SensitiveTextConsent;

struct SensitiveTextConsentView {
    std::shared_ptr<SensitiveTextConsent> consent;
    AutomationCaller caller;
    // No click reaches the prompt (UserHands cannot tell a program's from the user's).
    bool keysOnly = false;

    // The question's name for the program: the executable's file name.
    static std::string programName(const AutomationCaller& caller);

    ui::View body(ui::Context& context) const;
    bool operator==(const SensitiveTextConsentView&) const = default;
};

} // namespace tavlo
