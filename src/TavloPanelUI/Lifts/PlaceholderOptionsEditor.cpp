/*
 * Builds the form for one placeholder around a single held PlaceholderOptions. body seeds that
 * state from start, and optionsKindFields picks the controls for the token's kind. Each control
 * changes a copy of the held value and sets the whole copy back, so the preview pill and the
 * confirming button follow from one result. Nothing leaves the form until confirm passes the
 * finished token to onDone; cancel only calls onCancel.
 */
#include "TavloPanelUI/Lifts/PlaceholderOptionsEditor.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/Controls/PopUpButton.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Controls/Stepper.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloDesign/TavloProminentButtonTintModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Strings/OrganizationSnippetStrings.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Lifts/PlaceholderPill.h"

#include <algorithm>

namespace tavlo {
namespace {

using TokenKind = PlaceholderToken::Kind;
using Held = ui::State<PlaceholderOptions>;

// Ties one text field to one part of the held options, chosen by read and write. The closures take
// held by value because they run after this call has returned, when the reference parameter may be
// gone.
ui::View optionsField(std::string title, std::string placeholder, std::function<std::string(const PlaceholderOptions&)> read,
                      std::function<void(PlaceholderOptions&, std::string)> write, const Held& held, std::string tag)
{
    return ui::TextField({.text = {[held, read] { return read(*held); },
                                   [held, write](std::string typed) {
                                       // Editing a copy of the current value and setting it back
                                       // whole keeps the other texts as they were.
                                       PlaceholderOptions edited = *held;
                                       write(edited, std::move(typed));
                                       held.set(std::move(edited));
                                   }},
                          .placeholder = std::move(placeholder),
                          .accessibilityLabel = std::move(title),
                          .style = ui::TextFieldConfiguration::Style::roundedBorder})
        .testTag(std::move(tag));
}

ui::View optionsKindFields(const Held& held, const std::vector<Snippet>& snippets, const Locale& locale)
{
    const PlaceholderOptions& form = *held;
    // The controls other than text fields change the state through this. It reads held when the
    // action runs, not when the view was built, so a menu or stepper action starts from the
    // current texts.
    const auto edit = [held](std::function<void(PlaceholderOptions&)> change) {
        PlaceholderOptions edited = *held;
        change(edited);
        held.set(std::move(edited));
    };
    switch (form.token.kind) {
    case TokenKind::date:
    case TokenKind::time:
    case TokenKind::datetime: {
        ui::View format = optionsField(
            OrganizationStrings::placeholderFormat(locale), OrganizationStrings::placeholderDateSystem(locale),
            [](const PlaceholderOptions& options) { return options.token.argument.value_or(""); },
            [](PlaceholderOptions& options, std::string typed) { options.setFormat(std::move(typed)); }, held, "options.format");
        ui::View presets =
            ui::MenuButton(
                [edit, locale] {
                    std::vector<ui::MenuItem> items{{.title = OrganizationStrings::placeholderDateSystem(locale), .action = [edit] {
                                                         edit([](PlaceholderOptions& options) { options.setFormat(""); });
                                                     }}};
                    // Each preset is a view of a literal that lasts as long as the program, so the
                    // action can hold the view and make a string only when it is chosen.
                    for (std::string_view preset : PlaceholderOptions::formatPresets)
                        items.push_back({.title = std::string(preset), .action = [edit, preset] {
                                             edit([preset](PlaceholderOptions& options) { options.setFormat(std::string(preset)); });
                                         }});
                    return items;
                },
                ui::Text(OrganizationStrings::placeholderFormat(locale)))
                .fixedSize()
                .testTag("options.formatMenu");
        return ui::HStack({.spacing = 6}, {format, presets});
    }
    case TokenKind::clip: {
        // The getter answers from the token as it was at this build, and a missing or unreadable
        // number counts as 1. The setter writes the number out, so a 4 from the stepper gives
        // {clip:4}, and a step back to 1 gives {clip:1} rather than {clip}.
        const ui::Binding<std::int64_t> number{
            [token = form.token] { return token.clipNumber(); },
            [edit](std::int64_t next) { edit([next](PlaceholderOptions& options) { options.setClipNumber(next); }); }};
        const std::string label = form.token.label(locale);
        return ui::HStack({.spacing = 6},
                          {ui::Text(label).modifier(tavloFont(TavloFont::body)).testTag("options.clipLabel"),
                           ui::Stepper({.value = number,
                                        .minimum = PlaceholderOptions::clipMinimum,
                                        .maximum = PlaceholderOptions::clipMaximum,
                                        .accessibilityLabel = label})
                               .fixedSize()
                               .testTag("options.clipStepper")});
    }
    // Both fields change only label and defaultValue; token.argument keeps its starting text while
    // result composes a new one. With City and Paris the finished argument is City|Paris.
    case TokenKind::input:
        return ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
            {optionsField(
                 OrganizationStrings::placeholderLabel(locale), OrganizationStrings::placeholderLabel(locale),
                 [](const PlaceholderOptions& options) { return options.label; },
                 [](PlaceholderOptions& options, std::string typed) { options.label = std::move(typed); }, held, "options.label"),
             optionsField(
                 OrganizationStrings::placeholderDefault(locale), OrganizationStrings::placeholderDefault(locale),
                 [](const PlaceholderOptions& options) { return options.defaultValue; },
                 [](PlaceholderOptions& options, std::string typed) { options.defaultValue = std::move(typed); }, held,
                 "options.default")});
    case TokenKind::choice:
        return optionsField(
            OrganizationStrings::placeholderOptions(locale), OrganizationStrings::placeholderOptions(locale),
            [](const PlaceholderOptions& options) { return options.options; },
            [](PlaceholderOptions& options, std::string typed) { options.options = std::move(typed); }, held, "options.choices");
    case TokenKind::snippet: {
        std::vector<std::string> titles;
        for (const Snippet& snippet : snippets) {
            // Untitled snippets are left out, since a token names its snippet by title and an
            // empty argument does not read back.
            if (!snippet.title.empty())
                titles.push_back(snippet.title);
        }
        // The rows are searched for the token's title. With no argument, or with a title that no
        // snippet bears, the search fails and the selection is -1; the token keeps its argument
        // until a row is picked.
        const auto chosen = std::ranges::find(titles, form.token.argument.value_or(""));
        const int selection = chosen == titles.end() ? -1 : static_cast<int>(chosen - titles.begin());
        return ui::PopUpButton({.items = titles,
                                .selection = {[selection] { return selection; },
                                              [edit, titles](int index) {
                                                  // The index counts rows of titles, not of snippets,
                                                  // and the two differ once an untitled snippet is
                                                  // skipped. Values outside the list, -1 among them,
                                                  // change nothing.
                                                  if (index >= 0 && index < static_cast<int>(titles.size()))
                                                      edit([&](PlaceholderOptions& options) {
                                                          options.pickSnippet(titles[static_cast<std::size_t>(index)]);
                                                      });
                                              }},
                                .accessibilityLabel = OrganizationStrings::placeholderSnippet(locale)})
            .testTag("options.snippet");
    }
    // These kinds have nothing to set, so the form shows only the pill and the buttons, and result
    // gives the token as it is.
    case TokenKind::clipboard:
    case TokenKind::cursor:
        break;
    }
    return ui::View();
}

} // namespace

