// What the application core asks of the application shell: window and workspace operations. The
// shell implements it; models hold it weakly and call it on the main executor.
//
// On this desktop "revealing in the file viewer" asks the file manager to show the files selected,
// and the text input remembered by `rememberTextInputFocus` is one of the application's own
// editable fields outside the panel.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloAppCore/PanelCloseReason.h"
#include "TavloAppCore/PanelOpenSource.h"

#include <string>
#include <vector>

namespace tavlo {

class AppShell {
public:
    // The identifier (object name and window role) of the panel's detached windows, previews and
    // the cheatsheet, which closePreviewWindows closes and outside clicks leave the panel open for.
    static constexpr const char* previewWindowIdentifier = "com.pemtar.Tavlo.previewWindow";

    virtual ~AppShell() = default;

    virtual void showPanel(PanelOpenSource source) = 0;
    // Hides the panel window: at once after a paste, else with a short fade.
    virtual void hidePanel(PanelCloseReason reason) = 0;
    // Gives the keyboard back to the front application while the panel stays on screen.
    virtual void releasePanelKeyboard() = 0;
    virtual void openURL(URL url) = 0;
    virtual void revealInFileManager(std::vector<URL> fileURLs) = 0;
    virtual void confirmPanicWipe() = 0;
    virtual void closePreviewWindows() = 0;
    // Remembers the application's own focused text input, when one has the focus; answers whether
    // it did (forgetting any earlier one otherwise).
    virtual bool rememberTextInputFocus() = 0;
    // Focuses the remembered text input again and pastes the text into it (the clip's plain
    // text, which the paste has put on the clipboard too); answers whether it pasted.
    virtual bool pasteIntoTextInput(const std::string& text) = 0;
};

} // namespace tavlo
