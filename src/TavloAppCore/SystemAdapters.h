// The desktop's adapters, built first at launch because both the container's services and the
// application core need them. The composition root fills all of them; the application core reads
// the first three, and tests and previews pass none, so that nothing synthesises keystrokes,
// watches system activity or touches the clipboard directly.
#pragma once

#include <memory>

namespace tavlo {

class AppActivating;
class FrontmostAppTracking;
class KeyboardLayoutResolving;
class KeystrokeSynthesizing;
class PasteKeyIntercepting;
class PasteKeystrokePoster;
class PasteboardAccessing;
class PermissionChecking;
class SystemActivityMonitoring;
class WindowContextProviding;

struct SystemAdapters {
    std::shared_ptr<KeystrokeSynthesizing> synthesizer;
    std::shared_ptr<SystemActivityMonitoring> activity;
    std::shared_ptr<PasteboardAccessing> pasteboard;
    // The PRIMARY selection, which terminals paste from.
    std::shared_ptr<PasteboardAccessing> primarySelection;
    std::shared_ptr<PermissionChecking> permissions;
    std::shared_ptr<AppActivating> activator;
    std::shared_ptr<FrontmostAppTracking> frontmost;
    std::shared_ptr<WindowContextProviding> windowContext;
    std::shared_ptr<KeyboardLayoutResolving> keyboard;
    std::shared_ptr<PasteKeyIntercepting> interceptor;
    // Pastes what the clipboard holds with the keystroke of the window in front (automation).
    std::shared_ptr<PasteKeystrokePoster> pasteKeystrokes;
};

} // namespace tavlo