ui::View PlaceholderOptionsEditor::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const Held held = context.state(start);
    const std::optional<PlaceholderToken> result = held->result();
    const auto done = onDone;
    ui::View confirm = ui::Button(isInsert ? OrganizationStrings::placeholderInsert(locale) : OrganizationStrings::actionSave(locale),
                                  [held, done] {
                                      // The result is taken again at the press, so the token sent
                                      // matches the state at that moment and not the one this view
                                      // was built with. Without a token or a callback the press
                                      // does nothing.
                                      if (const std::optional<PlaceholderToken> finished = held->result(); finished && done)
                                          done(*finished);
                                  })
                           .buttonStyle(ui::borderedProminentButtonStyle())
                           .modifier(tavloProminentButtonTint())
                           .modifier(ui::KeyboardShortcut::defaultAction())
                           .disabled(!result)
                           .testTag("options.confirm");
    const auto cancelled = onCancel;
    ui::View cancel = ui::Button(OrganizationStrings::actionCancel(locale),
                                 [cancelled] {
                                     if (cancelled)
                                         cancelled();
                                 })
                          .modifier(ui::KeyboardShortcut::cancelAction())
                          .testTag("options.cancel");
    // While there is no result the pill falls back to the held token. Clearing the label of
    // {input:City} therefore shows City again, since the label field leaves the token alone, and
    // the confirming button is disabled meanwhile.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                      {ui::HStack({.spacing = 6}, {ui::View(PlaceholderPill{result.value_or(held->token), locale}), ui::Spacer(0)}),
                       optionsKindFields(held, snippets, locale), ui::HStack({.spacing = 8}, {ui::Spacer(0), cancel, confirm})})
        .padding(16)
        .frame(ui::FixedFrame{.width = width})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(OrganizationStrings::placeholderEdit(locale))
        .testTag("placeholder.options");
}

} // namespace tavlo
