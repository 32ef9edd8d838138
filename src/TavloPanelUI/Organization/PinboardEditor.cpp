/*
 * Builds the card from the model's draft. body() keeps one model, one palette and the focused
 * field in view state, observes the values it draws from, then stacks labelled rows and a footer.
 * The controls write back by copying the current draft, changing one field and setting the whole
 * draft again, which makes the observing card build its rows from the new value. Saving,
 * cancelling, colour stepping and emoji entry go through the model. Callbacks hold the model by
 * shared pointer and read the draft when they run, so they see edits made after the view was
 * built.
 */
#include "TavloPanelUI/Organization/PinboardEditor.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/Controls/Popover.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloDesign/PinboardSymbols.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloProminentButtonTintModifier.h"
#include "TavloPanelUI/Overlays/CharacterPalette.h"
#include "TavloPanelUI/Overlays/EmojiPaletteGrid.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelShortcutRecorder.h"
#include "TavloPanelUI/Organization/PinboardColorRow.h"
#include "TavloPanelUI/Organization/PinboardEditorModel.h"
#include "TavloPanelUI/Organization/PinboardMark.h"

namespace tavlo {
namespace {

using EditorField = PinboardEditor::Field;
using EditorModel = std::shared_ptr<PinboardEditorModel>;

// One width for the labelled rows lines their controls up: 60 for the label and 8 of spacing start
// a control 68 in. Of the card's 300, 16 of padding at either side leaves 268, so a control has
// 200. A longer label is held to one line in this column, so check translations before narrowing
// it.
constexpr double editorLabelWidth = 60;

// A row of the card: the label in a fixed column at its trailing edge, then the control.
ui::View editorLabeledRow(std::string label, bool alignedToTop, ui::View control)
{
    // Hidden from accessibility because the control carries the name itself: the name field, for
    // one, has the same string as its accessibility label, and it would otherwise be read twice.
    // The 4 points of top padding lower a top-aligned label towards the first line of a tall
    // control.
    ui::View labelText = ui::Text(std::move(label))
                             .modifier(tavloFont(TavloFont::body))
                             .foregroundStyle(TavloColor::textSecondary())
                             .lineLimit(1)
                             .padding(ui::EdgeInsets{.top = alignedToTop ? 4.0 : 0.0})
                             .frame(ui::FixedFrame{.width = editorLabelWidth,
                                                   .alignment = alignedToTop ? ui::Alignment::topTrailing : ui::Alignment::trailing})
                             .accessibilityHidden();
    const ui::VerticalAlignment alignment = alignedToTop ? ui::VerticalAlignment::top : ui::VerticalAlignment::center;
    // The infinite maximum width gives the control the rest of the row and holds it at the leading
    // edge. 32 is a minimum height, so one-line rows keep an even rhythm while a taller control
    // can still stretch its row.
    return ui::HStack(
               {.alignment = alignment, .spacing = 8},
               {std::move(labelText),
                control.frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = ui::Alignment::leading})})
        .frame(ui::FrameLimits{.minHeight = 32, .alignment = alignedToTop ? ui::Alignment::topLeading : ui::Alignment::leading});
}

// Presents the single optional focus as a yes-or-no value for one field, so two fields cannot both
// count as focused. Losing focus clears the state only while it still names this field. When focus
// moves from name to colour and colour reports first, the state is already colour; the late false
// from name then leaves it alone instead of wiping it.
ui::Binding<bool> editorFocusBinding(const ui::State<std::optional<EditorField>>& focus, EditorField field)
{
    return {[focus, field] { return focus.get() == field; },
            [focus, field](bool isFocused) {
                if (isFocused)
                    focus.set(field);
                else if (focus.get() == field)
                    focus.set(std::nullopt);
            }};
}

ui::View editorIconMenu(const EditorModel& model, const ui::State<std::optional<EditorField>>& focus, const Locale& locale)
{
    const PinboardDraft& draft = model->draft.get();
    // Makes the action for one menu entry; nullopt takes the icon away. The draft is read when the
    // entry is chosen, not when the menu is built, so a name or colour edited in between is kept.
    auto setSymbol = [model](std::optional<std::string> symbol) {
        return [model, symbol] {
            PinboardDraft next = model->draft.get();
            next.symbolName = symbol;
            model->draft.set(std::move(next));
        };
    };
    // The menu button receives this as a function that can run after editorIconMenu has returned.
    // It therefore captures by value, the locale included, and a reference capture here would
    // dangle.
    auto items = [model, focus, setSymbol, locale] {
        std::vector<ui::MenuItem> entries{ui::MenuItem{.title = OrganizationStrings::menuNoIcon(locale), .action = setSymbol(std::nullopt)},
                                          ui::MenuItem::separator()};
        for (const std::string& symbol : pinboardIconSymbols())
            entries.push_back(ui::MenuItem{.symbol = symbol, .action = setSymbol(symbol)});
        entries.push_back(ui::MenuItem::separator());
        // Both steps happen in the same turn: the model shows the field and queues the palette,
        // then the focus moves to the field. The queued palette thus opens when the emoji field
        // already is the focused one.
        entries.push_back(ui::MenuItem{.title = OrganizationStrings::menuEmoji(locale), .action = [model, focus] {
                                           model->beginEmojiEntry();
                                           focus.set(EditorField::emoji);
                                       }});
        return entries;
    };
    // The button previews the icon with the draft's current colour and symbol. isSmart stays at
    // its default of false, so a draft without a symbol shows the colour dot here.
    const ui::View label =
        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 6},
                   {ui::View(PinboardMark{.color = draft.color, .symbolName = draft.symbolName, .name = draft.trimmedName(), .size = 8}),
                    ui::Text(OrganizationStrings::rulesChoose(locale)).modifier(tavloFont(TavloFont::control))});
    return ui::MenuButton(std::move(items), label)
        .fixedSize()
        .accessibilityLabel(OrganizationStrings::menuIcon(locale))
        .testTag("pinboardEditor.icon");
}

