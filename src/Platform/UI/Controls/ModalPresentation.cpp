/*
 * Wraps the content in a ModalPresentationNode and does nothing else; the context goes unused.
 */
#include "Platform/UI/Controls/ModalPresentation.h"

#include "Platform/UI/Input/ShortcutNodes.h"
#include "Platform/UI/View.h"

namespace tavlo::ui {

View ModalPresentation::body(Context&, const View& content) const
{
    return View(std::make_shared<const ModalPresentationNode>(content));
}

} // namespace tavlo::ui
