/*
 * Draws one clip of the palette list, on one or two lines by density, and keeps it current as time
 * passes. PaletteRowCell observes what the clip's state depends on and hands that state to
 * PaletteRow, which settles everything that does not depend on the time in a PaletteRowFace. The
 * expiry timeline then asks the face for its content at a given time, so the fading and the
 * countdown need no new evaluation of the row. The height comes from one function that the list
 * uses as well, and the content is held to it.
 */
#include "TavloPanelUI/Palette/PaletteRow.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIncreasedContrastBorderModifier.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloSignalBadge.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPanelUI/Clips/ClipCellSupport.h"
#include "TavloPanelUI/DepartMarkers.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Clips/ArrivalDot.h"
#include "TavloPanelUI/Clips/ClipChrome.h"
#include "TavloPanelUI/Clips/ClockRedraw.h"
#include "TavloPanelUI/Clips/ExpiryTimeline.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/RenameField.h"
#include "TavloPanelUI/Clips/SampleBadge.h"
#include "TavloPanelUI/Query/TypedQueryTitle.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/ClipRowThumbnail.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

namespace tavlo {
namespace {

// Heights before the text scale is applied.
constexpr double rowStandardHeight = 44;
constexpr double rowCompactHeight = 32;
constexpr double rowContentSpacing = 10;
constexpr double rowSidePadding = 14;
constexpr double rowFillInsetX = 6;
constexpr double rowFillInsetY = 1;
constexpr double rowTrailingSpacing = 6;
constexpr double rowButtonGlyph = 10;
constexpr double rowDotDiameter = 8;
// A pasted row departs from a box of a title's size at its leading edge, not from the whole row.
constexpr double departSourceWidth = 220;
constexpr double departSourceHeight = 28;
// Fading starts when less than a minute is left.
constexpr std::int64_t rowFadeSeconds = 60;
// One second short of an hour, so the countdown never has to show hours.
constexpr std::int64_t rowCountdownLimit = 3599;
constexpr std::string_view rowSeparator = " \u00B7 ";

// The kinds whose title is set in the monospaced font, as long as the content is not hidden.
bool isCodeLike(TavloSymbol::Kind kind)
{
    using K = TavloSymbol::Kind;
    return kind == K::code || kind == K::shellCommand || kind == K::yaml || kind == K::xml;
}

ui::View metaLine(std::string text, const TavloColorToken& color)
{
    return ui::Text(std::move(text)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(color).lineLimit(1);
}

// The selection decides the fill, and hovering counts only for a row that is not selected in any
// way.
ui::View fillOf(TavloSelectionState selection, bool hovered, double cornerRadius)
{
    ui::View fill = [&] {
        switch (selection) {
        case TavloSelectionState::selected:
            return ui::RoundedRectangle(cornerRadius).fill(TavloColor::accentTintSelection()).modifier(tavloIncreasedContrastBorder(10));
        case TavloSelectionState::multiSelected:
            return ui::RoundedRectangle(cornerRadius).fill(TavloColor::accentTintMulti());
        case TavloSelectionState::inactive:
            return ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceWellStrong());
        case TavloSelectionState::none:
            break;
        }
        // Without hover the shape stays in place at opacity 0, so hovering changes an opacity and
        // not the structure of the view.
        return ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceWell()).opacity(hovered ? 1 : 0);
    }();
    // The fill is inset by 1 point above and below, so the fills of two adjacent selected rows
    // stay 2 points apart, and a row of 44 has a fill of 42.
    return fill.padding(ui::EdgeInsets{.top = rowFillInsetY, .leading = rowFillInsetX, .bottom = rowFillInsetY, .trailing = rowFillInsetX});
}

// What a row draws, settled when its body is evaluated; the expiry timeline draws it again as the
// clip's time runs out.
struct PaletteRowFace {
    // Shared with the handlers of the row, so copying the face into the timeline does not copy the
    // clip.
    std::shared_ptr<const ClipChrome> chrome;
    Locale locale;
    bool isCompact = false;
    bool masked = false;
    bool sampled = false;
    // Settled from hover and masking together; a masked row keeps its marks even under the
    // pointer.
    bool showsButtons = false;
    double rowHeight = 0;
    TavloTextStyle titleStyle;