ui::View editorEmojiRow(const EditorModel& model, const ui::State<std::optional<EditorField>>& focus,
                        const std::shared_ptr<EmojiPalette>& palette, const Locale& locale)
{
    // Typing goes through editEmojiText rather than straight into emojiText, so a typed or pasted
    // emoji is adopted at once, just like one chosen in the palette.
    ui::View field = ui::TextField({.text = {[model] { return model->emojiText.get(); },
                                             [model](std::string text) { model->editEmojiText(std::move(text)); }},
                                    .accessibilityLabel = OrganizationStrings::menuEmoji(locale),
                                    .style = ui::TextFieldConfiguration::Style::roundedBorder})
                         .focused(editorFocusBinding(focus, EditorField::emoji))
                         .frame(ui::FixedFrame{.width = 64})
                         .testTag("pinboardEditor.emoji");
    // The palette floats under the field in a window of its own, as the desktop's character viewer
    // would, leaving the keyboard with the field. A chosen character is typed at the end of the
    // field, which then takes it as the icon.
    const EmojiPaletteGrid grid{[model, palette](const std::string& character) {
        // Closed before the text is edited, because adopting the emoji hides this row and the
        // popover with it. isOpen lives in the palette, which outlasts the row; left true, it
        // would present the popover again as soon as the row came back.
        palette->isOpen.set(false);
        model->editEmojiText(model->emojiText.get() + character);
    }};
    // Presentation follows palette->isOpen, so a dismissal has to be written back there. Without
    // onDismiss the next pass would still ask for a presented popover.
    ui::View presenting = ui::presentingPopover(std::move(field),
                                                ui::Popover{.isPresented = palette->isOpen.get(),
                                                            .arrowEdge = ui::Edge::bottom,
                                                            .content = ui::View(grid).padding(6),
                                                            .onDismiss = [palette] { palette->isOpen.set(false); },
                                                            .takesKeyboard = false});
    // The empty label still takes its 60 points, which puts the field under the icon button of the
    // row above.
    return editorLabeledRow("", false, std::move(presenting));
}

ui::View editorFooter(const EditorModel& model, const Locale& locale)
{
    const PinboardDraft& draft = model->draft.get();
    std::vector<ui::View> items;
    // The hint comes first in the list, ahead of the spacer, and so sits at the leading edge.
    // Without it the list simply starts with the spacer.
    if (draft.showsNameHint())
        items.push_back(ui::Text(OrganizationStrings::editorNameRequired(locale))
                            .modifier(tavloFont(TavloFont::meta))
                            .foregroundStyle(TavloColor::statusProblemInk())
                            .testTag("pinboardEditor.hint"));
    // Takes up the free width and pushes the two buttons to the trailing edge, with or without the
    // hint.
    items.push_back(ui::Spacer(0));
    items.push_back(ui::Button(OrganizationStrings::actionCancel(locale), [model] { model->cancel(); })
                        .modifier(ui::KeyboardShortcut::cancelAction())
                        .testTag("pinboardEditor.cancel"));
    const std::string primary = model->isNew() ? OrganizationStrings::actionCreate(locale) : OrganizationStrings::actionSave(locale);
    // Disabling covers the button, but Return in the name field calls save() directly, so the
    // model checks canSave() again. canSave() is also false during a save, which turns the button
    // off until that save ends.
    items.push_back(ui::Button(primary, [model, locale] { model->save(locale); })
                        .buttonStyle(ui::borderedProminentButtonStyle())
                        .modifier(tavloProminentButtonTint())
                        .modifier(ui::KeyboardShortcut::defaultAction())
                        .disabled(!model->canSave())
                        .testTag("pinboardEditor.save"));
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 8}, std::move(items)).padding(ui::EdgeInsets{.top = 12});
}

} // namespace

