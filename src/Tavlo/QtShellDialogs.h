// The shell's dialogs as Qt shows them: QMessageBox for alerts, QFileDialog (Qt's own, so it looks
// the same on every desktop and accessibility tools can drive it) for files and folders, Settings'
// application chooser for applications. Each runs
// modally on the main thread after bringing the application to the front.
#pragma once

#include "Tavlo/ShellDialogs.h"

namespace tavlo {

class QtShellDialogs final : public ShellDialogs {
public:
    std::optional<std::size_t> runAlert(const Alert& alert) override;
    std::optional<std::filesystem::path> runOpenPanel(const OpenPanel& panel) override;
    std::optional<std::filesystem::path> runSavePanel(const SavePanel& panel) override;
    std::optional<std::filesystem::path> runApplicationChooser() override;
};

} // namespace tavlo
