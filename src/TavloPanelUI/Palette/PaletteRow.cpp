#include "TavloPanelUI/Palette/PaletteRow.h"

#include "Platform/Text/ListText.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewID.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloIncreasedContrastBorderModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloPinboardDot.h"
#include "TavloDesign/TavloSignalBadge.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloDomain/Pinboard.h"
#include "TavloPanelUI/Clips/ClipCellSupport.h"
#include "TavloPanelUI/DepartMarkers.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Clips/ArrivalDot.h"
#include "TavloPanelUI/Clips/ClipAccessibilityActions.h"
#include "TavloPanelUI/Clips/ClipChrome.h"
#include "TavloPanelUI/Clips/ClipContextMenu.h"
#include "TavloPanelUI/Drag/ClipDragSource.h"
#include "TavloPanelUI/Clips/ExpiryTimeline.h"
#include "TavloPanelUI/Controller/PanelCommand.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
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

constexpr double rowStandardHeight = 44;
constexpr double rowCompactHeight = 32;
constexpr double rowContentSpacing = 10;
constexpr double rowSidePadding = 14;
constexpr double rowFillInsetX = 6;
constexpr double rowFillInsetY = 1;
constexpr double rowTrailingSpacing = 6;
constexpr double rowButtonGlyph = 10;
constexpr double rowButtonDiameter = 20;
constexpr double rowDotDiameter = 8;
constexpr std::size_t rowDotsShown = 3;
constexpr std::int64_t rowFadeSeconds = 60;
constexpr std::int64_t rowCountdownLimit = 3599;
constexpr std::string_view rowSeparator = " \u00B7 ";

bool isCodeLike(TavloSymbol::Kind kind)
{
    using K = TavloSymbol::Kind;
    return kind == K::code || kind == K::shellCommand || kind == K::yaml || kind == K::xml;
}

ui::View metaLine(std::string text, const TavloColorToken& color)
{
    return ui::Text(std::move(text)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(color).lineLimit(1);
}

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
        return ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceWell()).opacity(hovered ? 1 : 0);
    }();
    return fill.padding(ui::EdgeInsets{.top = rowFillInsetY, .leading = rowFillInsetX, .bottom = rowFillInsetY, .trailing = rowFillInsetX});
}

struct HoverButton {
    std::string symbol;
    std::string help;
    PanelCommand::Case command;
};

} // namespace

double PaletteRow::height(TavloTextScale scale, bool isCompact)
{
    return scaledMetric(scale, isCompact ? rowCompactHeight : rowStandardHeight);
}

double PaletteRow::expiryOpacity(std::optional<std::int64_t> secondsLeft)
{
    if (!secondsLeft || *secondsLeft >= rowFadeSeconds)
        return 1;
    return 0.7 + 0.3 * static_cast<double>(std::max<std::int64_t>(0, *secondsLeft)) / rowFadeSeconds;
}

std::optional<std::string> PaletteRow::countdown(std::optional<std::int64_t> secondsLeft)
{
    if (!secondsLeft || *secondsLeft > rowCountdownLimit)
        return std::nullopt;
    return durationLabel(*secondsLeft);
}

