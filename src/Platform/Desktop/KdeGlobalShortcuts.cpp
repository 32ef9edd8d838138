/*
 * Collects key bindings from a key file of shortcuts. For each entry that stands for an action,
 * listFields splits the value, actionName picks the name to show, and the first field is cut at
 * its tabs into single shortcuts. An action with two shortcuts therefore gives two bindings of the
 * same name, and one with "none" gives no binding.
 */
#include "Platform/Desktop/KdeGlobalShortcuts.h"

#include "Platform/Desktop/DesktopFileGroup.h"
#include "Platform/Desktop/DesktopSession.h"

#include <string>

namespace tavlo {

namespace {

// kglobalshortcutsrc holds a few hundred entries; anything far larger is not one.
constexpr std::uintmax_t largestShortcutsFile = 4 << 20;

// The fields of a KConfig list, split at the commas a backslash does not escape, each with its
// escapes read: "\t" a tab, "\s" a space, "\n" a line break, "\," a comma, "\\" a backslash.
std::vector<std::string> listFields(std::string_view value)
{
    // Starting with one empty field means the result is never empty, so the caller may take
    // front() even for an empty value.
    std::vector<std::string> fields(1);
    for (std::size_t index = 0; index < value.size(); ++index) {
        const char character = value[index];
        if (character == ',') {
            fields.emplace_back();
            continue;
        }
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (character != '\\' || index + 1 == value.size()) {
            fields.back() += character;
            continue;
        }
        const char escaped = value[++index];
        // Any other escaped character stands for itself, which covers the comma and the backslash:
        // "a\,b" is the single field "a,b".
        fields.back() += escaped == 't' ? '\t' : escaped == 's' ? ' ' : escaped == 'n' ? '\n' : escaped;
    }
    return fields;
}

// Can return an empty string, which leaves the binding unnamed but still listed.
std::string actionName(const std::vector<std::string>& fields, const std::string& entry, const DesktopFileEntries& component)
{
    if (fields.size() > 2 && !fields[2].empty())
        return fields[2];
    if (!entry.starts_with('_'))
        return entry;
    const auto friendly = component.find("_k_friendly_name");
    return friendly == component.end() ? std::string() : friendly->second;
}

} // namespace

std::vector<WrittenKeyBinding> kdeGlobalShortcuts(const std::filesystem::path& file)
{
    std::vector<WrittenKeyBinding> bindings;
    const auto groups = readDesktopFileGroups(file, largestShortcutsFile);
    if (!groups)
        return bindings;
    for (const auto& [group, entries] : *groups) {
        for (const auto& [entry, value] : entries) {
            if (entry.starts_with("_k_"))
                continue;
            const std::vector<std::string> fields = listFields(value);
            const std::string name = actionName(fields, entry, entries);
            // A view into `fields`, which must outlive the loop below. The escapes were already
            // read, so the separators are real tab characters here.
            std::string_view shortcuts = fields.front();
            while (!shortcuts.empty()) {
                const std::size_t tab = shortcuts.find('\t');
                const std::string_view shortcut = shortcuts.substr(0, tab);
                if (shortcut != "none")
                    if (std::optional<DesktopAccelerator> accelerator = DesktopAccelerator::fromQt(shortcut))
                        bindings.push_back({*accelerator, name});
                // After the last tab the view becomes empty and ends the loop; adding 1 to npos
                // would wrap to 0 and read the same shortcut forever.
                shortcuts = tab == std::string_view::npos ? std::string_view() : shortcuts.substr(tab + 1);
            }
        }
    }
    return bindings;
}

std::optional<std::filesystem::path> sessionKdeGlobalShortcuts(std::string_view currentDesktop)
{
    if (!currentDesktopIs(currentDesktop, "KDE"))
        return std::nullopt;
    return userConfigFile("kglobalshortcutsrc");
}

} // namespace tavlo
