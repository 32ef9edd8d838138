// The command of a desktop entry's Exec line as a session manager hands it to the shell: the key
// file's escapes of the value undone ("\\" as "\", "\s" as a blank, "\n", "\t", "\r") and the
// field code "%%" read as "%". What is left splits into arguments by the shell's quoting rules,
// which the desktop entry format borrows; tests run it with sh -c.
#pragma once

#include <string>

namespace tavlo::testing {

inline std::string desktopExecCommand(const std::string& entry)
{
    const std::size_t start = entry.find("\nExec=");
    if (start == std::string::npos)
        return {};
    const std::string value = entry.substr(start + 6, entry.find('\n', start + 6) - start - 6);
    std::string command;
    for (std::size_t at = 0; at < value.size(); ++at) {
        const char next = at + 1 < value.size() ? value[at + 1] : '\0';
        if (value[at] == '\\' && next != '\0') {
            command += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
            ++at;
        } else if (value[at] == '%' && next == '%') {
            command += '%';
            ++at;
        } else {
            command += value[at];
        }
    }
    return command;
}

} // namespace tavlo::testing
