// The folder chooser of Export Selected: folders only, new folders allowed, one choice, the
// prompt as its button. `begin` shows it and returns at once; the completion runs later on the main
// executor with the chosen folder, or none when the user cancelled. The application shows the
// shell's folder dialog, modal to the panel; tests answer as the user would.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tavlo {

class FolderChooser {
public:
    using Completion = std::function<void(std::optional<std::filesystem::path>)>;

    virtual ~FolderChooser() = default;
    virtual void begin(std::string prompt, Completion completion) = 0;
};

} // namespace tavlo
