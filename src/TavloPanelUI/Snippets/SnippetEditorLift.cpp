#include "TavloPanelUI/Snippets/SnippetEditorLift.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/ExitCommand.h"
#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/Controls/Popover.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Controls/SegmentedControl.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloProminentButtonTintModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/InsertBarFlowLayout.h"
#include "TavloPanelUI/Lifts/LiftSurface.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/Keys/PanelShortcutRecorder.h"
#include "TavloPanelUI/Lifts/PlaceholderOptionsEditor.h"
#include "TavloPanelUI/RoundedFieldBorder.h"
#include "TavloPanelUI/Snippets/SnippetBodyEditor.h"
#include "TavloPanelUI/Snippets/SnippetEditorModel.h"
#include "TavloPanelUI/Snippets/SnippetOrganizeRow.h"

#include <limits>

namespace tavlo {
namespace {

using TokenKind = PlaceholderToken::Kind;
using Model = std::shared_ptr<SnippetEditorModel>;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double cardSideInset = 16;
constexpr double editorSymbolPointSize = 10;

ui::View cardStyled(std::string text, const TavloTextStyle& style, const TavloColorToken& color)
{
    return ui::Text(std::move(text)).modifier(tavloFont(style)).foregroundStyle(color);
}

ui::View cardCaption(std::string text)
{
    return cardStyled(std::move(text), TavloFont::body, TavloColor::textSecondary()).fixedSize().accessibilityHidden(true);
}

ui::View cardHairline()
{
    return ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{.height = 1}).accessibilityHidden(true);
}

ui::View cardKeyHint(std::string hint)
{
    return cardStyled(std::move(hint), TavloFont::meta, TavloColor::textSecondary()).accessibilityHidden(true);
}

ui::View cardHeader(const Model& model, const std::shared_ptr<AppModel>& app, const Locale& locale)
{
    std::vector<ui::View> title{
        cardStyled(model->isNew ? OrganizationStrings::snippetNewTitle(locale) : OrganizationStrings::snippetTitle(locale),
                   TavloFont::bodyEmphasis, TavloColor::textPrimary())
            .accessibilityAddTraits(ui::AccessibilityTraits::header)
            .testTag("snippet.title")};
    if (model->hasChanges())
        title.push_back(ui::Circle()
                            .fill(TavloColor::accent())
                            .frame(ui::FixedFrame{.width = 6, .height = 6})
                            .accessibilityHidden(true)
                            .testTag("snippet.changed"));
    const auto bind = [model](std::string SnippetDraft::*field) {
        return ui::Binding<std::string>{
            [model, field] { return model->draft.get().*field; },
            [model, field](std::string typed) { model->editDraft([&](SnippetDraft& draft) { draft.*field = std::move(typed); }); }};
    };
    ui::View name = ui::TextField({.text = bind(&SnippetDraft::title),
                                   .placeholder = OrganizationStrings::snippetUntitled(locale),
                                   .focusRequest = model->snippet.title.empty() ? std::optional<std::int64_t>(0) : std::nullopt,
                                   .accessibilityLabel = OrganizationStrings::editorName(locale),
                                   .style = ui::TextFieldConfiguration::Style::roundedBorder})
                        .frame(ui::FrameLimits{.minWidth = SnippetEditorLift::nameMinimumWidth, .maxWidth = infinity})
                        .testTag("snippet.name");
    ui::View keyword = ui::TextField({.text = bind(&SnippetDraft::keyword),
                                      .accessibilityLabel = OrganizationStrings::snippetKeyword(locale),
                                      .style = ui::TextFieldConfiguration::Style::roundedBorder})
                           .modifier(tavloFont(TavloFont::mono))
                           .frame(ui::FixedFrame{.width = SnippetEditorLift::keywordWidth})
                           .testTag("snippet.keyword");
    const ui::Binding<std::optional<KeyCombo>> recorded{[model] { return model->shortcut.get(); },
                                                        [model](std::optional<KeyCombo> combo) { model->shortcut.set(std::move(combo)); }};
    ui::View shortcut = ui::View(PanelShortcutRecorder{app, recorded, HotkeyAction::pasteSnippet(model->snippet.id)})
                            .fixedSize()
                            .help(OrganizationStrings::snippetShortcutNote(locale))
                            .testTag("snippet.shortcut");
    // The four groups share one row while it holds them; narrower (the palette's preview pane),
    // the groups after the name wrap below it rather than being cut.
    std::vector<ui::View> rows{ui::LayoutView(
        InsertBarFlowLayout(12, 4, 1),
        {ui::HStack({.spacing = 6}, std::move(title)).fixedSize(),
         ui::HStack({.spacing = 6}, {cardCaption(OrganizationStrings::editorName(locale)), name}),
         ui::HStack({.spacing = 6},
                    {cardCaption(OrganizationStrings::snippetKeyword(locale)),
                     ui::HStack({.spacing = 2},
                                {cardStyled(";", TavloFont::mono, TavloColor::textSecondary()).accessibilityHidden(true), keyword})}),
         ui::HStack({.spacing = 6}, {cardCaption(OrganizationStrings::editorShortcut(locale)), shortcut})})};
    if (std::optional<std::string> message = model->keywordMessage(locale)) {
        rows.push_back(
            ui::HStack({.spacing = 4},
                       {ui::Spacer(0),
                        ui::Symbol(std::string(TavloSymbol::warning), editorSymbolPointSize).foregroundStyle(TavloColor::statusPausedInk()),
                        cardStyled(std::move(*message), TavloFont::meta, TavloColor::textSecondary()).testTag("snippet.keywordMessage")}));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(rows))
        .padding(ui::EdgeInsets{.top = 8, .leading = cardSideInset, .bottom = 8, .trailing = cardSideInset})
        .frame(ui::FrameLimits{.maxWidth = infinity, .minHeight = SnippetEditorLift::headerMinimumHeight})
        .testTag("snippet.header");
}

ui::View cardBodyWell(const Model& model, const Locale& locale)
{
    ui::View well =
        ui::View(SnippetBodyEditor{model, OrganizationStrings::snippetBody(locale)})
            .frame(ui::FrameLimits{.maxWidth = infinity, .minHeight = SnippetEditorLift::bodyMinimumHeight, .maxHeight = infinity})
            .background(ui::RoundedRectangle(8).fill(TavloColor::surfaceWell()))
            .testTag("snippet.body");
    const std::optional<SnippetEditorModel::PlaceholderEditing> editing = model->editing.get();
    ui::View options;
    if (editing) {
        options = ui::View(PlaceholderOptionsEditor{.snippets = model->otherSnippets(),
                                                    .isInsert = !editing->location,
                                                    .onDone = [model](const PlaceholderToken& token) { model->finishPlaceholder(token); },
                                                    .onCancel = [model] { model->cancelPlaceholder(); },
                                                    .start = PlaceholderOptions::of(editing->token)})
                      .id(ui::ViewID(editing->id.uuidString()));
    }
    return ui::presentingPopover(std::move(well),
                                 {.isPresented = editing.has_value(),
                                  .arrowEdge = ui::Edge::top,
                                  .content = options,
                                  .onDismiss = [model] { model->cancelPlaceholder(); }})
        .padding(ui::EdgeInsets{.top = 12, .leading = cardSideInset, .bottom = 12, .trailing = cardSideInset});
}

ui::View cardItemLabel(TokenKind kind, std::string title)
{
    return ui::HStack({.spacing = 4},
                      {ui::Symbol(std::string(PlaceholderToken::symbolName(kind)), editorSymbolPointSize, ui::Font::Weight::medium),
                       ui::Text(std::move(title))});
}

ui::View cardInsertBar(const Model& model, const Locale& locale)
{
    const auto button = [model](TokenKind kind, std::string title, std::string tag) {
        return ui::Button([model, kind] { model->insertPlaceholder(kind, std::nullopt); }, cardItemLabel(kind, std::move(title)))
            .buttonStyle(ui::borderedButtonStyle())
            .fixedSize()
            .testTag(std::move(tag));
    };
    const auto menu = [](TokenKind kind, std::string title, std::function<std::vector<ui::MenuItem>()> items, std::string tag) {
        return ui::MenuButton(std::move(items), cardItemLabel(kind, std::move(title)))
            .buttonStyle(ui::borderedButtonStyle())
            .fixedSize()
            .testTag(std::move(tag));
    };
    const auto insert = [model](TokenKind kind, std::optional<std::string> argument) {
        return [model, kind, argument] { model->insertPlaceholder(kind, argument); };
    };
    ui::View date = menu(
        TokenKind::date, OrganizationStrings::placeholderDate(locale),
        [insert, locale] {
            std::vector<ui::MenuItem> items{
                {.title = OrganizationStrings::placeholderDateSystem(locale), .action = insert(TokenKind::date, std::nullopt)}};
            for (std::string_view preset : PlaceholderOptions::formatPresets)
                items.push_back({.title = std::string(preset), .action = insert(TokenKind::date, std::string(preset))});
            return items;
        },
        "insert.date");
    ui::View clip = menu(
        TokenKind::clip, OrganizationStrings::placeholderClip(locale),
        [insert, locale] {
            std::vector<ui::MenuItem> items;
            for (std::int64_t position = 1; position <= 5; ++position)
                items.push_back({.title = OrganizationStrings::placeholderClipNumber(position, locale),
                                 .action = insert(TokenKind::clip, std::to_string(position))});
            return items;
        },
        "insert.clip");
    ui::View snippet = menu(
        TokenKind::snippet, OrganizationStrings::placeholderSnippet(locale),
        [insert, model] {
            std::vector<ui::MenuItem> items;
            for (const Snippet& other : model->nestableSnippets())
                items.push_back({.title = other.title, .action = insert(TokenKind::snippet, other.title)});
            return items;
        },
        "insert.snippet");
    ui::View flow = ui::LayoutView(InsertBarFlowLayout(6, 6),
                                   {date, button(TokenKind::time, OrganizationStrings::placeholderTime(locale), "insert.time"),
                                    button(TokenKind::clipboard, OrganizationStrings::placeholderClipboard(locale), "insert.clipboard"),
                                    clip, button(TokenKind::cursor, OrganizationStrings::placeholderCursor(locale), "insert.cursor"),
                                    button(TokenKind::input, OrganizationStrings::placeholderInput(locale), "insert.input"),
                                    button(TokenKind::choice, OrganizationStrings::placeholderChoice(locale), "insert.choice"), snippet})
                        .controlSize(ui::ControlSize::small)
                        .testTag("insert.flow");
    return ui::HStack(
               {.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 8},
               {cardStyled(OrganizationStrings::snippetInsert(locale), TavloFont::meta, TavloColor::textSecondary()).fixedSize(), flow})
        .frame(ui::FrameLimits{.maxWidth = infinity, .alignment = ui::Alignment::leading})
        .padding(ui::EdgeInsets{.leading = cardSideInset, .bottom = 12, .trailing = cardSideInset})
        .testTag("snippet.insertBar");
}

ui::View cardFormatRow(const Model& model, const Locale& locale)
{
    ui::View format =
        ui::SegmentedControl(
            {.segments = {OrganizationStrings::snippetFormatPlain(locale), OrganizationStrings::snippetFormatRich(locale)},
             .selection = {[model] { return model->isRich.get() ? 1 : 0; }, [model](int chosen) { model->isRich.set(chosen == 1); }},
             .accessibilityLabel = OrganizationStrings::snippetFormat(locale)})
            .controlSize(ui::ControlSize::small)
            .fixedSize()
            .testTag("snippet.format");
    std::vector<ui::View> items{cardStyled(OrganizationStrings::snippetFormat(locale), TavloFont::meta, TavloColor::textSecondary())
                                    .fixedSize()
                                    .accessibilityHidden(true),
                                format, ui::Spacer(8)};
    if (const std::optional<SnippetEditorModel::FormatNote> note = model->formatNote(locale)) {
        std::vector<ui::View> parts;
        if (note->isProblem)
            parts.push_back(ui::Symbol(std::string(TavloSymbol::warning), editorSymbolPointSize)
                                .foregroundStyle(TavloColor::statusProblemInk())
                                .accessibilityHidden(true));
        parts.push_back(cardStyled(note->text, TavloFont::meta, note->isProblem ? TavloColor::textPrimary() : TavloColor::textSecondary())
                            .lineLimit(2)
                            .multilineTextAlignment(ui::TextAlignment::trailing));
        items.push_back(ui::HStack({.spacing = 4}, std::move(parts))
                            .accessibilityElement(ui::AccessibilityChildBehavior::combine)
                            .testTag("snippet.formatNote"));
    }
    return ui::HStack({.spacing = 8}, std::move(items))
        .padding(ui::EdgeInsets{.leading = cardSideInset, .bottom = 12, .trailing = cardSideInset});
}

ui::View cardFooter(const Model& model, const Locale& locale)
{
    const SnippetEditorModel::FooterText text = model->footerText(locale);
    const TavloColorToken& ink = text.kind == SnippetEditorModel::FooterText::Kind::failure ? TavloColor::statusProblemInk()
        : text.kind == SnippetEditorModel::FooterText::Kind::question                       ? TavloColor::textPrimary()
                                                                                            : TavloColor::textSecondary();
    const bool asks = model->asksToDiscard.get();
    ui::View left =
        ui::Button([model, asks] { asks ? model->discard() : model->cancel(); },
                   ui::HStack({.spacing = 4},
                              {ui::Text(asks ? OrganizationStrings::snippetDiscard(locale) : OrganizationStrings::actionCancel(locale)),
                               cardKeyHint("Esc")}))
            .modifier(ui::KeyboardShortcut::cancelAction())
            .testTag("snippet.cancel");
    // The hint names the very chord the button answers to.
    const ui::KeyboardShortcut saveKey{.key = ui::KeyPress::Key::character, .character = "s", .modifiers = ui::EventModifiers::ctrl};
    const std::string saveHint = PanelKeycaps().chord(PanelKeyPress::Key::characterKey(saveKey.character), saveKey.modifiers);
    ui::View save = ui::Button([model] { model->save(); },
                               ui::HStack({.spacing = 4}, {ui::Text(OrganizationStrings::snippetSave(locale)), cardKeyHint(saveHint)}))
                        .buttonStyle(ui::borderedProminentButtonStyle())
                        .modifier(tavloProminentButtonTint())
                        .modifier(saveKey)
                        .disabled(!model->canSave())
                        .testTag("snippet.save");
    return ui::HStack({.spacing = 8},
                      {cardStyled(text.text, TavloFont::meta, ink)
                           .frame(ui::FrameLimits{.maxWidth = infinity, .alignment = ui::Alignment::leading})
                           .testTag("snippet.footerText"),
                       left.fixedSize(), save.fixedSize()})
        .padding(ui::EdgeInsets{.leading = cardSideInset, .trailing = cardSideInset})
        .frame(ui::FrameLimits{.minHeight = SnippetEditorLift::footerMinimumHeight})
        .testTag("snippet.footer");
}

// The form of one snippet; its model lives as long as this view's identity (the snippet's id).
struct SnippetEditorContent {
    SnippetEditorLift card;
    Snippet snippet;
    bool isNew = false;

