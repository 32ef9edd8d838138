// The Data pane: how much room the library takes (and the way to its largest clips), backups,
// export and import of archives (by a button, a chooser or a dropped folder), the histories of
// other clipboard managers found on this computer, the running or last transfer, the library's
// folder, debug logging, diagnostics and the hidden settings.
//
// When it is shown the pane asks for fresh statistics, then looks for other managers' histories
// and previews them one at a time. Everything that leaves the window (folders, backups, restore,
// diagnostics, the largest clips) goes through the shell's actions.
#pragma once

#include <filesystem>
#include <functional>

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

struct DataPaneChoosers {
    // Asks for an archive and answers through the callback, or never when the user cancels.
    // Archives are folders, so the chooser takes a folder and also lists files.
    std::function<void(QWidget& page, std::function<void(std::filesystem::path)>)> chooseArchive;
    // Handed to the export sheet; its own folder chooser when absent.
    std::function<void(QWidget& sheet, std::function<void(std::filesystem::path)>)> chooseExportFolder;
};

QWidget* makeDataPane(const SettingsPaneEnvironment& environment);
QWidget* makeDataPane(const SettingsPaneEnvironment& environment, DataPaneChoosers choosers);

} // namespace tavlo::settingsui