    // The parts that depend on the time take it from the argument, so one face can be drawn again
    // and again with a later time.
    ui::View content(Timestamp now) const
    {
        const ClipSummary& clip = chrome->clip;
        // With no value here, the row has full opacity and no countdown.
        const std::optional<std::int64_t> secondsLeft = chrome->secondsUntilExpiry(now);
        // The spacer keeps at least 6 points between the title and the trailing views and pushes
        // the latter to the far edge.
        std::vector<ui::View> items{kindBadge(), titleBlock(now), ui::Spacer(6),
                                    ui::HStack(ui::HStackLayout{.spacing = rowTrailingSpacing}, trailing(secondsLeft))};
        // The thumbnail comes last, after the marks or buttons, and is smaller on a compact row so
        // that it fits the lower height.
        if (ClipRowThumbnail::hasThumbnail(clip))
            items.push_back(ClipRowThumbnail{clip, chrome->state.detail, isCompact ? 20.0 : 28.0});
        // The padding comes before the frames, so it lies inside the fixed height and the full
        // width. The opacity is applied to the contents alone; the selection fill is added outside
        // and does not fade with them.
        return ui::HStack(ui::HStackLayout{.spacing = rowContentSpacing}, std::move(items))
            .padding(ui::EdgeInsets{.leading = rowSidePadding, .trailing = rowSidePadding})
            .frame(ui::FixedFrame{.height = rowHeight})
            .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()})
            .opacity(PaletteRow::expiryOpacity(secondsLeft));
    }

    ui::View kindBadge() const
    {
        const ClipDescriptor& descriptor = chrome->descriptor;
        ui::View badge =
            TavloTypeBadge{.kind = descriptor.symbol(), .size = TavloTypeBadge::Size::regular, .clipColor = descriptor.color()};
        // The order badge is an overlay, moved 6 points up and outwards from the corner, so it
        // shifts nothing else in the row.
        if (chrome->state.order)
            badge = badge.overlay(ui::View(TavloOrderBadge{*chrome->state.order, 16}).offset(-6, -6), ui::Alignment::topLeading);
        return badge;
    }

    // The title over the metadata line, beside it on a compact row, or the rename field.
    ui::View titleBlock(Timestamp now) const
    {
        const ClipDescriptor& descriptor = chrome->descriptor;
        // While renaming, the field replaces the title and the metadata on both densities. It
        // keeps the title as its spoken label.
        if (chrome->state.isRenaming)
            return ui::View(RenameField{chrome->controller, TavloFont::body})
                .accessibilityLabel(descriptor.title(locale))
                .testTag("palette.rename");
        // A missing file dims the title on the standard row only; the compact row draws it in the
        // primary colour.
        const ui::View title =
            TypedQueryTitle{chrome->controller,
                            {.text = descriptor.title(locale),
                             .style = titleStyle,
                             .color = !isCompact && descriptor.isMissingFile() ? TavloColor::textSecondary() : TavloColor::textPrimary(),
                             .truncation = descriptor.titleTruncation()}};
        // The compact row has only the source and the age, and builds them here instead of using
        // metaText. The lower layout priority lets the metadata give up its width before the title
        // does.
        if (isCompact) {
            const std::string meta =
                descriptor.sourceLabel(locale) + std::string(rowSeparator) + relativeTimeLabel(chrome->clip.createdAt, now, locale);
            return ui::HStack(ui::HStackLayout{.spacing = 6}, {title, metaLine(meta, TavloColor::textSecondary()).layoutPriority(-1)});
        }
        return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 1}, {title, sourceLine(now)});
    }

    // The standard row's second line: the source application's icon and the metadata.
    ui::View sourceLine(Timestamp now) const
    {
        const ClipDescriptor& descriptor = chrome->descriptor;
        const ClipCellState& state = chrome->state;
        // The remote device is known only from the clip's detail; without a loaded detail none is
        // passed.
        ui::View icon = AppIconView{
            .app = chrome->clip.sourceApp, .size = 12, .remoteDevice = state.detail ? state.detail->provenance.remoteDevice : std::nullopt};
        // The dot of a clip that has just arrived sits just before the icon, 2 points away.
        if (state.arrived)
            icon = icon.overlay(ui::View(ArrivalDot{}).offset(-(ArrivalDot::diameter + 2), 0).testTag("palette.row.arrival"),
                                ui::Alignment::leading);
        // A missing file turns the metadata to the problem colour, in step with the dimmed title
        // above it.
        return ui::HStack(ui::HStackLayout{.spacing = 4},
                          {icon,
                           metaLine(PaletteRow::metaText(descriptor, masked, locale, now),
                                    descriptor.isMissingFile() ? TavloColor::statusProblemInk() : TavloColor::textSecondary())});
    }

    // The hover buttons or the marks, then the queue place and the countdown.
    std::vector<ui::View> trailing(std::optional<std::int64_t> secondsLeft) const
    {
        // The buttons take the place of the marks, so the number keycap, the pin and the board
        // dots go away under the pointer. The queue place and the countdown below are added in
        // both cases.
        std::vector<ui::View> views = showsButtons ? chrome->hoverButtons(locale, "palette.row.button.", std::nullopt) : marks();
        if (chrome->state.queuePosition)
            views.push_back(TavloSignalBadge{*chrome->state.queuePosition, 16});
        if (const std::optional<std::string> left = PaletteRow::countdown(secondsLeft))
            views.push_back(metaLine(*left, TavloColor::textSecondary()).testTag("palette.row.countdown"));
        return views;
    }

    // The order in which the marks are added is their order on screen from the leading side. A
    // mark that does not apply adds no view and so leaves no gap.
    std::vector<ui::View> marks() const
    {
        const ClipSummary& clip = chrome->clip;
        std::vector<ui::View> views;
        if (const std::optional<ui::View> keycap = chrome->numberKeycap())
            views.push_back(*keycap);
        if (sampled)
            views.push_back(SampleBadge{});
        if (clip.isPinned)
            views.push_back(ui::Symbol("pin.fill", rowButtonGlyph).foregroundStyle(TavloColor::glyphSecondary()));
        if (clip.isLocked)
            views.push_back(ui::Symbol("lock.circle.fill", rowButtonGlyph).foregroundStyle(TavloColor::glyphSecondary()));
        if (!chrome->state.boards.empty())
            views.push_back(chrome->boardDots(locale, rowDotDiameter, std::nullopt).testTag("palette.row.boards"));
        return views;
    }
};

} // namespace

