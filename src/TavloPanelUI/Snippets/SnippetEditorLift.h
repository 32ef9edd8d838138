// The snippet editor card, shown while the organization state holds a snippet: one column of the
// header (title with the change mark, Name, ";"-Keyword 88 wide, Shortcut, and the keyword's
// message on a line of its own), a hairline, the body well (at least 160 high, taking the height
// left, the options popover at its top), the insert bar (its controls flowing into rows), the
// format row with its note, the pinboards and tags row, a hairline and the footer (its text
// wrapping beside Cancel or Discard, Esc, and Save Snippet, Ctrl+S). The form's state lives in a
// SnippetEditorModel made for each snippet id; another snippet starts afresh. Esc or Ctrl+. not
// taken by a control cancels; the title field takes the focus when it is empty. Nothing is drawn
// without a snippet; the card has no background of its own.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class AppModel;
class LiftController;
class OrganizationUIState;

struct SnippetEditorLift {
    static constexpr double headerMinimumHeight = 40;
    static constexpr double keywordWidth = 88;
    static constexpr double nameMinimumWidth = 140;
    static constexpr double bodyMinimumHeight = 160;
    static constexpr double footerMinimumHeight = 52;

    // The application the form saves to and judges a shortcut against (every binding of it), the
    // Lifts whose clocks its model works with, and the organization state that holds the snippet
    // being edited.
    std::shared_ptr<AppModel> app;
    std::shared_ptr<LiftController> lifts;
    std::shared_ptr<OrganizationUIState> organization;

    ui::View body(ui::Context& context) const;
    bool operator==(const SnippetEditorLift&) const = default;
};

// The card in the Lift surface, as the palette's preview pane and the shelf's sheet show it; over
// the shelf, which is lower than the card, the card scrolls.
struct SnippetEditorLayer {
    SnippetEditorLift card;
    bool isShelf = false;

    ui::View body(ui::Context& context) const;
    bool operator==(const SnippetEditorLayer&) const = default;
};

} // namespace tavlo
