// Keeps a snippet body's two forms in step: the source text (placeholders in braces), which the
// form owns and hands over as get and set functions, and the editor's runs, in which every
// placeholder is one object carrying its token and a rendered pill.
//
// - After every edit the source is serialised from the runs and written back. When the runs hold
//   an object that is not a pill, or fewer or more pills than the serialised text has
//   placeholders (placeholder text pasted or completed by typing), the runs are rebuilt from that
//   text with the caret kept in front of the text that followed it. What is written back is the
//   text serialised before that rebuild, so a placeholder written "{ date }" reaches the source
//   as "{date}" only with the next edit.
// - Serialising: a pill gives its text form; an attachment whose file name ends in
//   "tavloplaceholder" its contents read as UTF-8 (nothing when they are not); any other object
//   nothing; then every U+FFFC, typed or not, is removed.
// - An update rebuilds when the text scale or locale changed, or when the source differs from the
//   serialised runs (an outside change, the first fill, or a body not yet in canonical form). A new
//   colour scheme or contrast alone redraws the pills in place, keeping the text, the caret and the
//   undo history: rebuilding a long body would cost a frame several times over. The body's style
//   and colour follow every update without a rebuild.
// - A "{" typed or pasted alone opens the insert menu at the caret instead, when the menu has
//   entries. Input…, Choice… and a snippet without argument ask the form for options first.
// - A click on a pill, or Ctrl+E on the selected pill or the one before the caret, asks the form to
//   edit it, for every kind with options (not clipboard or cursor). Ctrl+E is consumed even where
//   there is nothing to edit; Ctrl+Shift+E is left alone.
//
// Main thread only; pills are rendered synchronously by `renderPill` when a pill is made.
#pragma once

#include "Platform/UI/ObjectTextEditor.h"
#include "Platform/UI/Drawing/ColorScheme.h"
#include "Platform/UI/Drawing/ColorSchemeContrast.h"
#include "Platform/Text/MessageLanguage.h"
#include "TavloDesign/TavloTextScale.h"
#include "TavloPanelUI/Lifts/PlaceholderToken.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class SnippetBodyCoordinator : public std::enable_shared_from_this<SnippetBodyCoordinator> {
public:
    struct InsertEntry {
        std::string title;
        PlaceholderToken token;
        bool operator==(const InsertEntry&) const = default;
    };

    // The editor's inputs, replaced whole on every update.
    struct Parent {
        std::function<std::string()> source;
        std::function<void(std::string)> setSource;
        std::vector<InsertEntry> insertMenu;
        // An existing pill's position, or none for a placeholder still to be inserted.
        std::function<void(std::optional<std::size_t>, const PlaceholderToken&)> onEditPlaceholder;
    };

    // What the pills are drawn for; a change of any field redraws them all.
    struct Appearance {
        ui::ColorScheme colorScheme = ui::ColorScheme::light;
        ui::ColorSchemeContrast contrast = ui::ColorSchemeContrast::standard;
        TavloTextScale scale = TavloTextScale::medium;
        Locale locale = MessageLanguage::locale();
        bool operator==(const Appearance&) const = default;
    };

    // The body's text style and colour, resolved by the view in its theme.
    struct Look {
        ui::TextViewStyle body;
        bool operator==(const Look&) const = default;
    };

    // A pill's image at its size, for the appearance.
    using PillRenderer = std::function<ui::TextObject(const PlaceholderToken&, const Appearance&)>;

    // How far a pill's bottom sits below the baseline: a 20-point pill centred on a line of 13-point
    // body text, one point lower.
    static double pillBaselineOffset(double bodyPointSize) { return (20 - bodyPointSize) / 2 + 1; }

    SnippetBodyCoordinator(Parent parent, PillRenderer renderPill);

    // Wires the editor's delegate to this coordinator (held weakly); the editor outlives no call.
    void attach(ui::ObjectTextEditor& editor);
    void detach();
    ui::ObjectTextEditorDelegate delegate();

    void update(Parent parent, const Appearance& appearance, const Look& look, bool isRightToLeft);
    // False when only the look changed.
    bool updateAppearance(const Appearance& appearance, const Look& look);

    ui::TextViewRun pill(const PlaceholderToken& token) const;
    std::string tooltip(const PlaceholderToken& token) const;
    std::string sourceText(std::optional<ui::TextViewRange> range = std::nullopt) const;
    static std::size_t renderedLength(std::string_view source);
    void rebuild(std::string_view source, std::optional<std::string_view> tail);
    // Every pill drawn again for the stored appearance.
    void redrawPills();
    void syncSource();

    bool shouldChange(ui::TextViewRange range, std::string_view text);
    void showInsertMenu(std::size_t position);
    void pickInsert(std::size_t entry);
    void openPlaceholder(std::size_t position);
    bool keyEquivalent(const ui::KeyPress& press);

    // The controller's operations.
    void insert(const PlaceholderToken& token);
    void replace(std::size_t position, const PlaceholderToken& token);

    ui::ObjectTextEditor* editor() const { return editor_; }
    bool isRebuilding() const { return isRebuilding_; }

private:
    Parent parent_;
    PillRenderer renderPill_;
    ui::ObjectTextEditor* editor_ = nullptr;
    Appearance appearance_;
    Look look_;
    bool isRebuilding_ = false;
    // The source the editor's text was last built from or synced into; none for a fresh editor.
    std::optional<std::string> shownSource_;
};

// The form's handle on the body editor, kept by the form while the editor shows; it reaches the
// coordinator weakly, so once the editor is gone every operation does nothing.
class SnippetEditorController {
public:
    void connect(std::weak_ptr<SnippetBodyCoordinator> coordinator) { coordinator_ = std::move(coordinator); }

    // A pill in place of the selection, the caret after it, the editor focused.
    void insert(const PlaceholderToken& token) const;
    // The pill at that position becomes the token's; a position past the text does nothing.
    void replace(std::size_t position, const PlaceholderToken& token) const;
    // Writes the editor's text into the source now.
    void commit() const;

private:
    std::weak_ptr<SnippetBodyCoordinator> coordinator_;
};

} // namespace tavlo
