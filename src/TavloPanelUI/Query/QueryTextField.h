// The editable part of the query row: a one-line text field showing the query's typed text (what
// no chip stands for). Every edit goes to the controller (`updateQuery`, which puts the chips'
// words back in front), clears the two select-all flags and the suggestion highlight, and restarts
// the spoken result count. An input method's composition never reaches the query and is never
// overwritten by it (the view layer's text field holds it back).
//
// The field is bound to the controller's `queryFocused`: it takes the keyboard focus, caret at the
// end, when that turns true (and when it is made while it is true), and the view tree writes false
// to it when the focus goes elsewhere, so setting it again always brings the focus back. It
// selects its text for each raise of `selectQueryRequest`, after which `queryFullySelected` and
// `queryHasSelection` say whether there was text to select; the key map reads the second (Ctrl+C
// then copies the selected text rather than the clip). Only such a request sets the two and only
// an edit clears them: a selection the user makes with the mouse or the keys leaves them as they
// were, so Ctrl+C over it still copies the clip. Of the keys, the field offers
// the suggestion strip its own first while it shows (SuggestionStrip.h), then edits the text; the
// panel's key monitor sees every press before either.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDesign/TavloTextStyle.h"

#include <memory>
#include <string>

namespace tavlo {

class PanelController;

struct QueryTextField {
    std::shared_ptr<PanelController> controller;
    TavloTextStyle style;
    std::string placeholder;

    ui::View body(ui::Context& context) const;
    bool operator==(const QueryTextField&) const = default;
};

} // namespace tavlo
