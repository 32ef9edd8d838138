/*
 * Builds one row of the form from the model's current state and turns what is done in it back into
 * model calls. Answers are read and written by the input's name but focus by its index, so rows
 * sharing a name show the same answer while just one of them is focused. The model's `focused`
 * decides the look and whether Return pastes, while `choiceFocus` carries the keyboard focus of
 * the strips. The callbacks hold the shared model, which keeps it alive as long as they exist.
 */
#include "TavloPanelUI/Lifts/FillInRow.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Controls/CommandTextField.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloRaisedSurfaceModifier.h"
#include "TavloDesign/TavloStroke.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Lifts/FillInModel.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"

namespace tavlo {
namespace {

// The remembered answers are inset by the sum of these two, 120 + 12 = 132, so that they start
// under the control. Change the widths here rather than in one of the layouts.
constexpr double fillInLabelWidth = 120;
constexpr double fillInRowSpacing = 12;
constexpr std::size_t fillInShownSuggestions = 4;

ui::View fillInTextField(const FillInRow& row, bool isFocused)
{
    const std::shared_ptr<FillInModel> model = row.model;
    const std::size_t index = row.index;
    const TemplateInput& input = model->inputs[index];
    const std::string name = input.name;
    // Returning true reports the command as handled; Up and the number commands end in false. The
    // lambda copies the model and both functions because it runs after this builder has returned.
    auto onCommand = [model, index, paste = row.paste, close = row.close](const ui::KeyCommand& command) {
        switch (command.kind) {
        case ui::KeyCommand::Kind::submit:
            // Return pastes only from the last input: with three inputs, focus 2 gives 2 + 1 == 3
            // and pastes, focus 0 gives 1 and moves on. Adding to the focus instead of subtracting
            // from the size avoids unsigned wrap-around when there are no inputs.
            if (model->focused.get() + 1 == model->inputs.size())
                paste();
            else
                model->moveFocus(true);
            return true;
        case ui::KeyCommand::Kind::tab:
            model->moveFocus(!command.backward);
            return true;
        case ui::KeyCommand::Kind::down:
            model->cycleRememberedAnswer(index);
            return true;
        case ui::KeyCommand::Kind::commandReturn:
            paste();
            return true;
        case ui::KeyCommand::Kind::escape:
            close();
            return true;
        case ui::KeyCommand::Kind::up:
        case ui::KeyCommand::Kind::number:
            break;
        }
        return false;
    };
    // The text is looked up in the model at each read, not captured, so a remembered answer taken
    // by Down or by a chip reaches the field. A name without a value reads as empty; the default
    // is then shown only as the placeholder and is not written to the model.
    const ui::View field = ui::CommandTextField({.text = {[model, name] {
                                                              const FillInModel::Answers values = model->values.get();
                                                              const auto found = values.find(name);
                                                              return found != values.end() ? found->second : std::string();
                                                          },
                                                          [model, name](std::string text) { model->setValue(name, std::move(text)); }},
                                                 .placeholder = input.defaultValue.value_or(""),
                                                 .placeholderStyle = TavloColor::textTertiary(),
                                                 .isFocused = isFocused,
                                                 .accessibilityLabel = name,
                                                 .onCommand = onCommand,
                                                 .onFocus = [model, index] { model->focused.set(index); }})
                               .modifier(tavloFont(TavloFont::body))
                               .padding(ui::EdgeInsets{.leading = 8, .trailing = 8})
                               .frame(ui::FrameLimits{.minHeight = 28, .maxHeight = 28});
    const ui::View border = isFocused ? ui::RoundedRectangle(5).strokeBorder(TavloColor::accent(), 1.5)
                                      : ui::RoundedRectangle(5).strokeBorder(TavloColor::lineCard(), 1);
    return field.background(ui::RoundedRectangle(5).fill(TavloColor::surfaceCard()))
        .overlay(border.allowsHitTesting(false))
        .testTag("fillIn.field");
}

// Dereferences the input's options unchecked, so it may be called only when they are set, as
// `body` ensures. An empty option list gives a strip without chips.
ui::View fillInChoiceStrip(const FillInRow& row, bool isFocused, bool rightToLeft)
{
    const std::shared_ptr<FillInModel> model = row.model;
    const std::size_t index = row.index;
    const TemplateInput& input = model->inputs[index];
    const std::string value = [&] {
        const FillInModel::Answers values = model->values.get();
        const auto found = values.find(input.name);
        return found != values.end() ? found->second : std::string();
    }();
    std::vector<ui::View> chips;
    for (const std::string& option : *input.options) {
        // Selection compares text, not position: a value matching no option marks no chip, and two
        // equal options are both marked.
        const bool selected = option == value;
        ui::View label = ui::Text(option)
                             .modifier(tavloFont(selected ? TavloFont::controlEmphasis : TavloFont::control))
                             .foregroundStyle(selected ? TavloColor::textPrimary() : TavloColor::textSecondary())
                             .lineLimit(1)
                             .padding(ui::EdgeInsets{.leading = 10, .trailing = 10})
                             .frame(ui::FrameLimits{.minHeight = 24, .maxHeight = 24});
        if (selected)
            label = label.background(ui::Capsule().fill(TavloColor::accentTintSelection()));
        // A click stores the option and then makes this row the focused one, even when the option
        // was already chosen. The capsule content shape makes the padding around the text part of
        // the click target.
        ui::View chip = ui::Button(
                            [model, index, name = input.name, option] {
                                model->setValue(name, option);
                                model->focused.set(index);
                            },
                            label.contentShape(ui::Capsule()))
                            .buttonStyle(ui::plainButtonStyle())
                            .testTag(selected ? "fillIn.chip.selected" : "fillIn.chip");
        if (selected)
            chip = chip.accessibilityAddTraits(ui::AccessibilityTraits::selected);
        chips.push_back(std::move(chip));
    }
    ui::View strip = ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 2}, std::move(chips))
                         .padding(2)
                         .modifier(tavloRaisedSurface(14));
    if (isFocused)
        strip = strip.overlay(ui::Capsule().strokeBorder(TavloColor::accent(), 1.5).allowsHitTesting(false));
    const ui::Binding<std::optional<std::size_t>> focus = row.choiceFocus;
    // Losing focus clears the shared binding only while it still names this strip. If focus goes
    // from strip 1 to strip 2 and 2 is stored first, the late `false` of strip 1 finds 2 there and
    // leaves it; an unconditional reset would drop the new focus.
    return strip.focusable(true, ui::FocusInteractions::click)
        .focused(ui::Binding<bool>{[focus, index] { return focus.get() == index; },
                                   [focus, index](bool now) {
                                       if (now)
                                           focus.set(index);
                                       else if (focus.get() == index)
                                           focus.set(std::nullopt);
                                   }})
        .onKeyPress([model, index, rightToLeft, paste = row.paste](const ui::KeyPress& press) {
            switch (press.key) {
            case ui::KeyPress::Key::left:
            case ui::KeyPress::Key::right:
                // The comparison flips the step for right-to-left layout: Right gives true !=
                // false, so +1, when left to right, and true != true, so -1, when right to left.
                // Left gives the opposite in each.
                model->stepChoice(index, (press.key == ui::KeyPress::Key::right) != rightToLeft ? 1 : -1);
                return true;
            case ui::KeyPress::Key::tab:
                model->moveFocus(!press.modifiers.contains(ui::EventModifiers::shift));
                return true;
            case ui::KeyPress::Key::enter:
                if (press.modifiers.contains(ui::EventModifiers::ctrl) || model->focused.get() + 1 == model->inputs.size())
                    paste();
                else
                    model->moveFocus(true);
                return true;
            default:
                return false;
            }
        })
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(input.name)
        .testTag("fillIn.choices");
}

