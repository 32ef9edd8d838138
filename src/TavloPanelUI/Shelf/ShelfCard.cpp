#include "TavloPanelUI/Shelf/ShelfCard.h"

#include "Platform/Text/ListText.h"
#include "Platform/Text/LocalizedInteger.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Proposal.h"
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
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloCountdownRing.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloPinboardDot.h"
#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloDesign/TavloSignalBadge.h"
#include "TavloDesign/TavloStroke.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/Tag.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Clips/ArrivalDot.h"
#include "TavloPanelUI/Clips/ClipAccessibilityActions.h"
#include "TavloPanelUI/Clips/ClipCellSupport.h"
#include "TavloPanelUI/Clips/ClipChrome.h"
#include "TavloPanelUI/Clips/ClipContextMenu.h"
#include "TavloPanelUI/Drag/ClipDragSource.h"
#include "TavloPanelUI/DepartMarkers.h"
#include "TavloPanelUI/Clips/ExpiryTimeline.h"
#include "TavloPanelUI/Clips/HighlightedTitle.h"
#include "TavloPanelUI/Palette/PaletteRow.h"
#include "TavloPanelUI/Controller/PanelCommand.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelToolStrings.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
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
constexpr double buttonDiameter = 20;
constexpr double ringDiameter = 16;
constexpr double ringLineWidth = 2;
constexpr double pinboardDotDiameter = 6;
constexpr std::size_t dotsShown = 3;
constexpr double orderBadgeDiameter = 18;
constexpr double orderBadgeOutset = -5;
constexpr double arrivalDotGap = 4;
constexpr std::int64_t countdownFrom = 3600;
constexpr std::size_t revealedTextLimit = 4096;

bool isOneOf(Kind kind, std::initializer_list<Kind> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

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

// The keycap of a numbered clip while the key hints show.
std::optional<ui::View> numberKeycap(const ClipCellState& state)
{
    if (!state.hintsVisible || !state.position)
        return std::nullopt;
    return ui::View(TavloKeycap{.label = state.hintSymbol + "+" + std::to_string(*state.position),
                                .style = TavloKeycap::Style::onSwatch(),
                                .accessibilityLabel = std::nullopt});
}

ui::View countdownView(const ClipSummary& clip, std::int64_t secondsLeft)
{
    return ui::HStack(ui::HStackLayout{.spacing = markSpacing},
                      {TavloCountdownRing(ShelfCard::countdownFraction(clip, secondsLeft), ringDiameter, ringLineWidth),
                       metaText(durationLabel(secondsLeft))})
        .testTag("shelf.card.countdown");
}

ui::View boardDots(const std::vector<Pinboard>& boards, const Locale& locale)
{
    std::vector<ui::View> dots;
    std::vector<std::string> names;
    for (const Pinboard& board : boards) {
        if (dots.size() < dotsShown)
            dots.push_back(TavloPinboardDot{.color = PinboardMark::paletteIndex(board), .name = board.name, .diameter = pinboardDotDiameter});
        names.push_back(board.name);
    }
    if (const std::optional<std::size_t> beyond = ShelfCard::boardsBeyondDots(boards.size()))
        dots.push_back(metaText("+" + localizedInteger(static_cast<std::int64_t>(*beyond), locale)));
    return ui::HStack(ui::HStackLayout{.spacing = 3}, std::move(dots))
        .help(listText(names, ListKind::conjunction, ListWidth::standard, locale))
        .testTag("shelf.card.boards");
}

} // namespace

ShelfCard::Metrics ShelfCard::metrics(ClipCardDensity density, TavloTextScale scale)
{
    const TavloLayout::Card& preset = card(density);
    const bool compact = density == ClipCardDensity::compact;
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
    if (needsReveal)
        return secondsLeft ? Accessory::countdownAndReveal : Accessory::reveal;
    if (isHovered)
        return Accessory::hoverButtons;
    if (!secondsLeft || *secondsLeft >= countdownFrom)
        return Accessory::time;
    return Accessory::countdown;
}

bool ShelfCard::showsTitle(const ClipDescriptor& descriptor, ClipCardDensity density)
{
    if (descriptor.isSensitive())
        return true;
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
    if (total <= 0)
        return 0;
    return std::clamp(static_cast<double>(secondsLeft) / total, 0.0, 1.0);
}

std::string ShelfCard::tagText(std::span<const Tag> tags, const Locale& locale)
{
    if (tags.empty())
        return {};
    std::string text = "#" + tags.front().name;
    if (tags.size() > 1)
        text += " +" + localizedInteger(static_cast<std::int64_t>(tags.size() - 1), locale);
    return text;
}

