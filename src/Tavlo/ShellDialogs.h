// The modal questions the shell puts to the user: alerts, the open, folder and save dialogs, and
// the chooser of an installed application.
//
// The shell runs every dialog through this seam, so its flows (restoring a backup, installing the
// command-line tool, exporting) can be driven by tests without a person. `QtShellDialogs` runs
// them as QMessageBox and QFileDialog; each call returns when the user has answered.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class ShellDialogs {
public:
    struct Alert {
        enum class Style { informational, critical };
        Style style = Style::informational;
        std::string title;
        std::string message;
        // The first is the default button.
        std::vector<std::string> buttons;
        // A trust prompt: only the user's own hands answer it (HandInputGate).
        bool answeredByHand = false;
    };

    struct OpenPanel {
        std::filesystem::path startFolder;
        bool choosesFolders = false; // folders only; else one file
        bool canCreateFolders = false;
        std::string message;
        std::string button;
        // Name patterns ("*.sqlite"); empty: any file.
        std::vector<std::string> nameFilters;
    };

    struct SavePanel {
        std::filesystem::path startFolder;
        std::string fileName;
        std::string button;
        std::vector<std::string> nameFilters;
    };

    virtual ~ShellDialogs() = default;

    // The index of the button chosen; none when the alert was dismissed otherwise.
    virtual std::optional<std::size_t> runAlert(const Alert& alert) = 0;
    // The chosen file or folder; none when cancelled.
    virtual std::optional<std::filesystem::path> runOpenPanel(const OpenPanel& panel) = 0;
    virtual std::optional<std::filesystem::path> runSavePanel(const SavePanel& panel) = 0;
    // The desktop file of the installed application chosen; none when cancelled.
    virtual std::optional<std::filesystem::path> runApplicationChooser() = 0;
};

} // namespace tavlo