std::string PaletteRow::metaText(const ClipDescriptor& descriptor, bool masked, const Locale& locale, Timestamp now)
{
    std::string text = descriptor.subtitle(locale, now);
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
    const Locale& locale = context.environment(ui::env::locale);
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    const ui::State<bool> hovered = context.state(false);
    // One chrome for the row and every handler it hands out: it holds the clip and its detail.
    const auto chrome = std::make_shared<const ClipChrome>(
        ClipChrome{controller, clip, state, ClipDescriptor(clip, state.detail, *controller->previewCache)});
    const ClipDescriptor& descriptor = chrome->descriptor;
    const bool masked = chrome->needsReveal();
    const double rowHeight = height(scale, isCompact);
    const double cornerRadius = isCompact ? 8 : 10;
    const TavloSymbol::Kind kind = descriptor.symbol();
    const TavloTextStyle titleStyle = !masked && isCodeLike(kind) ? TavloFont::mono
        : descriptor.hasCustomTitle()                             ? TavloFont::bodyEmphasis
                                                                  : TavloFont::body;
    const bool sampled =
        controller->app->onboarding && controller->app->onboarding->sampleClips.read([&](const std::vector<ClipID>& samples) {
            return std::find(samples.begin(), samples.end(), clip.id) != samples.end();
        });
    const bool showsButtons = *hovered && !masked;

    const auto content = [chrome, isCompact = isCompact, masked, titleStyle, sampled, showsButtons, rowHeight, locale](Timestamp now) {
        const ClipDescriptor& descriptor = chrome->descriptor;
        const ClipSummary& clip = chrome->clip;
        const ClipCellState& state = chrome->state;
        const std::optional<std::int64_t> secondsLeft = chrome->secondsUntilExpiry(now);

        ui::View badge =
            TavloTypeBadge{.kind = descriptor.symbol(), .size = TavloTypeBadge::Size::regular, .clipColor = descriptor.color()};
        if (state.order)
            badge = badge.overlay(ui::View(TavloOrderBadge{*state.order, 16}).offset(-6, -6), ui::Alignment::topLeading);

        ui::View titleBlock = [&] {
            if (state.isRenaming)
                return ui::View(RenameField{chrome->controller, TavloFont::body})
                    .accessibilityLabel(descriptor.title(locale))
                    .testTag("palette.rename");
            const bool missing = descriptor.isMissingFile();
            const ui::View title =
                TypedQueryTitle{chrome->controller,
                                {.text = descriptor.title(locale),
                                 .style = titleStyle,
                                 .color = !isCompact && missing ? TavloColor::textSecondary() : TavloColor::textPrimary(),
                                 .truncation = descriptor.titleTruncation()}};
            if (isCompact) {
                const std::string meta =
                    descriptor.sourceLabel(locale) + std::string(rowSeparator) + relativeTimeLabel(clip.createdAt, now, locale);
                return ui::HStack(ui::HStackLayout{.spacing = 6}, {title, metaLine(meta, TavloColor::textSecondary()).layoutPriority(-1)});
            }
            ui::View icon = AppIconView{
                .app = clip.sourceApp, .size = 12, .remoteDevice = state.detail ? state.detail->provenance.remoteDevice : std::nullopt};
            // The dot of a clip that has just arrived sits just before the icon, 2 points away.
            if (state.arrived)
                icon = icon.overlay(ui::View(ArrivalDot{}).offset(-(ArrivalDot::diameter + 2), 0).testTag("palette.row.arrival"),
                                    ui::Alignment::leading);
            const ui::View meta = ui::HStack(ui::HStackLayout{.spacing = 4},
                                             {icon,
                                              metaLine(metaText(descriptor, masked, locale, now),
                                                       missing ? TavloColor::statusProblemInk() : TavloColor::textSecondary())});
            return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 1}, {title, meta});
        }();

        std::vector<ui::View> trailing;
        if (showsButtons) {
            const std::vector<HoverButton> buttons{
                {clip.isPinned ? "pin.fill" : "pin", PanelUIStrings::areaPin(locale), PanelCommand::Case::pin},
                {"eye", PanelUIStrings::areaPreview(locale), PanelCommand::Case::preview},
                {"ellipsis", PanelUIStrings::areaActions(locale), PanelCommand::Case::actions},
            };
            for (const HoverButton& button : buttons) {
                const std::shared_ptr<PanelController> controller = chrome->controller;
                const ClipID id = clip.id;
                trailing.push_back(ui::Button(
                                       [controller, id, command = button.command] {
                                           // The command acts on this clip alone, not on an earlier selection.
                                           controller->app->panel->focusClip(id);
                                           controller->perform(command);
                                       },
                                       ui::Symbol(button.symbol, rowButtonGlyph, ui::Font::Weight::semibold))
                                       .buttonStyle(std::make_shared<TavloIconButtonStyle>(rowButtonDiameter))
                                       .help(button.help)
                                       .accessibilityLabel(button.help)
                                       .testTag("palette.row.button." + button.symbol));
            }
        } else {
            if (state.hintsVisible && state.position)
                trailing.push_back(TavloKeycap{.label = state.hintSymbol + "+" + std::to_string(*state.position),
                                               .style = TavloKeycap::Style::onSwatch(),
                                               .accessibilityLabel = std::nullopt});
            if (sampled)
                trailing.push_back(SampleBadge{});
            if (clip.isPinned)
                trailing.push_back(ui::Symbol("pin.fill", rowButtonGlyph).foregroundStyle(TavloColor::glyphSecondary()));
            if (clip.isLocked)
                trailing.push_back(ui::Symbol("lock.circle.fill", rowButtonGlyph).foregroundStyle(TavloColor::glyphSecondary()));
            if (!state.boards.empty()) {
                std::vector<ui::View> dots;
                std::vector<std::string> names;
                for (const Pinboard& board : state.boards) {
                    if (dots.size() < rowDotsShown)
                        dots.push_back(
                            TavloPinboardDot{.color = PinboardMark::paletteIndex(board), .name = board.name, .diameter = rowDotDiameter});
                    names.push_back(board.name);
                }
                trailing.push_back(ui::HStack(ui::HStackLayout{.spacing = 3}, std::move(dots))
                                       .help(listText(names, ListKind::conjunction, ListWidth::standard, locale))
                                       .testTag("palette.row.boards"));
            }
        }
        if (state.queuePosition)
            trailing.push_back(TavloSignalBadge{*state.queuePosition, 16});
        if (const std::optional<std::string> left = countdown(secondsLeft))
            trailing.push_back(metaLine(*left, TavloColor::textSecondary()).testTag("palette.row.countdown"));

        std::vector<ui::View> items{badge, titleBlock, ui::Spacer(6),
                                    ui::HStack(ui::HStackLayout{.spacing = rowTrailingSpacing}, std::move(trailing))};
        if (ClipRowThumbnail::hasThumbnail(clip))
            items.push_back(ClipRowThumbnail{clip, state.detail, isCompact ? 20.0 : 28.0});
        return ui::HStack(ui::HStackLayout{.spacing = rowContentSpacing}, std::move(items))
            .padding(ui::EdgeInsets{.leading = rowSidePadding, .trailing = rowSidePadding})
            .frame(ui::FixedFrame{.height = rowHeight})
            .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()})
            .opacity(expiryOpacity(secondsLeft));
    };

    const std::shared_ptr<const TimeSource> time = controller->platform().time;
    const Timestamp now = time->now();
    std::string hint =
        state.destinationName ? PanelUIStrings::a11yHintPaste(*state.destinationName, locale) : PanelUIStrings::a11yHintCopy(locale);
    std::vector<std::string> inputLabels;
    if (state.position)
        inputLabels.push_back(PanelUIStrings::clipVoiceControlName(*state.position, locale));
    const std::shared_ptr<PanelController> owner = controller;
    const ClipID id = clip.id;
    ui::View view = ExpiryTimeline(clip.expiresAt.has_value(), time, content)
                        .background(fillOf(state.selection, *hovered, cornerRadius))
                        .background(departSourceMarker(clip.id, state.isFocused, controller))
                        .contentShape(ui::Rectangle())
                        .onHover([hovered](bool inside) { hovered.set(inside); })
                        .onTap([chrome](int count, ui::EventModifiers modifiers) { chrome->handleClick(count, modifiers); })
                        .modifier(ClipDragSource{chrome})
                        .contextMenu([owner, clip = clip, locale] {
                            return ClipContextMenu{owner, clip, locale}.items();
                        })
                        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
                        .accessibilityLabel(chrome->accessibilityLabel(locale, now))
                        .accessibilityHint(std::move(hint))
                        .accessibilityAddTraits(state.isFocused ? ui::AccessibilityTraits::listItem | ui::AccessibilityTraits::selected
                                                                : ui::AccessibilityTraits(ui::AccessibilityTraits::listItem))
                        .accessibilityInputLabels(std::move(inputLabels))
                        .modifier(ClipAccessibilityActions{controller, clip})
                        .task(ui::ViewID(clip.id.uuid().uuidString()), [owner, id] { return owner->loadDetail(id); })
                        .testTag("palette.row." + clip.id.uuid().uuidString());
    return view;
}

ClipCellState PaletteRowCell::rowState(const PanelController& controller, const ClipSummary& clip)
{
    ClipCellState state = controller.cellState(clip);
    state.query.clear();
    return state;
}

ui::View PaletteRowCell::body(ui::Context& context) const
{
    controller->observeCellStateInputs(context, clip.id);
    return ui::View(PaletteRow{controller, clip, rowState(*controller, clip), isCompact})
        .modifier(ClipCellSupport{controller, clip.id, false});
}

} // namespace tavlo
