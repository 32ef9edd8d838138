/*
 * Builds the consent prompt from the caller's executable path and process number, and turns a
 * button press or a key into an answer on the shared consent model. The text is gathered first as
 * a list of paragraphs, two of them conditional, then laid out as a heading above a row of three
 * buttons. The button actions and the key monitor hold their own shared pointers to the model, so
 * they stay valid after the view value they were made from is gone.
 */
#include "Tavlo/SensitiveTextConsentView.h"

#include "Tavlo/AppStrings.h"
#include "TavloAppCore/SensitiveTextConsent.h"
#include "TavloAutomation/ScriptInterpreters.h"
#include "TavloDesign/TavloColor.h"
#include "TavloOnboardingUI/OnboardingButton.h"
#include "TavloOnboardingUI/OnboardingHeading.h"

#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"

#include <filesystem>

namespace tavlo {

namespace {

using Answer = SensitiveTextConsent::Answer;

// Returns true only after it has denied, and false for a key it leaves alone. Tab and Space fall
// through that way, so the buttons can still be reached and pressed.
bool handleKey(const std::shared_ptr<SensitiveTextConsent>& consent, const ui::KeyPress& press)
{
    // A key held with a modifier is no answer: Shift+Escape passes through, plain Escape denies.
    if (!press.modifiers.isEmpty())
        return false;
    if (press.key != ui::KeyPress::Key::escape && press.key != ui::KeyPress::Key::enter)
        return false;
    consent->answer(Answer::deny);
    return true;
}

} // namespace

std::string SensitiveTextConsentView::programName(const AutomationCaller& caller)
{
    // For example, /usr/bin/python3 becomes python3.
    return std::filesystem::path(caller.executable).filename().string();
}

ui::View SensitiveTextConsentView::body(ui::Context&) const
{
    const std::string process = std::to_string(caller.processID);
    const std::string program = programName(caller);
    std::vector<std::string> paragraphs{AppStrings::format("app.consent.body %@ %@", {caller.executable, process})};
    // The test goes by file name, not by the full path. The text has two placeholders, and both
    // take the same name.
    if (ScriptInterpreters::isInterpreter(program))
        paragraphs.push_back(AppStrings::format("app.consent.sharedIdentity %@ %@", {program, program}));
    paragraphs.push_back(AppStrings::text("app.consent.advice"));
    if (keysOnly)
        paragraphs.push_back(AppStrings::text("app.prompt.keysOnly"));
    // The title carries only the short name; the full path and process number are in the first
    // paragraph. The paragraphs are moved into the heading here, so the list must not be read
    // after this.
    const ui::View header = ui::HStack({ui::VerticalAlignment::top, 16},
                                       {
                                           ui::Symbol("lock.fill", 36).foregroundStyle(TavloColor::textSecondary()).accessibilityHidden(),
                                           OnboardingHeading{AppStrings::format("app.consent.title %@", {program}), std::move(paragraphs),
                                                             ui::HorizontalAlignment::leading, false},
                                       });
    // Works in two steps: choose(Answer::deny) answers nothing yet, but returns an action without
    // parameters that does so when its button is pressed.
    const auto choose = [consent = consent](Answer answer) { return [consent, answer] { consent->answer(answer); }; };
    // The padding of 24 on both sides takes 48 of the fixed width of 528, which leaves 480 for the
    // content.
    return ui::VStack({ui::HorizontalAlignment::leading, 20},
                      {
                          header,
                          ui::HStack({ui::VerticalAlignment::center, 12},
                                     {
                                         OnboardingButton(AppStrings::text("app.consent.deny"), OnboardingButtonKind::prominent,
                                                          choose(Answer::deny))
                                             .testTag("consent.deny"),
                                         ui::Spacer(0),
                                         OnboardingButton(AppStrings::text("app.consent.allowUntilQuit"), OnboardingButtonKind::bordered,
                                                          choose(Answer::allowUntilQuit))
                                             .testTag("consent.allowUntilQuit"),
                                         OnboardingButton(AppStrings::text("app.consent.allowOnce"), OnboardingButtonKind::bordered,
                                                          choose(Answer::allowOnce))
                                             .testTag("consent.allowOnce"),
                                     }),
                      })
        .padding(24)
        .frame(ui::FixedFrame{.width = 480 + 48})
        .onKeyMonitor([consent = consent](const ui::KeyPress& press) { return handleKey(consent, press); })
        .testTag("consent.root");
}

} // namespace tavlo
