/*
 * Finds the image file for an icon name and pixel size, following theme inheritance. find() asks
 * chain() for the themes in order of preference, and chain() gets each from theme(), which reads
 * it from disk on first use and keeps it in themes_. If no theme has the icon, loose files in the
 * search and pixmap folders are tried. find() holds mutex_ throughout because theme() fills the
 * cache although it is const; chain() and theme() take no lock themselves and must be called with
 * it held.
 */
#include "Platform/Desktop/IconThemeLookup.h"

#include "Platform/Desktop/DesktopFileGroup.h"
#include "Platform/Desktop/XDGDataFolders.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <system_error>

namespace tavlo {
namespace {

constexpr std::uintmax_t maximumIndexBytes = 1024 * 1024;
constexpr std::string_view fallbackTheme = "hicolor";
// Preferred first when one folder holds the same name twice.
constexpr std::string_view extensions[] = {".png", ".svg"};

// The whole text must be a number that fits an int: "48" gives 48, while "48px", " 48" and an
// overflowing value give the fallback.
int integerOr(const DesktopFileEntries& entries, const std::string& key, int fallback)
{
    const auto found = entries.find(key);
    if (found == entries.end())
        return fallback;
    int value = 0;
    const std::string& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// Spaces around items and empty items are dropped, so "16x16/apps, ,48x48/apps," gives two items.
// The items are copies and do not depend on the text passed in.
std::vector<std::string> commaList(std::string_view text)
{
    std::vector<std::string> items;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (!item.empty())
            items.emplace_back(item);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return items;
}

// Accepts a name only if it is a single path component. Names are joined to folder paths, and one
// such as "../other" would otherwise lead out of the folder being searched.
bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

// The range of pixel sizes a theme folder serves, and how far a size lies outside it.
struct SizeRange {
    int minimum = 0;
    int maximum = 0;

    // For a range of 46 to 50, a request for 48 gives 0, 40 gives 6 and 64 gives 14.
    int distance(int pixels) const
    {
        if (pixels < minimum)
            return minimum - pixels;
        return pixels > maximum ? pixels - maximum : 0;
    }
};

// The range is in real pixels, so every bound is multiplied by the scale. With Size=48 and no Type
// the threshold of 2 gives 46 to 50; adding Scale=2 gives 92 to 100. Type=Fixed with the same
// values gives exactly 96. A Scalable folder without MinSize or MaxSize uses Size for the absent
// bound.
SizeRange sizeRangeOf(const DesktopFileEntries& entries)
{
    const int size = integerOr(entries, "Size", 0);
    const int scale = std::max(1, integerOr(entries, "Scale", 1));
    const auto type = entries.find("Type");
    const std::string kind = type == entries.end() ? "Threshold" : type->second;
    if (kind == "Fixed")
        return {size * scale, size * scale};
    if (kind == "Scalable")
        return {integerOr(entries, "MinSize", size) * scale, integerOr(entries, "MaxSize", size) * scale};
    const int threshold = integerOr(entries, "Threshold", 2);
    return {(size - threshold) * scale, (size + threshold) * scale};
}

} // namespace

// One theme merged from all the search folders that hold a part of it. The order of the candidates
// matters, because find() keeps the earlier of two that fit equally well.
struct IconThemeLookup::Theme {
    struct Candidate {
        SizeRange sizes;
        std::filesystem::path file;
    };

