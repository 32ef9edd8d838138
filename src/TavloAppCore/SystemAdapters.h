// The desktop's adapters that the application core uses besides the container's services. The
// composition root fills them; tests and previews pass none, and then nothing synthesises
// keystrokes, watches system activity or touches the clipboard directly.
#pragma once

#include <memory>

namespace tavlo {

class KeystrokeSynthesizing;
class PasteboardAccessing;
class SystemActivityMonitoring;

struct SystemAdapters {
    std::shared_ptr<KeystrokeSynthesizing> synthesizer;
    std::shared_ptr<SystemActivityMonitoring> activity;
    std::shared_ptr<PasteboardAccessing> pasteboard;
};

} // namespace tavlo
