/*
 * Turns a one-time code clip into a live card and starts its paste, copy and delete. The static
 * functions split the text, group it and work out the time left from a `now` passed in, so the
 * drawing, the spoken label and the palette's row agree for the same moment. `body` hands the
 * drawing to `ExpiryTimeline`, which calls it with a fresh `now`, and puts the surface, selection
 * ring and input handlers around the result. Actions from the card and its menu go through
 * `runOnPanel`, which turns a weak controller reference into a coroutine spawned on the main
 * executor.
 */
#include "TavloPanelUI/Clips/CodeSlotCard.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloCountdownRing.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloPanelUI/Clips/ExpiryTimeline.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelFooterStrings.h"
#include "TavloPanelUI/Strings/PanelLabels.h"

#include <algorithm>
#include <cctype>

namespace tavlo {
namespace {

constexpr double codeRingDiameter = 20;
constexpr double codeRingLineWidth = 2;
// The compact card keeps the whole code on one line of a 96-wide card, so its text may shrink to
// this share of its size before it is cut.
constexpr double compactCodeShrink = 0.6;

// Starts a panel coroutine from a UI callback that may fire after the controller is gone; then it
// does nothing. The strong reference lasts only for this call. The operations take the panel as a
// `shared_ptr` by value, so the coroutine's own frame keeps the panel alive while it is suspended.
template <typename Operation, typename... Arguments>
void runOnPanel(const std::weak_ptr<PanelController>& weak, Operation operation, Arguments... arguments)
{
    const std::shared_ptr<PanelController> alive = weak.lock();
    if (!alive)
        return;
    spawnDetached(alive->platform().main, operation(alive->app->panel, std::move(arguments)...));
}

} // namespace

std::vector<std::string> CodeSlotCard::characters(std::string_view text)
{
    std::vector<std::string> found;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the sequence's length. A stray continuation byte (0x80 to 0xBF)
        // counts as one byte, so the loop moves on even in malformed text.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view character = text.substr(at, length);
        // Advances by what `substr` returned, not by `length`: a sequence cut off at the end of
        // the text comes back shorter, and `at` then stops exactly at the end.
        at += character.size();
        // `isspace` is defined only for values of an unsigned char, hence the cast. The multi-byte
        // spaces it cannot see (no-break, figure, narrow no-break, ideographic) are compared as
        // whole sequences.
        const bool isSpace = character.size() == 1
            ? std::isspace(static_cast<unsigned char>(character[0])) != 0
            : character == "\u00A0" || character == "\u2007" || character == "\u202F" || character == "\u3000";
        if (!isSpace)
            found.emplace_back(character);
    }
    return found;
}

CodeSlotCard::Countdown CodeSlotCard::countdown(const ClipSummary& code, Timestamp now)
{
    if (!code.expiresAt)
        return {};
    // An expiry already past counts as 0 left, so neither the seconds nor the ring go negative.
    const std::int64_t remaining = std::max<std::int64_t>(0, code.expiresAt->milliseconds - now.milliseconds);
    // The floor of one second keeps the divisor above zero when the last use is at or after the
    // expiry.
    const std::int64_t lifetime = std::max<std::int64_t>(1000, code.expiresAt->milliseconds - code.lastUsedAt.milliseconds);
    // Adding 999 before the division rounds up, so 0 shows only once the code has expired: 1 ms
    // left still reads 1. With 29,500 ms left of a 60,000 ms lifetime this gives 30 seconds and a
    // fraction of about 0.49. The cap at 1 covers a `now` earlier than the last use.
    return {(remaining + 999) / 1000, std::min(1.0, static_cast<double>(remaining) / static_cast<double>(lifetime))};
}

std::vector<std::string> CodeSlotCard::codeGroups(std::string_view text)
{
    const std::vector<std::string> kept = characters(text);
    // Four characters stay whole because cutting by three would leave a single one alone: "1234"
    // is one group, "12345" becomes "123" and "45", and "1234567" becomes "123", "456" and "7".
    if (kept.size() <= 4)
        return {joinedPieces(kept, "")};
    std::vector<std::string> groups;
    for (std::size_t index = 0; index < kept.size(); ++index) {
        if (index % 3 == 0)
            groups.emplace_back();
        groups.back() += kept[index];
    }
    return groups;
}

std::string CodeSlotCard::accessibilityLabel(const ClipSummary& code, const Locale& locale, Timestamp now)
{
    // Spaces between the characters make a screen reader say them one by one rather than as a
    // single number. Without a source application an empty name is passed on.
    return PanelUIStrings::areaCodeSlot(joinedPieces(characters(code.previewText), " "),
                                        code.sourceApp ? code.sourceApp->displayName : std::string(),
                                        durationLabel(countdown(code, now).seconds), locale);
}

void CodeSlotCard::paste(const std::weak_ptr<PanelController>& controller)
{
    runOnPanel(controller, pasteCode);
}

Task<void> CodeSlotCard::pasteCode(std::shared_ptr<PanelModel> panel)
{
    co_await panel->pasteOneTimeCode();
}

// Unlike paste and delete, which act on the panel's current one-time code, copy acts on the clip
// IDs given to it.
Task<void> CodeSlotCard::copyCode(std::shared_ptr<PanelModel> panel, std::vector<ClipID> code)
{
    co_await panel->perform(ClipAction::simple(ClipAction::Simple::copy), std::move(code));
}

Task<void> CodeSlotCard::deleteCode(std::shared_ptr<PanelModel> panel)
{
    co_await panel->deleteOneTimeCode();
}

