// An application as onboarding lists it, read from its desktop entry (a .desktop file chosen in
// the file chooser or dropped on the never-save box): the desktop-file id the desktop knows it by
// (with the subfolder of an applications folder in it), its name in the user's language without
// any ".app" (names carried over from the other platform's bundles), and its Icon=. Hidden entries
// and files that are not readable desktop entries give none. Nothing a file names is run.
#pragma once

#include "TavloAppCore/OnboardingContext.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

std::optional<OnboardingApp> onboardingAppFromEntry(const std::filesystem::path& file,
                                                    const std::vector<std::filesystem::path>& applicationFolders);

// The local files of a dropped "text/uri-list", in order; comments and other schemes are skipped.
std::vector<std::filesystem::path> droppedFiles(std::string_view uriList);

} // namespace tavlo