    ui::View body(ui::Context& context) const
    {
        const Locale& locale = context.environment(ui::env::locale);
        const ui::State<Model> held = context.state(Model());
        Model model = *held;
        if (!model) {
            const PanelPlatform& platform = card.lifts->platform();
            model = SnippetEditorModel::make({.app = card.app, .state = card.organization, .clock = platform.clock, .main = platform.main},
                                             snippet, isNew);
            held.set(model);
        }
        context.observe(model->draft);
        context.observe(model->editing);
        context.observe(model->asksToDiscard);
        context.observe(model->saveFailed);
        context.observe(model->isSaving);
        context.observe(model->shortcut);
        context.observe(model->isRich);
        context.observe(model->templateCheck);
        const std::shared_ptr<AppModel>& app = card.app;
        if (app->snippets)
            context.observe(app->snippets->snippets);
        const std::weak_ptr<SnippetEditorModel> weak = model;
        const std::string body = model->draft.get().body;
        return ui::VStack({.spacing = 0},
                          {cardHeader(model, app, locale), cardHairline(), cardBodyWell(model, locale), cardInsertBar(model, locale),
                           cardFormatRow(model, locale), ui::View(SnippetOrganizeRow{model}), cardHairline(), cardFooter(model, locale)})
            .task(ui::ViewID(static_cast<std::int64_t>(std::hash<std::string>{}(body))),
                  [weak] { return SnippetEditorModel::checkTemplate(weak); })
            .modifier(ui::OnExitCommand{[model] { model->cancel(); }})
            .accessibilityElement(ui::AccessibilityChildBehavior::contain)
            .accessibilityLabel(isNew ? OrganizationStrings::snippetNewTitle(locale) : OrganizationStrings::snippetTitle(locale))
            .testTag("snippet.editor");
    }
    bool operator==(const SnippetEditorContent&) const = default;
};

} // namespace

ui::View SnippetEditorLift::body(ui::Context& context) const
{
    OrganizationUIState& state = *organization;
    context.observe(state.snippetEditor);
    context.observe(state.isNewSnippet);
    const std::optional<Snippet> snippet = state.snippetEditor.get();
    if (!snippet)
        return ui::View();
    return ui::View(SnippetEditorContent{*this, *snippet, state.isNewSnippet.get()}).id(ui::ViewID(snippet->id.uuid().uuidString()));
}

ui::View SnippetEditorLayer::body(ui::Context&) const
{
    // A panel lower than the card (the shelf, a small palette, large text) scrolls it, so the
    // footer and its buttons stay in reach.
    const ui::View scrolled = ui::ScrollView(ui::ScrollAxes::vertical, ui::View(card)).testTag("snippet.scroll");
    return LiftSurface{isShelf, scrolled, ""};
}

} // namespace tavlo
