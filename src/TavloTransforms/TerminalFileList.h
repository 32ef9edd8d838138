// Files pasted into a terminal emulator arrive as a shell reads them: each path in single quotes
// (a quote inside a name written '\''), each followed by a space, the way a file manager's drop
// into a terminal types them. A list of paths one per line would run the first path as a command
// in a shell that does not guard pastes (terminals turn each line end into a carriage return).
//
// Only a payload whose every item is a local file changes: its plain texts give way to that one
// line on the first item; the file URLs stay, so a program that reads them still gets the files.
// Anything else (text, a link, a remote URL beside the files) is returned as it was.
#pragma once

#include "TavloDomain/PasteboardPayload.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavlo::TerminalFileList {

// The paths quoted for a shell, each followed by a space.
std::string quotedPaths(const std::vector<std::filesystem::path>& paths);

PasteboardPayload forTerminal(PasteboardPayload payload);

} // namespace tavlo::TerminalFileList
