// The snippet body in the editor: the hosted object text view (ObjectTextView.h) with every
// placeholder drawn as a pill, kept in step with the form's draft by a SnippetBodyCoordinator that
// lives as long as the widget. The form's controller reaches that coordinator. Pills are rendered
// off screen at the display scale (2 where there is none), in the colour scheme, contrast and
// locale of the environment and the default text scale; images are reused for equal tokens until
// the appearance changes.
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace tavlo {

class SnippetEditorModel;

struct SnippetBodyEditor {
    std::shared_ptr<SnippetEditorModel> model;
    std::string accessibilityLabel;

    ui::View body(ui::Context& context) const;
    bool operator==(const SnippetBodyEditor&) const = default;
};

} // namespace tavlo
