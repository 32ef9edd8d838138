/*
 * Draws a clip as a card in three stages. `ShelfCardCell::body` fetches the cell state,
 * `ShelfCard::body` settles everything that depends on it into a `ShelfCardFace`, and the face's
 * `column` lays out the rows for a given moment. The expiry timeline can call `column` again with
 * a later time, so anything that depends on the clock takes `now` as an argument and the rest is
 * fixed in the face. The static functions of `ShelfCard` make the layout choices from plain
 * values, and the face follows them.
 */
#include "TavloPanelUI/Shelf/ShelfCard.h"

#include "Platform/Text/LocalizedInteger.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloCountdownRing.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloDesign/TavloSignalBadge.h"
#include "TavloDesign/TavloStroke.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloDomain/Tag.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Clips/ArrivalDot.h"
#include "TavloPanelUI/Clips/ClipCellSupport.h"
#include "TavloPanelUI/Clips/ClipChrome.h"
#include "TavloPanelUI/DepartMarkers.h"
#include "TavloPanelUI/Clips/ClockRedraw.h"
#include "TavloPanelUI/Clips/ExpiryTimeline.h"
#include "TavloPanelUI/Clips/HighlightedTitle.h"
#include "TavloPanelUI/Palette/PaletteRow.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelToolStrings.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/PressAndHold.h"
#include "TavloPanelUI/RenameField.h"
#include "TavloPanelUI/Clips/SampleBadge.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tavlo {
namespace {

using Kind = TavloSymbol::Kind;

constexpr double headerBase = 18;
constexpr double titleBase = 16;
constexpr double badgeBase = 14;
constexpr double cardHeaderSpacing = 6;
constexpr double markSpacing = 4;
constexpr double markGlyph = 10;
constexpr double revealButtonDiameter = 20;
constexpr double hoverButtonSide = 20;
constexpr double ringDiameter = 16;
constexpr double ringLineWidth = 2;
constexpr double pinboardDotDiameter = 6;
// `boardsBeyondDots` counts from this number, so it has to agree with how many dots
// `ClipChrome::boardDots` draws.
constexpr std::size_t dotsShown = 3;
constexpr double orderBadgeDiameter = 18;
// Negative on both axes, so the order badge sticks out past the card's top leading corner instead
// of covering the header.
constexpr double orderBadgeOutset = -5;
constexpr double arrivalDotGap = 4;
// In seconds, the last hour of a clip's life. At 3600 an unmasked card still shows its age, at
// 3599 the countdown.
constexpr std::int64_t countdownFrom = 3600;
constexpr std::size_t revealedTextLimit = 4096;

bool isOneOf(Kind kind, std::initializer_list<Kind> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// `fixedSize` keeps the text at its natural width, so a tight row has to take the space from
// something else.
ui::View metaText(std::string text)
{
    return ui::Text(std::move(text))
        .modifier(tavloFont(TavloFont::meta))
        .foregroundStyle(TavloColor::textSecondary())
        .lineLimit(1)
        .fixedSize();
}

ui::View mark(std::string_view symbol)
{
    return ui::Symbol(std::string(symbol), markGlyph).foregroundStyle(TavloColor::glyphSecondary());
}

ui::View countdownView(const ClipSummary& clip, std::int64_t secondsLeft)
{
    return ui::HStack(ui::HStackLayout{.spacing = markSpacing},
                      {TavloCountdownRing(ShelfCard::countdownFraction(clip, secondsLeft), ringDiameter, ringLineWidth),
                       metaText(durationLabel(secondsLeft))})
        .testTag("shelf.card.countdown");
}

// The revealed text of a clip held revealed, cut to what a card can show.
std::optional<std::string> revealedTextOf(const PanelController& controller, ClipID id)
{
    // The text is copied out inside the read callback, so nothing points into the map once the
    // read is over. A clip without an entry gives no text, and the preview then keeps the
    // summary's own.
    return controller.revealedTexts.read([&](const auto& texts) -> std::optional<std::string> {
        const auto found = texts.find(id);
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second.substr(0, revealedTextLimit));
    });
}

// What a card draws, settled when its body is evaluated; the expiry timeline draws it again as the
// clip's time runs out.
struct ShelfCardFace {
    // A full copy, because the timeline's closure holds the face and runs after `ShelfCard::body`
    // has returned.
    ShelfCard card;
    // Shared with the cell behaviour that is wrapped around the finished card, so both work from
    // the same descriptor.
    std::shared_ptr<const ClipChrome> chrome;
    Locale locale;
    ShelfCard::Metrics size;
    bool compact = false;
    // The clip needs revealing. This stays true while the user holds it revealed, so the reveal
    // button remains in place and the metadata stays off the badge row.
    bool masked = false;
    // Whether a title row is drawn; when it is not, `preview` takes over its height.
    bool titled = false;
    bool sampled = false;
    // Masked, and the user holds it revealed.
    bool reveals = false;
    // Filled only while `reveals` is true, and empty even then if the controller holds no text for
    // the clip.
    std::optional<std::string> revealedText;
    bool reduceMotion = false;
    bool isHovered = false;
    // A handle to state kept by the view context; the reveal button's callbacks write to it and
    // the next evaluation of the body reads it.
    ui::State<bool> revealPressed;

