// The panel's folder chooser in the application: the shell's folder dialog (folders only, new
// folders allowed, one choice, the prompt as its title and its button), opened from the main
// executor after the panel's command has returned, starting in the user's home folder. The dialog is modal; while it runs it counts as
// part of the panel's surface, so the panel stays shown under it.
#pragma once

#include "TavloPanelUI/Organization/FolderChooser.h"

#include <memory>

namespace tavlo {

class MainExecutor;
class ShellDialogs;

class ShellFolderChooser final : public FolderChooser, public std::enable_shared_from_this<ShellFolderChooser> {
public:
    ShellFolderChooser(std::shared_ptr<ShellDialogs> dialogs, MainExecutor& main);

    void begin(std::string prompt, Completion completion) override;
    bool isRunning() const { return isRunning_; }

private:
    std::shared_ptr<ShellDialogs> dialogs_;
    MainExecutor& main_;
    bool isRunning_ = false;
};

} // namespace tavlo