// PaletteList takes its row height from here too. A change to the standard 44 or the compact 32
// therefore reaches the drawn row and the list's positions together.
double PaletteRow::height(TavloTextScale scale, bool isCompact)
{
    return scaledMetric(scale, isCompact ? rowCompactHeight : rowStandardHeight);
}

// Gives 1 for a clip that does not expire or has a minute or more left, then falls evenly to 0.7,
// so an expiring row stays readable.
double PaletteRow::expiryOpacity(std::optional<std::int64_t> secondsLeft)
{
    if (!secondsLeft || *secondsLeft >= rowFadeSeconds)
        return 1;
    // At 30 seconds this gives 0.7 + 0.3 * 30 / 60 = 0.85, and at 0 it gives 0.7. A time already
    // past counts as 0, so the result does not fall below 0.7.
    return 0.7 + 0.3 * static_cast<double>(std::max<std::int64_t>(0, *secondsLeft)) / rowFadeSeconds;
}

// No text for a clip without an expiry or with an hour or more left: 3600 gives none, 3599 gives a
// label.
std::optional<std::string> PaletteRow::countdown(std::optional<std::int64_t> secondsLeft)
{
    if (!secondsLeft || *secondsLeft > rowCountdownLimit)
        return std::nullopt;
    return durationLabel(*secondsLeft);
}

