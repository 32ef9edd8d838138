/*
 * Wraps the modified content in a shared, immutable node that carries the exit action.
 */
#include "Platform/UI/Input/ExitCommand.h"

#include "Platform/UI/Input/ShortcutNodes.h"
#include "Platform/UI/View.h"

namespace tavlo::ui {

View OnExitCommand::body(Context&, const View& content) const
{
    return View(std::make_shared<const ExitCommandNode>(content, action));
}

} // namespace tavlo::ui