    ui::View column(Timestamp now) const
    {
        // Worked out once per call, so the accessory in the header and the opacity of the whole
        // card agree on the time left.
        const std::optional<std::int64_t> secondsLeft = chrome->secondsUntilExpiry(now);
        std::vector<ui::View> rows{headerRow(now, secondsLeft), preview()};
        if (titled)
            rows.push_back(titleLine());
        if (!compact)
            rows.push_back(badgeRow(now));
        // Takes up the height that is left, which keeps the rows at the top of the fixed frame
        // instead of centred in it.
        rows.push_back(ui::Spacer(0));
        return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(rows))
            .frame(ui::FixedFrame{.width = size.width, .height = size.height})
            .modifier(tavloCardSurface(size.radius, isHovered))
            .opacity(PaletteRow::expiryOpacity(secondsLeft));
    }

    // The kind badge, the source application, the marks (compact) or the source label, then the
    // accessory at the far end.
    ui::View headerRow(Timestamp now, std::optional<std::int64_t> secondsLeft) const
    {
        const ClipDescriptor& descriptor = chrome->descriptor;
        std::vector<ui::View> header{
            TavloTypeBadge{.kind = descriptor.symbol(), .size = TavloTypeBadge::Size::regular, .clipColor = descriptor.color()},
            AppIconView{.app = card.clip.sourceApp,
                        .size = compact ? 14.0 : 16.0,
                        .remoteDevice = card.state.detail ? card.state.detail->provenance.remoteDevice : std::nullopt}};
        // Compact cards have no badge row, so their marks go here in place of the source label. On
        // larger cards the label has the lowest layout priority, so it is the first to be
        // shortened in a tight header, with 40 as its minimum width.
        if (compact)
            header.push_back(ui::HStack(ui::HStackLayout{.spacing = markSpacing}, compactMarks()));
        else
            header.push_back(ui::Text(descriptor.sourceLabel(locale))
                                 .modifier(tavloFont(TavloFont::meta))
                                 .foregroundStyle(TavloColor::textSecondary())
                                 .lineLimit(1)
                                 .frame(ui::FrameLimits{.minWidth = 40, .alignment = ui::Alignment::leading})
                                 .layoutPriority(-1));
        header.push_back(ui::Spacer(0));
        header.push_back(accessoryView(now, secondsLeft));
        return ui::HStack(ui::HStackLayout{.spacing = cardHeaderSpacing}, std::move(header))
            .frame(ui::FixedFrame{.height = size.headerHeight})
            .padding(ui::EdgeInsets{.top = size.topPadding, .leading = size.textInset, .bottom = size.rowGap, .trailing = size.textInset});
    }

    std::vector<ui::View> compactMarks() const
    {
        // A selection of what `clipBadges` shows, plus the number keycap that `badgeRow` would
        // otherwise place. Tags, boards, notes and the remaining marks do not appear on a compact
        // card.
        std::vector<ui::View> marks;
        if (sampled)
            marks.push_back(SampleBadge{});
        if (card.clip.isPinned)
            marks.push_back(mark(TavloSymbol::pinned));
        if (card.clip.isLocked)
            marks.push_back(mark(TavloSymbol::locked));
        if (card.state.queuePosition)
            marks.push_back(TavloSignalBadge{*card.state.queuePosition, 16});
        if (const std::optional<ui::View> keycap = chrome->numberKeycap())
            marks.push_back(*keycap);
        return marks;
    }

