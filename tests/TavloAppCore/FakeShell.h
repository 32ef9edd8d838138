// The application shell as a test scripts it: whether one of the application's own text inputs has
// the focus, and logs of the panel windows it was asked to show and hide, the keyboard releases,
// the URLs it was asked to open or reveal, panic-wipe prompts and preview-window closings.
#pragma once

#include "TavloAppCore/AppShell.h"

#include <vector>

namespace tavlo::testing {

class FakeShell final : public AppShell {
public:
    bool ownTextInputHasFocus = false;
    std::vector<PanelCloseReason> hidden;
    std::vector<PanelOpenSource> shown;
    int panicWipePrompts = 0;
    int keyboardReleases = 0;
    std::vector<URL> opened;
    std::vector<std::vector<URL>> revealed;
    int previewClosings = 0;

    void showPanel(PanelOpenSource source) override { shown.push_back(std::move(source)); }
    void hidePanel(PanelCloseReason reason) override { hidden.push_back(reason); }
    void releasePanelKeyboard() override { ++keyboardReleases; }
    void openURL(URL url) override { opened.push_back(std::move(url)); }
    void revealInFileManager(std::vector<URL> fileURLs) override { revealed.push_back(std::move(fileURLs)); }
    void confirmPanicWipe() override { ++panicWipePrompts; }
    void closePreviewWindows() override { ++previewClosings; }
    bool rememberTextInputFocus() override { return ownTextInputHasFocus; }
    bool pasteIntoTextInput(const std::string& text) override
    {
        pastedIntoTextInput.push_back(text);
        return ownTextInputHasFocus;
    }
    std::vector<std::string> pastedIntoTextInput;
};

} // namespace tavlo::testing
