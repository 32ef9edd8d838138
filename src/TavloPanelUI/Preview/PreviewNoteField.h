// The one-line note field under the Preview Lift's preview. It edits the LiftController's note draft;
// the note is saved when the field loses the focus, when Return or Esc ends the editing (the
// field's own key handler and exit command), when the previewed clip changes and when the field leaves. Ending the editing
// anywhere takes the focus from the field.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>

namespace tavlo {

class LiftController;

struct PreviewNoteField {
    static constexpr double height = 32;

    std::shared_ptr<LiftController> lifts;
    ClipID id;

    ui::View body(ui::Context& context) const;
    bool operator==(const PreviewNoteField&) const = default;
};

} // namespace tavlo