ui::View fillInRememberedAnswers(const FillInRow& row, const std::vector<std::string>& answers, const Locale& locale)
{
    std::vector<ui::View> items{
        ui::Symbol(std::string(TavloSymbol::history), 10).foregroundStyle(TavloColor::glyphSecondary()).accessibilityHidden()};
    // Shows the first four at most: six answers give four chips, two give two. A click makes its
    // answer the current value, which takes it out of the suggestions.
    for (std::size_t at = 0; at < std::min(answers.size(), fillInShownSuggestions); ++at) {
        const std::string answer = answers[at];
        items.push_back(ui::Button([model = row.model, name = row.model->inputs[row.index].name, answer] { model->setValue(name, answer); },
                                   ui::View(TavloChip{.label = answer, .variant = TavloChip::Variant::suggestion()}))
                            .buttonStyle(ui::plainButtonStyle()));
    }
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 4}, std::move(items))
        .padding(ui::EdgeInsets{.leading = fillInLabelWidth + fillInRowSpacing, .bottom = 4})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(OrganizationStrings::fillInPrevious(locale))
        .testTag("fillIn.previous");
}

} // namespace

ui::View FillInRow::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const bool rightToLeft = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    const TemplateInput& input = model->inputs[index];
    const bool isFocused = model->focused.get() == index;
    // The visible name is hidden from accessibility because the control carries the same name as
    // its own label; otherwise it would be announced twice.
    const ui::View label = ui::Text(input.name)
                               .modifier(tavloFont(TavloFont::body))
                               .foregroundStyle(TavloColor::textSecondary())
                               .lineLimit(1)
                               .truncationMode(ui::TruncationMode::middle)
                               .frame(ui::FixedFrame{.width = fillInLabelWidth, .alignment = ui::Alignment::trailing})
                               .accessibilityHidden();
    const ui::View control = input.options ? fillInChoiceStrip(*this, isFocused, rightToLeft) : fillInTextField(*this, isFocused);
    std::vector<ui::View> lines{ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = fillInRowSpacing}, {label, control})
                                    .frame(ui::FrameLimits{.minHeight = 36, .alignment = ui::Alignment::leading})};
    // Only the focused row asks for suggestions, so the extra line moves with the focus, and it is
    // left out when nothing but the current value is remembered.
    if (isFocused) {
        if (const std::vector<std::string> answers = model->suggestions(index); !answers.empty())
            lines.push_back(fillInRememberedAnswers(*this, answers, locale));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(lines)).testTag("fillIn.row");
}

} // namespace tavlo
