/*
 * Stacks a lock symbol, a title and two buttons that share one action. A press reaches the
 * controller through a weak pointer and spawns a coroutine on the main executor, which awaits the
 * lock model's `unlock`. The view keeps no state of its own and does not look at the outcome.
 */
#include "TavloPanelUI/LockedPanelView.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloProminentButtonTintModifier.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <limits>

namespace tavlo {
namespace {

constexpr double lockSymbolSize = 40;
constexpr double lockedStackSpacing = 8;

// Takes its arguments by value so that the coroutine's frame owns the lock model and the reason
// while it is suspended, even if the panel goes away.
Task<void> unlock(std::shared_ptr<AppLockModel> lock, std::string reason)
{
    co_await lock->unlock(std::move(reason));
}

} // namespace

ui::View LockedPanelView::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // Weak, so the buttons do not keep the controller alive; a press after it is gone does
    // nothing.
    const std::weak_ptr<PanelController> weak = controller;
    // The reason is worded now and captured as text, so the closure holds no reference to the
    // locale.
    const std::function<void()> askToUnlock = [weak, reason = PanelUIStrings::lockReason(locale)] {
        if (const std::shared_ptr<PanelController> alive = weak.lock())
            spawnDetached(alive->platform().main, unlock(alive->app->appLock, reason));
    };
    const double unbounded = std::numeric_limits<double>::infinity();
    return ui::VStack(ui::VStackLayout{.spacing = lockedStackSpacing},
                      {ui::Symbol("lock.fill", lockSymbolSize).foregroundStyle(TavloColor::textTertiary()),
                       ui::Text(PanelUIStrings::lockTitle(locale))
                           .modifier(tavloFont(TavloFont::bodyEmphasis))
                           .foregroundStyle(TavloColor::textPrimary()),
                       ui::Button(PanelUIStrings::lockUnlock(locale), askToUnlock)
                           .buttonStyle(ui::borderedProminentButtonStyle())
                           .modifier(tavloProminentButtonTint()),
                       ui::Button(PanelUIStrings::lockPassword(locale), askToUnlock)
                           .buttonStyle(ui::plainButtonStyle())
                           .foregroundStyle(TavloColor::accent())})
        .frame(ui::FrameLimits{.maxWidth = unbounded, .maxHeight = unbounded})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .testTag("panel.locked");
}

} // namespace tavlo
