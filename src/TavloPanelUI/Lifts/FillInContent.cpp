/*
 * Lays out the Fill In form and connects it to FillInModel, which holds the answers, the focus,
 * the preview and the pasting flag. The body observes these and builds two closures, close and
 * paste, that the buttons, the rows and the exit command share. When the answers change, so does
 * the preview task's key; FillInModel::refreshPreview then runs, and its result returns through
 * the observed preview. Focus goes from the model to choiceFocus through onChange.
 */
#include "TavloPanelUI/Lifts/FillInContent.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/ExitCommand.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloBanner.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloProminentButtonTintModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Lifts/FillInModel.h"
#include "TavloPanelUI/Lifts/FillInPreviewText.h"
#include "TavloPanelUI/Lifts/FillInRow.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"

#include <functional>

namespace tavlo {
namespace {

using FillInModelPointer = std::shared_ptr<FillInModel>;

ui::View fillInHairline()
{
    return ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FrameLimits{.minHeight = 1, .maxHeight = 1}).accessibilityHidden();
}

// A button title followed by its key, which assistive technologies do not read.
ui::View fillInTitleWithKey(std::string title, std::string key)
{
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 4},
                      {ui::Text(std::move(title)), ui::Text(std::move(key)).modifier(tavloFont(TavloFont::meta)).accessibilityHidden()});
}

// The preview task's key: it restarts whenever the answers change.
std::string fillInAnswersKey(const FillInModel::Answers& answers)
{
    // Each name and value follows its own length, so the same letters split differently stay
    // apart: name a with value bc gives 1:a2:bc, name ab with value c gives 2:ab1:c. Joined bare,
    // both would be abc.
    std::string key;
    for (const auto& [name, value] : answers)
        key += std::to_string(name.size()) + ":" + name + std::to_string(value.size()) + ":" + value;
    return "fillIn.preview." + std::to_string(std::hash<std::string>{}(key));
}

ui::View fillInPreviewSection(const FillInModelPointer& model, ui::Context& context, const Locale& locale)
{
    std::vector<ui::View> items;
    // A preview without a value can mean not rendered yet or failed. isPreviewReady tells the two
    // apart, so the banner waits for a finished render. A template that renders to empty text
    // still has a value and raises no banner.
    if (model->isPreviewReady.get() && !model->preview.get())
        items.push_back(ui::View(TavloBanner{.kind = TavloBanner::Kind::problem(), .message = OrganizationStrings::fillInProblem(locale)})
                            .testTag("fillIn.banner"));
    const ui::AttributedText text = fillInPreviewText(*model,
                                                      {.tint = TavloColor::accentTintMulti().resolve(context),
                                                       .focusedTint = TavloColor::accentTintSelection().resolve(context),
                                                       .underline = TavloColor::accent().resolve(context)});
    // Assistive technologies get the preview as one element, with the rendered text as its value,
    // or an empty value when there is none.
    items.push_back(ui::ScrollView(ui::Text(text)
                                       .modifier(tavloFont(TavloFont::bodyReading))
                                       .foregroundStyle(TavloColor::textPrimary())
                                       .textSelection(true)
                                       .fixedSize(false, true)
                                       .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .alignment = ui::Alignment::leading})
                                       .padding(12))
                        .frame(ui::FrameLimits{.minHeight = 72, .maxHeight = 220})
                        .background(ui::RoundedRectangle(8).fill(TavloColor::surfaceWell()))
                        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
                        .accessibilityLabel(OrganizationStrings::fillInPreview(locale))
                        .accessibilityValue(model->preview.get().value_or(""))
                        .testTag("fillIn.preview"));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8}, std::move(items))
        .padding(ui::EdgeInsets{.top = 12, .leading = 16, .bottom = 12, .trailing = 16});
}

ui::View fillInFooter(bool copiesOnly, const FillInModelPointer& model, const Locale& locale, const std::function<void()>& close,
                      const std::function<void()>& paste)
{
    // The hint needs a second input to move to. With fewer, the empty text is still laid out,
    // because its unlimited width pushes the buttons to the trailing edge.
    const std::string status = model->inputs.size() >= 2 ? OrganizationStrings::fillInHint(locale) : std::string();
    const std::string primary = copiesOnly ? OrganizationStrings::fillInCopy(locale) : OrganizationStrings::fillInPaste(locale);
    // The main button is disabled while a paste runs. Only its wording depends on copiesOnly; the
    // closure is the same for both, so pasting or copying is decided behind it.
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 8},
                      {ui::Text(status)
                           .modifier(tavloFont(TavloFont::meta))
                           .foregroundStyle(TavloColor::textSecondary())
                           .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .alignment = ui::Alignment::leading})
                           .testTag("fillIn.status"),
                       ui::Button(close, fillInTitleWithKey(OrganizationStrings::actionCancel(locale), "Esc"))
                           .buttonStyle(ui::borderedButtonStyle())
                           .testTag("fillIn.cancel"),
                       ui::Button(paste, fillInTitleWithKey(primary, "Enter"))
                           .buttonStyle(ui::borderedProminentButtonStyle())
                           .modifier(tavloProminentButtonTint())
                           .modifier(ui::KeyboardShortcut{.key = ui::KeyPress::Key::enter, .modifiers = ui::EventModifiers::ctrl})
                           .disabled(model->isPasting.get())
                           .testTag("fillIn.primary")})
        .padding(ui::EdgeInsets{.leading = 16, .trailing = 16})
        .frame(ui::FrameLimits{.minHeight = 52, .maxHeight = 52});
}

} // namespace

