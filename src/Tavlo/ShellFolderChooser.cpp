/*
 * Asks for a folder without blocking the caller: begin queues a step on the main executor, and
 * that step runs the modal dialog with isRunning_ raised around it, then hands the completion the
 * folder, or none when cancelled.
 */
#include "Tavlo/ShellFolderChooser.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Tavlo/ShellDialogs.h"

#include <cstdlib>

namespace tavlo {

ShellFolderChooser::ShellFolderChooser(std::shared_ptr<ShellDialogs> dialogs, MainExecutor& main)
    : dialogs_(std::move(dialogs)), main_(main)
{
}

void ShellFolderChooser::begin(std::string prompt, Completion completion)
{
    const std::weak_ptr<ShellFolderChooser> weak = weak_from_this();
    main_.execute([weak, prompt = std::move(prompt), completion = std::move(completion)] {
        // With the chooser gone, no dialog opens and the completion is not called.
        const std::shared_ptr<ShellFolderChooser> self = weak.lock();
        if (!self)
            return;
        const char* home = std::getenv("HOME");
        self->isRunning_ = true;
        std::optional<std::filesystem::path> folder =
            self->dialogs_->runOpenPanel({.startFolder = home != nullptr ? std::filesystem::path(home) : std::filesystem::path(),
                                          .choosesFolders = true,
                                          .canCreateFolders = true,
                                          .message = prompt,
                                          .button = prompt,
                                          .nameFilters = {}});
        // Lowered before the completion, so code run from there sees the dialog as finished.
        self->isRunning_ = false;
        completion(std::move(folder));
    });
}

} // namespace tavlo