    ui::View accessoryView(Timestamp now, std::optional<std::int64_t> secondsLeft) const
    {
        // The two countdown cases dereference `secondsLeft`. This relies on `accessory` choosing
        // them only when it holds a value, so a change there must keep that promise.
        switch (ShelfCard::accessory(masked, isHovered, secondsLeft)) {
        case ShelfCard::Accessory::countdownAndReveal:
            return ui::HStack(ui::HStackLayout{.spacing = markSpacing}, {countdownView(card.clip, *secondsLeft), revealButton()});
        case ShelfCard::Accessory::reveal:
            return revealButton();
        case ShelfCard::Accessory::hoverButtons:
            return ui::HStack(ui::HStackLayout{.spacing = markSpacing}, chrome->hoverButtons(locale, "shelf.card.button.", hoverButtonSide))
                .transition();
        case ShelfCard::Accessory::time:
            return timeLabel(now);
        // Leaves the switch for the return below it, which gives the function a result on every
        // path without a default case.
        case ShelfCard::Accessory::countdown:
            break;
        }
        return countdownView(card.clip, *secondsLeft);
    }

    // Shows the masked content while held.
    ui::View revealButton() const
    {
        // This flag only changes the symbol and the fill behind it. The content itself switches on
        // `reveals`, which comes from the cell state, so the glyph can react before the
        // controller's answer arrives.
        const bool pressed = *revealPressed;
        return ui::Symbol(pressed ? "eye" : "eye.slash", markGlyph, ui::Font::Weight::semibold)
            .foregroundStyle(TavloColor::glyphSecondary())
            .frame(ui::FixedFrame{revealButtonDiameter, revealButtonDiameter})
            .background(ui::Circle().fill(pressed ? TavloColor::surfaceWellStrong() : TavloColor::surfaceWell()))
            .contentShape(ui::Circle())
            .modifier(PressAndHold{[owner = card.controller, id = card.clip.id, state = revealPressed] {
                                       // Both callbacks own copies of what they use, because they
                                       // run after this function has returned. The press names the
                                       // clip to reveal; the release passes no id, so each begin
                                       // needs its matching end.
                                       state.set(true);
                                       owner->beginPressReveal(id, false);
                                   },
                                   [owner = card.controller, state = revealPressed] {
                                       state.set(false);
                                       owner->endPressReveal();
                                   }})
            .help(PanelUIStrings::areaReveal(locale))
            .accessibilityHidden(true)
            .testTag("shelf.card.reveal");
    }

    ui::View timeLabel(Timestamp now) const
    {
        const std::string time = relativeTimeLabel(card.clip.createdAt, now, locale);
        ui::View label = metaText(card.clip.isEdited ? PanelUIStrings::areaEditedTime(time, locale) : time).testTag("shelf.card.time");
        // As an overlay the dot takes no room in the header, and the negative offset moves it
        // clear of the text by its own diameter plus the gap. The label therefore stays put when
        // the dot comes or goes.
        if (card.state.arrived)
            label = label.overlay(ui::View(ArrivalDot{}).offset(-(ArrivalDot::diameter + arrivalDotGap), 0), ui::Alignment::leading);
        return label;
    }

    // The text in the active paste shape, else the card view of the clip's kind; it takes the
    // title line's place when there is none.
    ui::View preview() const
    {
        // Without a title the preview grows by exactly what `titleLine` would occupy, its height
        // plus the gap above it, so the badge row sits at the same height either way. With an
        // unscaled title height of 16 on a larger card that is 16 + 6 = 22 more.
        const double previewHeight = size.previewHeight + (titled ? 0 : size.titleHeight + size.rowGap);
        const ui::View content = card.state.shapeText ? shapeText() : kindPreview(previewHeight);
        return content.frame(ui::FixedFrame{.width = size.width, .height = previewHeight})
            .overlay(departSourceMarker(card.clip.id, card.state.isFocused, card.controller));
    }

    ui::View shapeText() const
    {
        // Called only when the state has a shape text. The unlimited frame fills the preview and
        // pins the text to its top leading corner, and the layout direction is fixed, so that
        // corner is the top left in right-to-left locales too.
        return ui::Text(*card.state.shapeText)
            .modifier(tavloFont(compact ? TavloFont::monoSmall : TavloFont::monoCard))
            .foregroundStyle(TavloColor::textPrimary())
            .lineLimit(size.shapeLines)
            .padding(ui::EdgeInsets{.leading = size.textInset, .trailing = size.textInset})
            .frame(ui::FrameLimits{
                .maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity, .alignment = ui::Alignment::topLeading})
            .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
            .transition();
    }