// Builds the line from the descriptor's subtitle and then the notes that apply, in a fixed order:
// hidden content, edited, cleaned link.
std::string PaletteRow::metaText(const ClipDescriptor& descriptor, bool masked, const Locale& locale, Timestamp now)
{
    std::string text = descriptor.subtitle(locale, now);
    // The separator goes before each part, so none is left hanging at the end. An edited clip with
    // nothing else to note reads as the subtitle, a dot and the edited label.
    const auto append = [&](const std::string& part) {
        text += rowSeparator;
        text += part;
    };
    if (masked)
        append(PanelUIStrings::areaContentHidden(locale));
    if (descriptor.summary().isEdited)
        append(PanelUIStrings::a11yEdited(locale));
    if (PanelModel::hasCleanedLink(descriptor.detail()))
        append(PanelUIStrings::toolsLinkCleaned(locale));
    return text;
}

ui::View PaletteRow::body(ui::Context& context) const
{
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    // Hovering is kept as state of the row and also handed to withCellBehaviour below, while the
    // fill and the buttons read its value here.
    const ui::State<bool> hovered = context.state(false);
    // One chrome for the row and every handler it hands out: it holds the clip and its detail.
    const auto chrome = std::make_shared<const ClipChrome>(
        ClipChrome{controller, clip, state, ClipDescriptor(clip, state.detail, *controller->previewCache)});
    const ClipDescriptor& descriptor = chrome->descriptor;
    const bool masked = chrome->needsReveal();
    // Takes every environment value the content needs now, because the timeline calls the face
    // later without a context. The title's font is chosen in order: monospaced for code that is
    // not hidden, emphasised for a custom title, plain otherwise. Code with a custom title is thus
    // monospaced.
    const PaletteRowFace face{.chrome = chrome,
                              .locale = context.environment(ui::env::locale),
                              .isCompact = isCompact,
                              .masked = masked,
                              .sampled = chrome->isSample(),
                              .showsButtons = *hovered && !masked,
                              .rowHeight = height(scale, isCompact),
                              .titleStyle = !masked && isCodeLike(descriptor.symbol()) ? TavloFont::mono
                                  : descriptor.hasCustomTitle()                        ? TavloFont::bodyEmphasis
                                                                                       : TavloFont::body};
    // The lower compact row gets the smaller radius.
    const double cornerRadius = isCompact ? 8 : 10;
    // The closure holds its own copy of the face, since it outlives this body. The second
    // background lies behind the fill at the leading edge, and being a background it does not
    // widen the row with its 220 points.
    const ui::View view =
        ExpiryTimeline(clip.expiresAt.has_value(), controller->platform().time, [face](Timestamp now) { return face.content(now); })
            .background(fillOf(state.selection, *hovered, cornerRadius))
            .background(
                departSourceMarker(clip.id, state.isFocused, controller).frame(ui::FixedFrame{departSourceWidth, departSourceHeight}),
                ui::Alignment::leading)
            .contentShape(ui::Rectangle());
    // The age on the metadata line and in the spoken label follows the clock while the row shows.
    return redrawnAfter(
        context, ClipChrome::withCellBehaviour(chrome, view, hovered, face.locale, "palette.row." + clip.id.uuid().uuidString()),
        untilAgeChanges(clip.createdAt, controller->platform().time->now()), controller->platform().clock, controller->platform().main);
}

// Clears the typed query, so states that differ only in the query come out equal. The title does
// not need it from here, since TypedQueryTitle is given the controller itself.
ClipCellState PaletteRowCell::rowState(const PanelController& controller, const ClipSummary& clip)
{
    ClipCellState state = controller.cellState(clip);
    state.query.clear();
    return state;
}

ui::View PaletteRowCell::body(ui::Context& context) const
{
    // Registers the inputs for this clip before its state is read in the next statement. A change
    // to them then evaluates this cell, which builds the row with a new state.
    controller->observeCellStateInputs(context, clip.id);
    return ui::View(PaletteRow{controller, clip, rowState(*controller, clip), isCompact})
        .modifier(ClipCellSupport{controller, clip.id, false});
}

} // namespace tavlo
