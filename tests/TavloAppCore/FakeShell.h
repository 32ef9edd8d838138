// The application shell as a test scripts it: whether one of the application's own text inputs has
// the focus, and logs of the panel windows it was asked to show and hide and of panic-wipe prompts.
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
    int previewClosings = 0;

    void showPanel(PanelOpenSource source) override { shown.push_back(std::move(source)); }
    void hidePanel(PanelCloseReason reason) override { hidden.push_back(reason); }
    void releasePanelKeyboard() override {}
    void openURL(URL) override {}
    void revealInFinder(std::vector<URL>) override {}
    void confirmPanicWipe() override { ++panicWipePrompts; }
    void closePreviewWindows() override { ++previewClosings; }
    bool rememberTextInputFocus() override { return ownTextInputHasFocus; }
    bool pasteIntoTextInput() override { return ownTextInputHasFocus; }
};

} // namespace tavlo::testing