    ui::View kindPreview(double previewHeight) const
    {
        // The revealed text goes into a copy, so the clip used for the rest of the card keeps its
        // stored preview text.
        ClipSummary shown = card.clip;
        if (revealedText)
            shown.previewText = *revealedText;
        // The preview also gets its size through the environment, including any height gained from
        // a missing title, so that it can fit its drawing to the real area. The animation is tied
        // to `reveals`, so it runs when the clip is revealed or covered and not for other changes.
        return ui::View(ClipPreview{.summary = std::move(shown), .detail = card.state.detail, .style = PreviewStyle::card})
            .environment(previews::env::clipPreviewRevealsSensitive, reveals)
            .environment(previews::env::clipPreviewDensity, card.density)
            .environment(previews::env::clipPreviewCardSize, ui::Size{size.width, previewHeight})
            .transition()
            .animation(TavloMotion::crossfade().animation(reduceMotion), reveals);
    }

    // The title, or the rename field while renaming.
    ui::View titleLine() const
    {
        const ClipDescriptor& descriptor = chrome->descriptor;
        // The rename field and the title share the frame and padding applied below, so starting a
        // rename on a card that already has a title does not move the rows under it.
        const ui::View title = card.state.isRenaming
            ? ui::View(RenameField{card.controller, TavloFont::cardTitle})
                  .accessibilityLabel(descriptor.title(locale))
                  .testTag("shelf.card.rename")
            : ui::View(HighlightedTitle{.text = descriptor.title(locale),
                                        .query = card.state.query,
                                        .style = TavloFont::cardTitle,
                                        .color = descriptor.isMissingFile() ? TavloColor::textSecondary() : TavloColor::textPrimary(),
                                        .truncation = descriptor.titleTruncation()})
                  .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .alignment = ui::Alignment::leading})
                  .help(descriptor.title(locale));
        // Height plus top padding is the amount `preview` adds to itself on a card without a
        // title. A change to one needs the same change in the other, or the column no longer fits.
        return title.frame(ui::FixedFrame{.height = size.titleHeight})
            .padding(ui::EdgeInsets{.top = size.rowGap, .leading = size.textInset, .trailing = size.textInset});
    }

    // The badges, then the number keycap or the metadata at the far end.
    ui::View badgeRow(Timestamp now) const
    {
        // A missing file replaces the usual badges altogether, so its pinned, locked and tag marks
        // are not drawn here.
        std::vector<ui::View> badges = chrome->descriptor.isMissingFile() ? missingFileBadges() : clipBadges();
        badges.push_back(ui::Spacer(0));
        // The keycap and the metadata share the far end, and the keycap wins. Metadata is withheld
        // from a masked clip because it could tell something about the hidden content.
        if (const std::optional<ui::View> keycap = chrome->numberKeycap())
            badges.push_back(*keycap);
        else if (const std::optional<std::string> meta = chrome->descriptor.metaLine(locale, now); meta && !masked)
            badges.push_back(metaText(*meta));
        return ui::HStack(ui::HStackLayout{.spacing = markSpacing}, std::move(badges))
            .frame(ui::FixedFrame{.height = size.badgeHeight})
            .padding(ui::EdgeInsets{.top = 2, .leading = size.textInset, .trailing = size.textInset});
    }

    std::vector<ui::View> missingFileBadges() const
    {
        return {ui::Symbol("questionmark.folder", markGlyph).foregroundStyle(TavloColor::statusProblemInk()),
                ui::Text(PanelUIStrings::areaMissingFile(locale))
                    .modifier(tavloFont(TavloFont::meta))
                    .foregroundStyle(TavloColor::statusProblemInk())
                    .lineLimit(1)};
    }

    std::vector<ui::View> clipBadges() const
    {
        // Tags, the note, the cleaned link and the remote device come from the detail, so their
        // badges are absent as long as there is none. The other badges need only the clip or the
        // cell state.
        const std::optional<ClipDetail>& detail = card.state.detail;
        std::vector<ui::View> badges;
        if (sampled)
            badges.push_back(SampleBadge{});
        if (detail && !detail->tags.empty())
            badges.push_back(metaText(ShelfCard::tagText(detail->tags, locale))
                                 .padding(ui::EdgeInsets{.leading = 4, .trailing = 4})
                                 .frame(ui::FixedFrame{.height = 14})
                                 .background(ui::Capsule().fill(TavloColor::surfaceWellStrong()))
                                 .testTag("shelf.card.tags"));
        if (!card.state.boards.empty())
            badges.push_back(boardDots());
        if (card.clip.isPinned)
            badges.push_back(mark(TavloSymbol::pinned));
        if (card.clip.isLocked)
            badges.push_back(mark(TavloSymbol::locked));
        if (detail && detail->note && !detail->note->empty())
            badges.push_back(mark(TavloSymbol::note));
        if (card.clip.hasRecognizedText)
            badges.push_back(mark(TavloSymbol::ocrFound));
        if (card.clip.isEdited)
            badges.push_back(mark(TavloSymbol::edited));
        if (PanelModel::hasCleanedLink(detail))
            badges.push_back(mark(TavloSymbol::cleanLink).help(PanelUIStrings::toolsLinkCleaned(locale)));
        if (detail && detail->provenance.remoteDevice)
            badges.push_back(mark(TavloSymbol::remoteDevice));
        if (card.state.queuePosition)
            badges.push_back(TavloSignalBadge{*card.state.queuePosition, 16});
        return badges;
    }

    ui::View boardDots() const
    {
        // Left empty for up to three boards, where the dots say everything; with five boards it
        // becomes "+2" after the dots.
        std::optional<ui::View> beyond;
        if (const std::optional<std::size_t> count = ShelfCard::boardsBeyondDots(card.state.boards.size()))
            beyond = metaText("+" + localizedInteger(static_cast<std::int64_t>(*count), locale));
        return chrome->boardDots(locale, pinboardDotDiameter, std::move(beyond)).testTag("shelf.card.boards");
    }
};

} // namespace

