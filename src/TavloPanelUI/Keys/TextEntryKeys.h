// The keys that end the text entry of one of the panel's own fields (the rename field, the preview
// note): a bare Return, taken by the field's key handler on the focus chain before Qt would submit
// it, and the field's exit command (Esc, or Ctrl+.). Both reach the field only while it has the
// focus, so the panel's other layers never need to know it is there.
#pragma once

#include "Platform/UI/View.h"

#include <functional>

namespace tavlo {

ui::View endingTextEntry(const ui::View& field, std::function<void()> onReturn, std::function<void()> onExit);

} // namespace tavlo