std::optional<std::size_t> ShelfCard::boardsBeyondDots(std::size_t boards)
{
    if (boards <= dotsShown)
        return std::nullopt;
    return boards - dotsShown;
}

ui::View ShelfCard::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    const ui::State<bool> hovered = context.state(false);
    const ui::State<bool> revealPressed = context.state(false);
    context.observe(controller->revealedTexts);
    const ClipChrome chrome{controller, clip, state, ClipDescriptor(clip, state.detail, *controller->previewCache)};
    const Metrics size = metrics(density, scale);
    const bool compact = density == ClipCardDensity::compact;
    const bool masked = chrome.needsReveal();
    const bool titled = state.isRenaming || showsTitle(chrome.descriptor, density);
    const bool sampled =
        controller->app->onboarding && controller->app->onboarding->sampleClips.read([&](const std::vector<ClipID>& samples) {
            return std::find(samples.begin(), samples.end(), clip.id) != samples.end();
        });
    const bool reveals = masked && state.reveals;
    std::optional<std::string> revealedText;
    if (reveals)
        revealedText = controller->revealedTexts.read([&](const auto& texts) -> std::optional<std::string> {
            const auto found = texts.find(clip.id);
            return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second.substr(0, revealedTextLimit));
        });
    const ShelfCard card = *this;
    const bool isHovered = *hovered;
    const bool isRevealPressed = *revealPressed;

    const auto column = [=](Timestamp now) {
        const ClipDescriptor& descriptor = chrome.descriptor;
        const std::optional<std::int64_t> secondsLeft = chrome.secondsUntilExpiry(now);

        // Header.
        std::vector<ui::View> header{
            TavloTypeBadge{.kind = descriptor.symbol(), .size = TavloTypeBadge::Size::regular, .clipColor = descriptor.color()},
            AppIconView{.app = card.clip.sourceApp,
                        .size = compact ? 14.0 : 16.0,
                        .remoteDevice = card.state.detail ? card.state.detail->provenance.remoteDevice : std::nullopt}};
        if (compact) {
            std::vector<ui::View> marks;
            if (sampled)
                marks.push_back(SampleBadge{});
            if (card.clip.isPinned)
                marks.push_back(mark(TavloSymbol::pinned));
            if (card.clip.isLocked)
                marks.push_back(mark(TavloSymbol::locked));
            if (card.state.queuePosition)
                marks.push_back(TavloSignalBadge{*card.state.queuePosition, 16});
            if (const std::optional<ui::View> keycap = numberKeycap(card.state))
                marks.push_back(*keycap);
            header.push_back(ui::HStack(ui::HStackLayout{.spacing = markSpacing}, std::move(marks)));
        } else {
            header.push_back(ui::Text(descriptor.sourceLabel(locale))
                                 .modifier(tavloFont(TavloFont::meta))
                                 .foregroundStyle(TavloColor::textSecondary())
                                 .lineLimit(1)
                                 .frame(ui::FrameLimits{.minWidth = 40, .alignment = ui::Alignment::leading})
                                 .layoutPriority(-1));
        }
        header.push_back(ui::Spacer(0));
        const auto revealButton = [&] {
            const std::shared_ptr<PanelController> owner = card.controller;
            const ClipID id = card.clip.id;
            return ui::Symbol(isRevealPressed ? "eye" : "eye.slash", markGlyph, ui::Font::Weight::semibold)
                .foregroundStyle(TavloColor::glyphSecondary())
                .frame(ui::FixedFrame{buttonDiameter, buttonDiameter})
                .background(ui::Circle().fill(isRevealPressed ? TavloColor::surfaceWellStrong() : TavloColor::surfaceWell()))
                .contentShape(ui::Circle())
                .modifier(PressAndHold{[owner, id, revealPressed] {
                                           revealPressed.set(true);
                                           owner->beginPressReveal(id, false);
                                       },
                                       [owner, revealPressed] {
                                           revealPressed.set(false);
                                           owner->endPressReveal();
                                       }})
                .help(PanelUIStrings::areaReveal(locale))
                .accessibilityHidden(true)
                .testTag("shelf.card.reveal");
        };
        switch (accessory(masked, isHovered, secondsLeft)) {
        case Accessory::countdownAndReveal:
            header.push_back(
                ui::HStack(ui::HStackLayout{.spacing = markSpacing}, {countdownView(card.clip, *secondsLeft), revealButton()}));
            break;
        case Accessory::reveal:
            header.push_back(revealButton());
            break;
        case Accessory::hoverButtons: {
            std::vector<ui::View> buttons;
            const std::pair<const char*, PanelCommand::Case> commands[] = {
                {card.clip.isPinned ? "pin.fill" : "pin", PanelCommand::Case::pin},
                {"eye", PanelCommand::Case::preview},
                {"ellipsis", PanelCommand::Case::actions}};
            const std::string helps[] = {PanelUIStrings::areaPin(locale), PanelUIStrings::areaPreview(locale),
                                         PanelUIStrings::areaActions(locale)};
            for (std::size_t index = 0; index < 3; ++index) {
                const std::shared_ptr<PanelController> owner = card.controller;
                const ClipID id = card.clip.id;
                buttons.push_back(ui::Button(
                                      [owner, id, command = commands[index].second] {
                                          // The command acts on this card's clip alone.
                                          owner->app->panel->focusClip(id);
                                          owner->perform(command);
                                      },
                                      ui::Symbol(commands[index].first, markGlyph, ui::Font::Weight::semibold))
                                      .buttonStyle(std::make_shared<TavloIconButtonStyle>(buttonDiameter))
                                      .frame(ui::FixedFrame{buttonDiameter, buttonDiameter})
                                      .help(helps[index])
                                      .accessibilityLabel(helps[index])
                                      .testTag(std::string("shelf.card.button.") + commands[index].first));
            }
            header.push_back(ui::HStack(ui::HStackLayout{.spacing = markSpacing}, std::move(buttons)).transition());
            break;
        }
        case Accessory::time: {
            const std::string time = relativeTimeLabel(card.clip.createdAt, now, locale);
            ui::View label = metaText(card.clip.isEdited ? PanelUIStrings::areaEditedTime(time, locale) : time).testTag("shelf.card.time");
            if (card.state.arrived)
                label = label.overlay(ui::View(ArrivalDot{}).offset(-(ArrivalDot::diameter + arrivalDotGap), 0), ui::Alignment::leading);
            header.push_back(label);
            break;
        }
        case Accessory::countdown:
            header.push_back(countdownView(card.clip, *secondsLeft));
            break;
        }
        const ui::View headerRow =
            ui::HStack(ui::HStackLayout{.spacing = cardHeaderSpacing}, std::move(header))
                .frame(ui::FixedFrame{.height = size.headerHeight})
                .padding(
                    ui::EdgeInsets{.top = size.topPadding, .leading = size.textInset, .bottom = size.rowGap, .trailing = size.textInset});

        // Preview.
        const double previewHeight = size.previewHeight + (titled ? 0 : size.titleHeight + size.rowGap);
        ui::View preview = [&]() -> ui::View {
            if (card.state.shapeText)
                return ui::Text(*card.state.shapeText)
                    .modifier(tavloFont(compact ? TavloFont::monoSmall : TavloFont::monoCard))
                    .foregroundStyle(TavloColor::textPrimary())
                    .lineLimit(size.shapeLines)
                    .padding(ui::EdgeInsets{.leading = size.textInset, .trailing = size.textInset})
                    .frame(ui::FrameLimits{
                        .maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity, .alignment = ui::Alignment::topLeading})
                    .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
                    .transition();
            ClipSummary shown = card.clip;
            if (revealedText)
                shown.previewText = *revealedText;
            return ui::View(ClipPreview{.summary = std::move(shown), .detail = card.state.detail, .style = PreviewStyle::card})
                .environment(previews::env::clipPreviewRevealsSensitive, reveals)
                .environment(previews::env::clipPreviewDensity, card.density)
                .environment(previews::env::clipPreviewCardSize, ui::Size{size.width, previewHeight})
                .transition()
                .animation(TavloMotion::crossfade().animation(reduceMotion), reveals);
        }();
        preview = preview.frame(ui::FixedFrame{.width = size.width, .height = previewHeight})
                      .overlay(departSourceMarker(card.clip.id, card.state.isFocused, card.controller));

        std::vector<ui::View> rows{headerRow, preview};
        if (titled) {
            ui::View title = card.state.isRenaming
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
            rows.push_back(title.frame(ui::FixedFrame{.height = size.titleHeight})
                               .padding(ui::EdgeInsets{.top = size.rowGap, .leading = size.textInset, .trailing = size.textInset}));
        }
        if (!compact) {
            std::vector<ui::View> badges;
            if (descriptor.isMissingFile()) {
                badges.push_back(ui::Symbol("questionmark.folder", markGlyph).foregroundStyle(TavloColor::statusProblemInk()));
                badges.push_back(ui::Text(PanelUIStrings::areaMissingFile(locale))
                                     .modifier(tavloFont(TavloFont::meta))
                                     .foregroundStyle(TavloColor::statusProblemInk())
                                     .lineLimit(1));
            } else {
                const std::optional<ClipDetail>& detail = card.state.detail;
                if (sampled)
                    badges.push_back(SampleBadge{});
                if (detail && !detail->tags.empty())
                    badges.push_back(metaText(tagText(detail->tags, locale))
                                         .padding(ui::EdgeInsets{.leading = 4, .trailing = 4})
                                         .frame(ui::FixedFrame{.height = 14})
                                         .background(ui::Capsule().fill(TavloColor::surfaceWellStrong()))
                                         .testTag("shelf.card.tags"));
                if (!card.state.boards.empty())
                    badges.push_back(boardDots(card.state.boards, locale));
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
            }
            badges.push_back(ui::Spacer(0));
            if (const std::optional<ui::View> keycap = numberKeycap(card.state))
                badges.push_back(*keycap);
            else if (const std::optional<std::string> meta = descriptor.metaLine(locale, now); meta && !masked)
                badges.push_back(metaText(*meta));
            rows.push_back(ui::HStack(ui::HStackLayout{.spacing = markSpacing}, std::move(badges))
                               .frame(ui::FixedFrame{.height = size.badgeHeight})
                               .padding(ui::EdgeInsets{.top = 2, .leading = size.textInset, .trailing = size.textInset}));
        }
        rows.push_back(ui::Spacer(0));
        return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(rows))
            .frame(ui::FixedFrame{.width = size.width, .height = size.height})
            .modifier(tavloCardSurface(size.radius, isHovered))
            .opacity(PaletteRow::expiryOpacity(secondsLeft));
    };

    const std::shared_ptr<const TimeSource> time = controller->platform().time;
    const Timestamp now = time->now();
    std::string hint =
        state.destinationName ? PanelUIStrings::a11yHintPaste(*state.destinationName, locale) : PanelUIStrings::a11yHintCopy(locale);
    std::vector<std::string> inputLabels;
    if (state.position)
        inputLabels.push_back(PanelUIStrings::clipVoiceControlName(*state.position, locale));
    ui::View view = ExpiryTimeline(clip.expiresAt.has_value(), time, column)
                        .modifier(tavloSelectionRing(state.selection, size.radius, TavloStroke::selectionRing()));
    if (state.order)
        view = view.overlay(ui::View(TavloOrderBadge{*state.order, orderBadgeDiameter}).offset(orderBadgeOutset, orderBadgeOutset),
                            ui::Alignment::topLeading);
    const std::shared_ptr<PanelController> owner = controller;
    const ClipID id = clip.id;
    return view.offset(0, isHovered && !reduceMotion ? state.hoverLift : 0)
        .animation(TavloMotion::hover().animation(reduceMotion), isHovered)
        .contentShape(ui::RoundedRectangle(size.radius))
        .onHover([hovered](bool inside) { hovered.set(inside); })
        .onTap([chrome](int count, ui::EventModifiers modifiers) { chrome.handleClick(count, modifiers); })
        .modifier(ClipDragSource{std::make_shared<const ClipChrome>(chrome)})
        .contextMenu([owner, clip = clip, locale] {
            return ClipContextMenu{owner, clip, locale}.items();
        })
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(chrome.accessibilityLabel(locale, now))
        .accessibilityHint(std::move(hint))
        .accessibilityAddTraits(state.isFocused ? ui::AccessibilityTraits::listItem | ui::AccessibilityTraits::selected
                                                : ui::AccessibilityTraits(ui::AccessibilityTraits::listItem))
        .accessibilityInputLabels(std::move(inputLabels))
        .modifier(ClipAccessibilityActions{controller, clip})
        .task(ui::ViewID(clip.id.uuid().uuidString()), [owner, id] { return owner->loadDetail(id); })
        .testTag("shelf.card." + clip.id.uuid().uuidString());
}

ui::View ShelfCardCell::body(ui::Context& context) const
{
    controller->observeCellStateInputs(context, clip.id);
    return ui::View(ShelfCard{controller, clip, controller->cellState(clip), density}).modifier(ClipCellSupport{controller, clip.id, true});
}

} // namespace tavlo