ShelfCard::Metrics ShelfCard::metrics(ClipCardDensity density, TavloTextScale scale)
{
    const TavloLayout::Card& preset = card(density);
    const bool compact = density == ClipCardDensity::compact;
    // The header, title and badge rows start from the same base heights at every density. What
    // differs is the layout preset and the row gap.
    return {.width = scaledMetric(scale, preset.size.width),
            .height = scaledMetric(scale, preset.size.height),
            .radius = preset.radius,
            .topPadding = scaledMetric(scale, preset.topPadding),
            .previewHeight = scaledMetric(scale, preset.bodyHeight),
            .textInset = preset.textInset,
            .shapeLines = preset.codeLines,
            .headerHeight = scaledMetric(scale, headerBase),
            .titleHeight = scaledMetric(scale, titleBase),
            .badgeHeight = scaledMetric(scale, badgeBase),
            .rowGap = compact ? 4.0 : 6.0};
}

ShelfCard::Accessory ShelfCard::accessory(bool needsReveal, bool isHovered, std::optional<std::int64_t> secondsLeft)
{
    // Tested before hovering, so a masked card keeps its reveal button under the pointer and does
    // not offer the hover buttons. Its countdown is not limited to the last hour: with 86400
    // seconds left it already shows beside the button.
    if (needsReveal)
        return secondsLeft ? Accessory::countdownAndReveal : Accessory::reveal;
    if (isHovered)
        return Accessory::hoverButtons;
    // No expiry and an expiry at least an hour away look the same, so the card shows its age. Past
    // this test `secondsLeft` holds a value below 3600.
    if (!secondsLeft || *secondsLeft >= countdownFrom)
        return Accessory::time;
    return Accessory::countdown;
}

bool ShelfCard::showsTitle(const ClipDescriptor& descriptor, ClipCardDensity density)
{
    // The order of these tests decides the mixed cases. A sensitive link has a title line at every
    // density, because sensitivity is asked first.
    if (descriptor.isSensitive())
        return true;
    // Asked before the custom title, so a link that was given its own title still shows no title
    // line on the larger cards.
    if (descriptor.symbol() == Kind::link)
        return density == ClipCardDensity::compact;
    if (descriptor.hasCustomTitle())
        return true;
    return isOneOf(
        descriptor.symbol(),
        {Kind::image, Kind::screenshot, Kind::audio, Kind::video, Kind::file, Kind::files, Kind::folder, Kind::missingFile, Kind::pdf});
}

double ShelfCard::countdownFraction(const ClipSummary& clip, std::int64_t secondsLeft)
{
    if (!clip.expiresAt)
        return 0;
    const double total = static_cast<double>(clip.expiresAt->milliseconds - clip.createdAt.milliseconds) / 1000;
    // An expiry at or before the creation time would divide by zero or turn the sign around, so it
    // counts as nothing left.
    if (total <= 0)
        return 0;
    // A clip that lives 7,200,000 ms has a total of 7200 seconds, so 1800 seconds left gives 0.25.
    // The clamp covers a count below zero after expiry, and one above the total when the clock
    // reads earlier than the creation time.
    return std::clamp(static_cast<double>(secondsLeft) / total, 0.0, 1.0);
}

