// The never-save list of the Privacy pane: every application with a rule (nothing saved, all but
// one content type, or kept for some minutes), its rule picker and remove button, a drop zone for
// .desktop files, an add button, and a one-click suggestion of an installed password manager.
// The rules live in the application profiles; each change saves one profile, whose other settings
// (paste shape, transform chain, paste delay) stay as they were.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloDomain/AppProfile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace tavlo {
class MainExecutor;
class ProfilesModel;
} // namespace tavlo

namespace tavlo::settingsui {

// Asks the user for installed applications, answered by their desktop files; empty when cancelled.
using ApplicationChooser = std::function<std::vector<std::filesystem::path>(QWidget* parent, bool several)>;

// The installed applications by name and icon (ApplicationChooserDialog.h).
std::vector<std::filesystem::path> chooseApplications(QWidget* parent, bool several);
// The desktop-file id of a chosen or dropped entry; none for anything but a readable .desktop file.
std::optional<std::string> applicationIDOf(const std::filesystem::path& file);

// The design's password managers, in the order they are suggested.
std::span<const std::string_view> suggestedPasswordManagers();
// The first installed Linux alias of a suggested password manager none of whose identities is
// listed; `isInstalled` answers for a desktop-file id.
std::optional<std::string> excludedAppsSuggestion(std::span<const AppProfile> listed,
                                                  const std::function<bool(const std::string&)>& isInstalled);

// The profiles that carry a rule, in their order.
std::vector<AppProfile> excludedApps(std::span<const AppProfile> profiles);

QWidget* makeExcludedAppsList(ProfilesModel& profiles, MainExecutor& main, const Locale& locale,
                              ApplicationChooser choose = chooseApplications);

} // namespace tavlo::settingsui
