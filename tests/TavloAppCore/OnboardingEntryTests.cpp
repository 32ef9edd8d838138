// Which repairs a permission status calls for, in order: pasteboard access when the desktop asks
// or refuses, then the accessibility grant when pastes are sent directly and keystrokes cannot be
// posted.
#include "TavloAppCore/OnboardingEntry.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(PermissionRepair, PasteboardAccessComesFirstAndAccessibilityOnlyForDirectPastes)
{
    using Mode = PasteRequest::Mode;
    const PermissionRepair accessibility{PermissionRepair::Accessibility{}};
    const auto access = [](PasteboardAccessState state) { return PermissionRepair{PermissionRepair::PasteboardAccess{state}}; };
    const struct {
        PermissionStatus status;
        Mode mode;
        std::vector<PermissionRepair> repairs;
    } cases[] = {
        {{false, false, PasteboardAccessState::denied}, Mode::direct, {access(PasteboardAccessState::denied), accessibility}},
        {{true, true, PasteboardAccessState::ask}, Mode::direct, {access(PasteboardAccessState::ask)}},
        {{true, false, PasteboardAccessState::allowed}, Mode::direct, {accessibility}},
        // Without assistive technologies keystrokes still post: nothing to repair.
        {{false, true, PasteboardAccessState::allowed}, Mode::direct, {}},
        {{false, false, PasteboardAccessState::allowed}, Mode::copyOnly, {}},
        {{true, true, PasteboardAccessState::notYetAsked}, Mode::direct, {}},
        {{true, true, PasteboardAccessState::unknown}, Mode::direct, {}},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(PermissionRepair::needed(cases[index].status, cases[index].mode), cases[index].repairs);
    }
}

} // namespace
} // namespace tavlo