std::string ShelfCard::tagText(std::span<const Tag> tags, const Locale& locale)
{
    // `front()` needs at least one tag, and `size() - 1` would wrap around for none.
    if (tags.empty())
        return {};
    std::string text = "#" + tags.front().name;
    if (tags.size() > 1)
        text += " +" + localizedInteger(static_cast<std::int64_t>(tags.size() - 1), locale);
    return text;
}

std::optional<std::size_t> ShelfCard::boardsBeyondDots(std::size_t boards)
{
    // Three boards give no value and five give 2. The test also keeps the unsigned subtraction
    // from wrapping for fewer than three.
    if (boards <= dotsShown)
        return std::nullopt;
    return boards - dotsShown;
}

ui::View ShelfCard::body(ui::Context& context) const
{
    const ui::State<bool> hovered = context.state(false);
    const ui::State<bool> revealPressed = context.state(false);
    // The revealed texts are not part of the card's equality, so the body watches them itself;
    // otherwise a text that arrives after the reveal began would not be drawn.
    context.observe(controller->revealedTexts);
    const auto chrome = std::make_shared<const ClipChrome>(
        ClipChrome{controller, clip, state, ClipDescriptor(clip, state.detail, *controller->previewCache)});
    const bool masked = chrome->needsReveal();
    // A reveal flag on a clip that needs no revealing has no effect, which also spares the lookup
    // of its text below.
    const bool reveals = masked && state.reveals;
    // Renaming forces the title row, since a kind that normally has none would otherwise have no
    // place for the field.
    const ShelfCardFace face{.card = *this,
                             .chrome = chrome,
                             .locale = context.environment(ui::env::locale),
                             .size = metrics(density, context.environment(env::tavloTextScale)),
                             .compact = density == ClipCardDensity::compact,
                             .masked = masked,
                             .titled = state.isRenaming || showsTitle(chrome->descriptor, density),
                             .sampled = chrome->isSample(),
                             .reveals = reveals,
                             .revealedText = reveals ? revealedTextOf(*controller, clip.id) : std::nullopt,
                             .reduceMotion = context.environment(ui::env::reduceMotion),
                             .isHovered = *hovered,
                             .revealPressed = revealPressed};
    // The closure copies the whole face, so a redraw by the timeline needs nothing from this card
    // object. Hover, press and state changes are not seen by it; they need a new run of this body.
    // The selection ring is put around the timeline and is not rebuilt with each tick.
    ui::View view = ExpiryTimeline(clip.expiresAt.has_value(), controller->platform().time, [face](Timestamp now) {
                        return face.column(now);
                    }).modifier(tavloSelectionRing(state.selection, face.size.radius, TavloStroke::selectionRing()));
    // Laid over before the hover offset is applied, so the badge rises together with the card and
    // its selection ring.
    if (state.order)
        view = view.overlay(ui::View(TavloOrderBadge{*state.order, orderBadgeDiameter}).offset(orderBadgeOutset, orderBadgeOutset),
                            ui::Alignment::topLeading);
    // With reduced motion the card stays where it is, and hovering still shows in its surface and
    // its buttons.
    view = view.offset(0, face.isHovered && !face.reduceMotion ? state.hoverLift : 0)
               .animation(TavloMotion::hover().animation(face.reduceMotion), face.isHovered)
               .contentShape(ui::RoundedRectangle(face.size.radius));
    // The age on the card and in the spoken label follows the clock while the card shows.
    return redrawnAfter(
        context, ClipChrome::withCellBehaviour(chrome, view, hovered, face.locale, "shelf.card." + clip.id.uuid().uuidString()),
        untilAgeChanges(clip.createdAt, controller->platform().time->now()), controller->platform().clock, controller->platform().main);
}

ui::View ShelfCardCell::body(ui::Context& context) const
{
    // The state read on the next line is a plain value. Observing its inputs is what runs this
    // body again when one of them changes; without it the card would keep showing the old state.
    controller->observeCellStateInputs(context, clip.id);
    return ui::View(ShelfCard{controller, clip, controller->cellState(clip), density}).modifier(ClipCellSupport{controller, clip.id, true});
}

} // namespace tavlo