ui::View PinboardEditor::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // Read here because the model has no view environment; stepColor needs it to tell which way an
    // arrow key points along the row of colours.
    const bool rightToLeft = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    const ui::State<std::shared_ptr<EmojiPalette>> palette = context.state(std::make_shared<EmojiPalette>());
    const ui::State<EditorModel> held = context.state(EditorModel());
    // An empty pointer marks the first pass. The model is made here and not passed as the state's
    // starting value, since an argument is evaluated at every pass and make() reads the pinboards
    // and key bindings. It gets the same palette the popover below watches, so opening it from the
    // model shows up in this card.
    if (!*held)
        held.set(PinboardEditorModel::make({controller->app, controller->organization, controller->platform().main, *palette}, editing));
    const EditorModel model = *held;
    const ui::State<std::optional<EditorField>> focus = context.state(std::optional<EditorField>(EditorField::name));
    // Whatever the rows read from the model or palette while being built has to be observed here,
    // or the card goes stale. isSaving is easy to overlook: it is read through canSave() in the
    // footer, and without it the save button would not change when a save starts or ends.
    context.observe(model->draft);
    context.observe(model->showsEmojiField);
    context.observe(model->emojiText);
    context.observe(model->isSaving);
    context.observe((*palette)->isOpen);

    const PinboardDraft& draft = model->draft.get();
    const std::string title = model->isNew() ? OrganizationStrings::editorNewTitle(locale) : OrganizationStrings::editorEditTitle(locale);
    std::vector<ui::View> rows{
        ui::Text(title)
            .modifier(tavloFont(TavloFont::bodyEmphasis))
            .foregroundStyle(TavloColor::textPrimary())
            .accessibilityAddTraits(ui::AccessibilityTraits::header)
            .testTag("pinboardEditor.title")
            .padding(ui::EdgeInsets{.bottom = 8}),
        editorLabeledRow(OrganizationStrings::editorName(locale), false,
                         ui::TextField({.text = {[model] { return model->draft.get().name; },
                                                 [model](std::string name) {
                                                     // Copies the draft, changes the name and sets the
                                                     // whole value, so observers are notified and the
                                                     // colour, icon and shortcut chosen so far stay as
                                                     // they are. The colour and shortcut callbacks work
                                                     // the same way.
                                                     PinboardDraft next = model->draft.get();
                                                     next.name = std::move(name);
                                                     model->draft.set(std::move(next));
                                                 }},
                                        .placeholder = OrganizationStrings::editorUntitled(locale),
                                        .onSubmit = [model, locale] { model->save(locale); },
                                        .accessibilityLabel = OrganizationStrings::editorName(locale),
                                        .style = ui::TextFieldConfiguration::Style::roundedBorder})
                             .focused(editorFocusBinding(focus, EditorField::name))
                             .testTag("pinboardEditor.name")),
        editorLabeledRow(OrganizationStrings::menuColor(locale), false,
                         PinboardColorRow{.color = draft.color,
                                          .choose =
                                              [model](TavloPinboardColor color) {
                                                  PinboardDraft next = model->draft.get();
                                                  next.color = color;
                                                  model->draft.set(std::move(next));
                                              },
                                          .isFocused = editorFocusBinding(focus, EditorField::color),
                                          .step = [model, rightToLeft](bool rightArrow) { model->stepColor(rightArrow, rightToLeft); }}),
        editorLabeledRow(OrganizationStrings::menuIcon(locale), false, editorIconMenu(model, focus, locale)),
    };
    // While the field is hidden its row, and with it the popover, is absent from the card. The
    // palette therefore appears only when both showsEmojiField and the palette's isOpen are true.
    if (model->showsEmojiField.get())
        rows.push_back(editorEmojiRow(model, focus, *palette, locale));
    // Recording or clearing a shortcut changes just the draft. The hotkey itself is bound in the
    // model's commit(), after the pinboard has been stored, so cancelling leaves the existing
    // binding alone.
    const ui::Binding<std::optional<KeyCombo>> shortcut{[model] { return model->draft.get().shortcut; },
                                                        [model](std::optional<KeyCombo> combo) {
                                                            PinboardDraft next = model->draft.get();
                                                            next.shortcut = combo;
                                                            model->draft.set(std::move(next));
                                                        }};
    // Aligned to the top because this control is two items high, the recorder and its note; a
    // centred label would sit between them. recorderAction() lets a pinboard's present shortcut be
    // recorded again without counting as a conflict.
    rows.push_back(editorLabeledRow(OrganizationStrings::editorShortcut(locale), true,
                                    ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                                               {ui::View(PanelShortcutRecorder{controller->app, shortcut, model->recorderAction()}),
                                                ui::Text(OrganizationStrings::editorShortcutNote(locale))
                                                    .modifier(tavloFont(TavloFont::meta))
                                                    .foregroundStyle(TavloColor::textSecondary())})));
    rows.push_back(editorFooter(model, locale));
    // The fixed width keeps the card from resizing as the name, hint or emoji row changes; its
    // height follows the rows. The card is one labelled accessibility group whose controls remain
    // separate elements.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(rows))
        .padding(16)
        .frame(ui::FixedFrame{.width = 300, .alignment = ui::Alignment::leading})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(title)
        .testTag("pinboardEditor");
}

} // namespace tavlo
