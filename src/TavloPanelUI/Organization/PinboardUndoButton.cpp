/*
 * Draws an undo button for the last deleted pinboard and decides how long it stays visible. Each
 * draw compares the model's last deletion with the one noted in the view's state. A difference
 * starts a new showing with a higher generation and, if there is a deletion, a timer. Pressing the
 * button or the timer running out clears only the shown id, so the noted deletion stays known and
 * later draws do not bring the button back.
 */
#include "TavloPanelUI/Organization/PinboardUndoButton.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"

namespace tavlo {
namespace {

// Which deletion the button follows, and which showing of it a timer may end.
struct UndoShowing {
    // The deletion last seen in the model. It stays set after the button hides, which is how a
    // redraw tells an old deletion from a new one.
    std::optional<PinboardID> record;
    // The deletion whose button is visible, or none once it was pressed or timed out.
    std::optional<PinboardID> shown;
    // Goes up by one whenever the record changes, and a timer may hide the button only while its
    // own number is still current.
    std::int64_t generation = 0;
    bool operator==(const UndoShowing&) const = default;
};

ui::View button(const DeletedPinboard& deleted, const ui::State<UndoShowing>& showing,
                const std::shared_ptr<OrganizationModel>& organization, MainExecutor& main, PanelLayout layout,
                const std::optional<std::string>& undoKeycap, const Locale& locale)
{
    // Reads the state when pressed, not when drawn, so the record and generation written back are
    // the current ones. The button and its accessibility action share this closure.
    auto undo = [showing, organization, &main] {
        UndoShowing hidden = *showing;
        hidden.shown.reset();
        showing.set(hidden);
        // The model is passed as a parameter, not captured, because a coroutine's parameters live
        // in its frame while captures live in the lambda object, a temporary that is gone once
        // this statement ends.
        spawnDetached(
            main, [](std::shared_ptr<OrganizationModel> model) -> Task<void> { co_await model->restoreDeletedPinboard(); }(organization));
    };
    // Also serves as the accessibility label, so the full name is available there even when the
    // visible text is truncated.
    const std::string line = OrganizationStrings::undoDeleted(deleted.board.name, locale);
    std::vector<ui::View> parts{ui::Text(line)
                                    .foregroundStyle(TavloColor::textSecondary())
                                    .lineLimit(1)
                                    .truncationMode(ui::TruncationMode::middle)
                                    .frame(ui::FrameLimits{.maxWidth = 160})
                                    .fixedSize(true, false),
                                ui::Text(OrganizationStrings::undoButton(locale))
                                    .modifier(tavloFont(TavloFont::controlEmphasis))
                                    .foregroundStyle(TavloColor::textPrimary())};
    if (undoKeycap)
        parts.push_back(ui::View(TavloKeycap{.label = *undoKeycap, .style = TavloKeycap::Style::onSwatch()}).accessibilityHidden());
    const ui::View label = ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 6}, std::move(parts))
                               .modifier(tavloFont(TavloFont::meta))
                               .padding(ui::EdgeInsets{.leading = 10, .trailing = 10})
                               .frame(ui::FixedFrame{.height = layout == PanelLayout::shelf ? 26.0 : 28.0})
                               .background(ui::Capsule().fill(TavloColor::surfaceWell()))
                               .contentShape(ui::Capsule());
    return ui::Button(undo, label)
        .buttonStyle(ui::plainButtonStyle())
        .help(OrganizationStrings::undoButton(locale))
        .accessibilityLabel(line)
        .accessibilityHint(OrganizationStrings::undoButton(locale))
        .accessibilityAction(OrganizationStrings::undoButton(locale), undo)
        .testTag("scope.undo");
}

} // namespace

ui::View PinboardUndoButton::body(ui::Context& context) const
{
    const std::shared_ptr<OrganizationModel> organization = controller->app->organization;
    // Leaves before the model is dereferenced below.
    if (!organization)
        return ui::View();
    context.observe(organization->recentlyDeleted);
    const Locale& locale = context.environment(ui::env::locale);
    const std::optional<DeletedPinboard> deleted = organization->recentlyDeleted.get();
    const std::optional<PinboardID> record = deleted ? std::optional(deleted->board.id) : std::nullopt;
    const ui::State<UndoShowing> showing = context.state(UndoShowing{});
    UndoShowing now = *showing;
    // Also true when the record becomes empty: the new generation then makes a pending timer
    // harmless, and no new one starts.
    if (now.record != record || (now.generation == 0 && record)) {
        now = {record, record, now.generation + 1};
        showing.set(now);
        if (record) {
            MainExecutor& main = controller->platform().main;
            ContinuousClock& clock = controller->platform().clock;
            const std::int64_t generation = now.generation;
            // Deletion A gets generation 1 and B, two seconds later, generation 2. A's timer fires
            // at second 6, finds 2 and does nothing; B's hides the button at second 8. The
            // callback leaves the state to the main executor, which it holds by reference and
            // which must outlive it.
            clock.scheduleAt(clock.now() + Duration::seconds(shownSeconds), [showing, generation, &main] {
                main.execute([showing, generation] {
                    if (showing->generation == generation) {
                        UndoShowing hidden = *showing;
                        hidden.shown.reset();
                        showing.set(hidden);
                    }
                });
            });
        }
    }
    // The row stays when the button goes, so the button fades in and out with it.
    std::vector<ui::View> row{
        ui::Rectangle().fill(ui::Color{.alpha = 0}).frame(ui::FixedFrame{.width = 0, .height = 0}).accessibilityHidden(true)};
    // The test of `deleted` is needed because two empty ids would compare equal. Using `now` lets
    // a showing that began in this draw appear at once.
    if (deleted && now.shown == record)
        row.push_back(button(*deleted, showing, organization, controller->platform().main, layout,
                             PanelKeycaps::observing(context, *controller->app).command(PanelCommand::Case::undo), locale)
                          .transition());
    return ui::ZStack(std::move(row)).modifier(tavloAnimation(TavloMotion::fadeIn(), now.shown));
}

} // namespace tavlo