std::vector<ui::MenuItem> CodeSlotMenu::items(const Locale& locale) const
{
    // The actions capture the weak reference and the ID rather than this menu, so they stay valid
    // after it is gone, and the controller is looked up when an item is chosen.
    const std::weak_ptr<PanelController> weak = controller;
    const ClipID id = code.id;
    ui::MenuItem paste{.title = PanelUIStrings::codePaste(locale), .action = [weak] { CodeSlotCard::paste(weak); }};
    ui::MenuItem copy{.title = PanelUIStrings::codeCopy(locale),
                      .action = [weak, id] { runOnPanel(weak, CodeSlotCard::copyCode, std::vector<ClipID>{id}); }};
    ui::MenuItem remove{.title = PanelUIStrings::codeDelete(locale), .isDestructive = true, .action = [weak] {
                            runOnPanel(weak, CodeSlotCard::deleteCode);
                        }};
    return {std::move(paste), std::move(copy), ui::MenuItem::separator(), std::move(remove)};
}

ui::View CodeSlotCard::body(ui::Context& context) const
{
    // Copied, not referenced: the timeline and context menu closures below run after this call has
    // returned.
    const Locale locale = context.environment(ui::env::locale);
    const PanelModel& panel = *controller->app->panel;
    // Both values are read below, so both are observed: a change of focus moves the selection
    // ring, and a change of `hintsVisible` adds or drops the keycap.
    context.observe(controller->app->panel->focused);
    context.observe(controller->hintsVisible);
    const bool compact = density == ClipCardDensity::compact;
    const double radius = card(density).radius;
    const bool hints = controller->hintsVisible.get();
    // The closure takes copies of what it draws and not `this`, since it runs again on later
    // ticks.
    const ClipSummary shown = code;
    const ui::View content = ExpiryTimeline(true, controller->platform().time, [shown, compact, hints, radius, locale](Timestamp now) {
        // Time left is worked out anew from the tick's `now` instead of being counted down, so a
        // late or missed tick cannot make it drift.
        const Countdown left = countdown(shown, now);
        const std::vector<std::string> groups = codeGroups(shown.previewText);
        ui::View codeText = [&]() -> ui::View {
            if (compact)
                return ui::Text(joinedPieces(groups, ""))
                    .modifier(tavloFont(TavloFont::otpCompact))
                    .foregroundStyle(TavloColor::textPrimary())
                    .lineLimit(1)
                    .minimumScaleFactor(compactCodeShrink);
            std::vector<ui::View> lines;
            for (const std::string& group : groups)
                lines.push_back(ui::Text(group).modifier(tavloFont(TavloFont::otp)).foregroundStyle(TavloColor::textPrimary()));
            return ui::VStack(ui::VStackLayout{.spacing = 0}, std::move(lines));
        }();
        // The spacers above and below the code share the free height, which keeps the code centred
        // between the source line and the countdown.
        std::vector<ui::View> rows{
            ui::HStack(ui::HStackLayout{.spacing = 4},
                       {ui::View(TavloTypeBadge{.kind = TavloSymbol::Kind::oneTimeCode, .size = TavloTypeBadge::Size::regular}),
                        ui::Text(shown.sourceApp ? shown.sourceApp->displayName : std::string())
                            .modifier(tavloFont(TavloFont::meta))
                            .foregroundStyle(TavloColor::textSecondary())
                            .lineLimit(1)}),
            ui::Spacer(0), codeText.testTag("codeSlot.code"), ui::Spacer(0),
            ui::HStack(
                ui::HStackLayout{.spacing = 4},
                {TavloCountdownRing(left.fraction, codeRingDiameter, codeRingLineWidth),
                 ui::Text(durationLabel(left.seconds)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary())})};
        if (hints)
            rows.push_back(
                TavloKeycap{.label = std::string(keycap), .style = TavloKeycap::Style::onSwatch(), .accessibilityLabel = std::nullopt});
        // The card has a fixed width but takes all the height offered. Its parts are hidden from
        // screen readers in favour of one label, rebuilt with the same `now` as the drawing.
        return ui::VStack(ui::VStackLayout{.spacing = 6}, std::move(rows))
            .padding(ui::EdgeInsets{.top = 10, .leading = 8, .bottom = 10, .trailing = 8})
            .frame(ui::FixedFrame{.width = width})
            .frame(ui::FrameLimits{.maxHeight = std::numeric_limits<double>::infinity()})
            .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
            .accessibilityLabel(accessibilityLabel(shown, locale, now));
    });
    const ui::State<bool> hovered = context.state(false);
    const std::weak_ptr<PanelController> weak = controller;
    const CodeSlotMenu menu{controller, code};
    // Surface, ring and handlers sit outside the timeline's closure, so hover state and input do
    // not depend on its ticks. Surface, ring and click area share one radius and so follow the
    // same outline.
    return content.modifier(tavloCardSurface(radius, *hovered))
        .modifier(tavloSelectionRing(panel.focused.get() == code.id ? TavloSelectionState::selected : TavloSelectionState::none, radius))
        .contentShape(ui::RoundedRectangle(radius))
        .onHover([hovered](bool inside) { hovered.set(inside); })
        .onTap([weak](int, ui::EventModifiers) { paste(weak); })
        .contextMenu([menu, locale] { return menu.items(locale); })
        .accessibilityAddTraits(ui::AccessibilityTraits::button)
        .accessibilityAction("press", [weak] { paste(weak); })
        .testTag("shelf.codeSlot");
}

} // namespace tavlo