    // The names from Inherits, in the order given; chain() resolves them, so a parent may be
    // absent or part of a cycle.
    std::vector<std::string> parents;
    // Every PNG and SVG by name, in the order the freedesktop icon theme rules try them: the theme's folders
    // as index.theme lists them, each in the search folders in order, PNG before SVG.
    std::unordered_map<std::string, std::vector<Candidate>> files;
};

IconThemeSettings IconThemeSettings::standard(std::string themeName)
{
    IconThemeSettings settings{std::move(themeName), {}, xdgDataFolders("pixmaps")};
    // The user's own folder goes in before the XDG folders, so its icons win among equally good
    // candidates. An unset or empty HOME adds nothing.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        settings.searchPaths.push_back(std::filesystem::path(home) / ".icons");
    for (std::filesystem::path& folder : xdgDataFolders("icons"))
        settings.searchPaths.push_back(std::move(folder));
    return settings;
}

IconThemeLookup::IconThemeLookup(IconThemeSettings settings) : settings_(std::move(settings))
{
}

IconThemeLookup::~IconThemeLookup() = default;

const IconThemeLookup::Theme* IconThemeLookup::theme(const std::string& name) const
{
    // A cached null counts as found: it records a theme without a readable index, so the disk is
    // not searched for it again.
    if (auto found = themes_.find(name); found != themes_.end())
        return found->second.get();
    std::unique_ptr<Theme> theme;
    std::vector<std::filesystem::path> bases;
    std::optional<std::map<std::string, DesktopFileEntries>> index;
    for (const std::filesystem::path& searchPath : settings_.searchPaths) {
        std::error_code error;
        if (!std::filesystem::is_directory(searchPath / name, error))
            continue;
        bases.push_back(searchPath / name);
        // The first folder that yields an index describes the theme. Later folders still join
        // bases, so a user's folder can add icons to a system theme without an index.theme of its
        // own.
        if (!index)
            index = readDesktopFileGroups(searchPath / name / "index.theme", maximumIndexBytes);
    }
    if (index) {
        theme = std::make_unique<Theme>();
        // The subscript adds an empty group when the name is missing. Insertions into a std::map
        // leave references and iterators valid, so header survives the lookups of directory groups
        // below.
        const DesktopFileEntries& header = (*index)["Icon Theme"];
        if (auto inherits = header.find("Inherits"); inherits != header.end())
            theme->parents = commaList(inherits->second);
        const auto directories = header.find("Directories");
        for (const std::string& directory : commaList(directories == header.end() ? "" : directories->second)) {
            const SizeRange sizes = sizeRangeOf((*index)[directory]);
            for (const std::filesystem::path& base : bases) {
                std::error_code error;
                // A listed directory need not exist under every base; a failed open sets error and
                // the loop body is not entered.
                for (std::filesystem::directory_iterator entry(base / directory, error), end; !error && entry != end;
                     entry.increment(error)) {
                    const std::filesystem::path& file = entry->path();
                    const auto extension = std::find(std::begin(extensions), std::end(extensions), file.extension().string());
                    if (extension == std::end(extensions))
                        continue;
                    std::vector<Theme::Candidate>& candidates = theme->files[file.stem().string()];
                    // Within one folder a PNG comes before an SVG of the same name.
                    const bool beforeSVG =
                        !candidates.empty() && file.extension() == ".png" && candidates.back().file.parent_path() == file.parent_path();
                    // Listing order is arbitrary, so a PNG may turn up after its SVG. With "a.svg"
                    // read first, "a.png" is inserted in front of it; read the other way round,
                    // both are simply appended.
                    candidates.insert(beforeSVG ? candidates.end() - 1 : candidates.end(), {sizes, file});
                }
            }
        }
    }
    // The theme lives on the heap behind a unique_ptr, so the pointer returned stays valid when
    // more themes are added to the map.
    return themes_.emplace(name, std::move(theme)).first->second.get();
}

// Lists the themes depth first, with each parent's own ancestors ahead of the next parent. If A
// inherits B and C, and B inherits D, the order is A, B, D, C, then hicolor.
std::vector<const IconThemeLookup::Theme*> IconThemeLookup::chain() const
{
    std::vector<std::string> order;
    std::vector<std::string> pending{settings_.themeName.empty() ? std::string(fallbackTheme) : settings_.themeName};
    while (!pending.empty()) {
        std::string name = std::move(pending.front());
        pending.erase(pending.begin());
        // Skipping names already in order ends inheritance cycles and keeps a shared parent at its
        // first place.
        if (!isPlainName(name) || std::find(order.begin(), order.end(), name) != order.end())
            continue;
        order.push_back(name);
        // Parents go to the front of pending, not the back; that is what makes the walk depth
        // first.
        if (const Theme* found = theme(name))
            pending.insert(pending.begin(), found->parents.begin(), found->parents.end());
    }
    // The fallback is added only if inheritance did not reach it already. It also serves alone
    // when the configured theme name is unusable.
    if (std::find(order.begin(), order.end(), fallbackTheme) == order.end())
        order.emplace_back(fallbackTheme);
    std::vector<const Theme*> themes;
    for (const std::string& name : order) {
        if (const Theme* found = theme(name))
            themes.push_back(found);
    }
    return themes;
}

std::optional<std::filesystem::path> IconThemeLookup::find(const std::vector<std::string>& names, int pixels) const
{
    const std::lock_guard lock(mutex_);
    const std::vector<const Theme*> themes = chain();
    // Every theme is tried with each name before the next theme, as the freedesktop icon theme rules order it.
    for (const Theme* theme : themes) {
        for (const std::string& name : names) {
            const auto found = theme->files.find(name);
            if (found == theme->files.end())
                continue;
            // Taking the front is valid because theme() creates a name's list only when it adds a
            // candidate to it.
            const Theme::Candidate* nearest = &found->second.front();
            for (const Theme::Candidate& candidate : found->second) {
                // The strict comparison lets the first candidate win a tie. For 48 pixels, ranges
                // of 46 to 50 and 16 to 256 both have distance 0, so the one listed earlier is
                // used.
                if (candidate.sizes.distance(pixels) < nearest->sizes.distance(pixels))
                    nearest = &candidate;
            }
            // The first theme that has the name settles the search, however far its sizes are from
            // the request; a better size in a parent theme is not considered.
            return nearest->file;
        }
    }
    for (const std::string& name : names) {
        // The name becomes part of a path here, while above it was only a map key, so the check is
        // needed only now.
        if (!isPlainName(name))
            continue;
        for (const auto* folders : {&settings_.searchPaths, &settings_.pixmapFolders}) {
            for (const std::filesystem::path& folder : *folders) {
                for (std::string_view extension : extensions) {
                    std::filesystem::path file = folder / (name + std::string(extension));
                    std::error_code error;
                    // The error_code overload keeps an unreadable folder from throwing; it counts
                    // as not holding the file.
                    if (std::filesystem::exists(file, error))
                        return file;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace tavlo