ui::View FillInContent::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // The helpers read the model but do not observe it. A further value read in one of them has to
    // be added here, or its changes would not draw the form again.
    context.observe(model->values);
    context.observe(model->focused);
    context.observe(model->preview);
    context.observe(model->isPreviewReady);
    context.observe(model->isPasting);
    context.observe(lifts->reads().pasteTarget());
    // The index of the choice input that has the focus, or nothing while a text input has it. It
    // belongs to the view's state, not to the model, and the rows share it through a binding.
    const ui::State<std::optional<std::size_t>> choiceFocus = context.state(std::optional<std::size_t>());

    // Holds the controller weakly, so a handler that outlives the Lift does not keep the
    // controller alive; once it is gone, close does nothing.
    auto close = [lifts = std::weak_ptr<LiftController>(lifts)] {
        if (const std::shared_ptr<LiftController> alive = lifts.lock())
            alive->perform(LiftErrand{LiftErrand::Action::dismissFillIn});
    };
    // The coroutine takes the model as a parameter, which is copied into its frame. A capture of
    // the inner lambda would die with that temporary while the coroutine was still running. main
    // is held by reference, so it must outlive this closure. The result of the paste is dropped
    // here.
    auto paste = [model = model, &main = lifts->platform().main] {
        spawnDetached(main, [](FillInModelPointer held) -> Task<void> { co_await FillInModel::paste(std::move(held)); }(model));
    };
    const std::string title = OrganizationStrings::fillInTitle(model->snippet.title, locale);

    std::vector<ui::View> header{ui::Text(title)
                                     .modifier(tavloFont(TavloFont::bodyEmphasis))
                                     .foregroundStyle(TavloColor::textPrimary())
                                     .lineLimit(1)
                                     .truncationMode(ui::TruncationMode::middle)
                                     .accessibilityAddTraits(ui::AccessibilityTraits::header)
                                     .testTag("fillIn.title")};
    if (const std::optional<AppIdentity> target = lifts->reads().pasteTarget().get())
        header.push_back(ui::Text(OrganizationStrings::fillInInto(target->displayName, locale))
                             .modifier(tavloFont(TavloFont::meta))
                             .foregroundStyle(TavloColor::textSecondary())
                             .lineLimit(1)
                             .truncationMode(ui::TruncationMode::middle)
                             .testTag("fillIn.into"));
    // Takes the free width, so the close button stays at the trailing edge with or without a paste
    // target.
    header.push_back(ui::Spacer(0));
    header.push_back(ui::Button(close, ui::Symbol(std::string(TavloSymbol::close), 14, ui::Font::Weight::medium))
                         .buttonStyle(std::make_shared<TavloIconButtonStyle>(28))
                         .help(OrganizationStrings::actionCancel(locale))
                         .accessibilityLabel(OrganizationStrings::actionCancel(locale))
                         .testTag("fillIn.close"));

    std::vector<ui::View> sections{ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 8}, std::move(header))
                                       .padding(ui::EdgeInsets{.leading = 16, .trailing = 16})
                                       .frame(ui::FrameLimits{.minHeight = 40, .maxHeight = 40}),
                                   fillInHairline()};
    // A template without inputs gets neither the rows nor their hairline, so two hairlines do not
    // meet.
    if (!model->inputs.empty()) {
        std::vector<ui::View> rows;
        // The id joins position and name, 0city for a first input named city, so two inputs with
        // one name stay separate rows. The rows call paste without passing the footer button's
        // disabled state, and rely on FillInModel::paste to turn down a second start.
        for (std::size_t index = 0; index < model->inputs.size(); ++index)
            rows.push_back(ui::View(FillInRow{model, index, choiceFocus.binding(), paste, close})
                               .id(ui::ViewID(std::to_string(index) + model->inputs[index].name)));
        sections.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(rows))
                               .padding(ui::EdgeInsets{.top = 8, .leading = 16, .bottom = 8, .trailing = 16})
                               .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .alignment = ui::Alignment::leading}));
        sections.push_back(fillInHairline());
    }
    sections.push_back(fillInPreviewSection(model, context, locale));
    sections.push_back(fillInHairline());
    sections.push_back(fillInFooter(lifts->reads().isCopyOnly(), model, locale, close, paste));

    const std::size_t focusedNow = model->focused.get();
    const FillInModelPointer held = model;
    // The key comes from answers(), not from the raw values: typing the default into an empty
    // field leaves it as it was, and so does moving the focus.
    return ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = 0}, std::move(sections))
        .task(ui::ViewID(fillInAnswersKey(model->answers())),
              [weak = std::weak_ptr<FillInModel>(model)] { return FillInModel::refreshPreview(weak); })
        .onChange(focusedNow,
                  [held, choiceFocus](const std::size_t&, const std::size_t& now) {
                      // Moving from text input 0 to choice 1 sets choiceFocus to 1; moving back
                      // clears it, so no choice row goes on claiming the focus.
                      choiceFocus.set(held->isChoice(now) ? std::optional(now) : std::nullopt);
                  })
        .modifier(ui::OnExitCommand{close})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(title)
        .accessibilityAddTraits(ui::AccessibilityTraits::modal)
        .testTag("fillIn");
}

} // namespace tavlo
