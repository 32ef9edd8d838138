// The Pinboards and Snippets pane: the manual pinboards (each row renames, recolours, reorders,
// binds and asks to delete its board), where pinned clips show in the history, the smart pinboards
// (their rules opened in the panel's editor), the tags, and the snippet settings with the import
// and export of snippets. Deleting a pinboard always passes through the pane's confirmation, which
// says how many clips the board holds once the count has arrived (never for a smart pinboard).
#pragma once

#include "Platform/Text/Locale.h"

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

// The confirmation's message: smart pinboards have their own; a manual one names its clip count
// when there is one.
std::string pinboardDeleteMessage(bool smart, std::optional<std::int64_t> count, const Locale& locale);

// How the pane asks for the archive to import; the folder chooser unless replaced.
using SnippetArchiveChooser = std::function<void(QWidget& parent, std::function<void(std::filesystem::path)> chosen)>;

QWidget* makePinboardsSnippetsPane(const SettingsPaneEnvironment& environment, SnippetArchiveChooser chooseArchive = {});

} // namespace tavlo::settingsui
