/*
 * Opens the shortcut sheet's window on the first `show` and keeps it in `window_`; a null pointer
 * there is what marks the window as closed. A later `show` ignores its environment and only raises
 * the open window, while closing runs `onClose`, which empties `window_`.
 */
#include "TavloPanelUI/Overlays/CheatsheetWindow.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Windows/ViewWindow.h"
#include "TavloAppCore/AppShell.h"
#include "TavloPanelUI/Overlays/CheatsheetWindowView.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {

// Defined here because the header only forward-declares `ui::ViewWindow`, and `unique_ptr` needs
// the complete type to destroy it.
CheatsheetWindow::CheatsheetWindow() = default;
CheatsheetWindow::~CheatsheetWindow() = default;

void CheatsheetWindow::show(PanelController& controller, ui::EnvironmentValues environment)
{
    if (!window_) {
        // Must be read before `environment` is moved into the configuration below.
        const std::string title = PanelUIStrings::sheetTitle(environment[ui::env::locale]);
        window_ = std::make_unique<ui::ViewWindow>(ui::View(CheatsheetWindowView{&controller}), controller.platform().main,
                                                   ui::ViewWindow::Configuration{.title = title,
                                                                                 .contentSize = contentSize,
                                                                                 .minimumContentSize = minimumContentSize,
                                                                                 .identifier = AppShell::previewWindowIdentifier,
                                                                                 .onClose = [this] { windowWillClose(); },
                                                                                 .environment = std::move(environment),
                                                                                 .keepsAboveOthers = true,
                                                                                 .closesOnEscape = true});
    }
    // Runs for a new window too, so both paths end with the window in front.
    window_->bringForward();
}

void CheatsheetWindow::windowWillClose()
{
    window_.reset();
}

} // namespace tavlo
