// Finding the resource folder and reading string tables.
#include "Platform/Text/ResourceBundle.h"

#include "Platform/Files/FileDescriptor.h"
#include "Platform/Log/Logger.h"
#include "Platform/Text/PluralCategory.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace tavlo {
namespace {

// The message for an oversized file in Table spells this limit out as 4 MiB, so the two change
// together.
constexpr std::size_t largestTable = 4 * 1024 * 1024;

// The program's own subsystem and its interface category: what goes wrong here shows as missing
// translations.
Logger resourceLogger()
{
    return Logger("com.pemtar.Tavlo", "ui");
}

// An installed program finds <prefix>/share/tavlo from <prefix>/bin; a program of a build tree,
// wherever the build puts it, finds the build's own copy in <build>/share/tavlo. Both are the
// nearest folder above the program that holds share/tavlo, so no path is compiled in and an
// installed copy never reads the tree it was built in.
std::filesystem::path findResourceFolder()
{
    // A variable set to the empty string counts as unset. A configured folder is taken as given,
    // without a check that it exists.
    if (const char* configured = std::getenv("TAVLO_RESOURCE_DIR"); configured != nullptr && *configured != '\0')
        return configured;
    // The link gives the path of the running program itself, independent of the working directory
    // and of how it was started.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // For /opt/app/bin/tavlo this tries /opt/app/bin/share/tavlo, then /opt/app/share/tavlo, then
    // the folders above, and the first that exists wins.
    for (std::filesystem::path folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        std::filesystem::path resources = folder / "share" / "tavlo";
        // The overload with an error code does not throw, so a folder that cannot be examined is
        // passed over like a missing one.
        if (std::filesystem::is_directory(resources, error))
            return resources;
        // The parent of the root is the root itself, so without this stop the loop would never
        // end.
        if (folder == folder.root_path())
            break;
    }
    // None there: every table counts as missing.
    return executable.parent_path().parent_path() / "share" / "tavlo";
}

// The translation of `key` in a table's JSON, or why it cannot be one.
std::variant<ResourceBundle::Translation, std::string> translationOf(const std::string& key, const nlohmann::json& value)
{
    if (value.is_string())
        return ResourceBundle::Translation(value.get<std::string>());
    if (!value.is_object())
        return "the value of \"" + key + "\" is not a text";
    // Nested variants are flattened into one map: {"one": "a", "other": {"one": "b", "other":
    // "c"}} becomes the keys "one", "other/one" and "other/other", which Translation::text looks
    // up.
    std::map<std::string, std::string, std::less<>> variants;
    for (const auto& [category, text] : value.items()) {
        if (std::find(pluralCategories.begin(), pluralCategories.end(), category) == pluralCategories.end())
            return "the plural variants of \"" + key + "\" name \"" + category + "\", which is none of zero, one, two, few, many and other";
        if (text.is_string()) {
            variants.emplace(category, text.get<std::string>());
            continue;
        }
        // A text of two counts nests the variants of the second count inside each of the first's.
        if (!text.is_object())
            return "the plural variant \"" + category + "\" of \"" + key + "\" is neither a text nor variants by a second count";
        for (const auto& [secondCategory, secondText] : text.items()) {
            if (std::find(pluralCategories.begin(), pluralCategories.end(), secondCategory) == pluralCategories.end())
                return "the plural variants of \"" + key + "\" under \"" + category + "\" name \"" + secondCategory
                    + "\", which is none of zero, one, two, few, many and other";
            if (!secondText.is_string())
                return "the plural variant \"" + category + "\", \"" + secondCategory + "\" of \"" + key + "\" is not a text";
            variants.emplace(category + "/" + secondCategory, secondText.get<std::string>());
        }
        // Each nested group needs its own "other", so an empty group is refused too.
        if (!variants.contains(category + "/other"))
            return "the plural variants of \"" + key + "\" under \"" + category + "\" have no \"other\"";
    }
    // Translation's constructor asserts this same condition, so it has to be established here,
    // where a bad file can still be reported.
    if (!variants.contains("other") && !variants.contains("other/other"))
        return "the plural variants of \"" + key + "\" have no \"other\", the variant for every count the others leave";
    return ResourceBundle::Translation(std::move(variants));
}

// The transparent hash, together with std::equal_to<>, lets find take a string_view without
// allocating a key.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

} // namespace

// One JSON file, read whole on construction and not changed afterwards. This lets
// ResourceBundle::table hand out references that are read without its lock.
class ResourceBundle::Table {
public:
    // The table in `file`; empty when there is none, or (logged) when it cannot be used.
    Table(const std::filesystem::path& file, std::string localization) : localization_(std::move(localization))
    {
        FileDescriptor descriptor = FileDescriptor::open(file, O_RDONLY);
        if (!descriptor.isOpen()) {
            // A missing file is normal, since lookups also try localisations that have no table,
            // such as "tr_TR" beside "tr"; other errors are logged.
            if (errno != ENOENT)
                reject(file, std::strerror(errno));
            return;
        }
        const std::optional<std::vector<std::uint8_t>> bytes = readAll(descriptor.get(), largestTable);
        if (!bytes) {
            reject(file, errno == EFBIG ? "it is larger than 4 MiB" : std::strerror(errno));
            return;
        }
        // The last argument turns exceptions off: invalid JSON gives a discarded value, which is
        // not an object and so is caught by the check below.
        const nlohmann::json json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (!json.is_object()) {
            reject(file, json.is_discarded() ? "it is not valid JSON" : "it is not a JSON object of key to text");
            return;
        }
        for (const auto& [key, value] : json.items()) {
            std::variant<Translation, std::string> translation = translationOf(key, value);
            if (const std::string* reason = std::get_if<std::string>(&translation)) {
                // One bad entry drops the whole table, including the entries already read, so a
                // table is used in full or not at all.
                entries_.clear();
                reject(file, *reason);
                return;
            }
            entries_.emplace(key, std::get<Translation>(std::move(translation)));
        }
    }

    const Translation* find(std::string_view key) const
    {
        const auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : &found->second;
    }
    const std::string& localization() const { return localization_; }

private:
    static void reject(const std::filesystem::path& file, const std::string& reason)
    {
        resourceLogger().error("The string table {} is not used, so its texts show in English: {}. Fix or remove the file.",
                               publicValue(file.string()), publicValue(reason));
    }

    std::string localization_;
    std::unordered_map<std::string, Translation, TextHash, std::equal_to<>> entries_;
};

const std::filesystem::path& ResourceBundle::resourceFolder()
{
    // Determined once per process; a later change of TAVLO_RESOURCE_DIR has no effect.
    static const std::filesystem::path folder = findResourceFolder();
    return folder;
}

const ResourceBundle& ResourceBundle::named(std::string_view name)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<const ResourceBundle>, std::less<>> bundles;
    // Threads asking for the same new name wait here and get one shared bundle. Bundles are not
    // removed, so the reference can be kept, as LocalizedStringResource does.
    const std::lock_guard lock(mutex);
    auto found = bundles.find(name);
    if (found == bundles.end())
        found = bundles.emplace(std::string(name), std::make_unique<const ResourceBundle>(resourceFolder() / name)).first;
    return *found->second;
}

ResourceBundle::Translation::Translation(std::map<std::string, std::string, std::less<>> pluralVariants)
    : pluralVariants_(std::move(pluralVariants))
{
    assert(pluralVariants_.contains("other") || pluralVariants_.contains("other/other"));
    // Category names contain no slash, so a slash in a key marks a variant nested by a second
    // count.
    nestsSecondCount_ = std::any_of(pluralVariants_.begin(), pluralVariants_.end(),
                                    [](const auto& variant) { return variant.first.find('/') != std::string::npos; });
}

const std::string& ResourceBundle::Translation::text(std::string_view pluralCategory, std::string_view secondCategory) const
{
    // An empty map means a plain text without variants, for which the categories do not matter.
    if (pluralVariants_.empty())
        return text_;
    // The search goes from the most specific key to the most general. For "one" and "few" it tries
    // "one/few", "one/other", "one", "other/few", "other/other" and "other", so the first count's
    // own variants win over those of "other".
    const std::string first(pluralCategory);
    // Variants of one count and variants nested by a second count may sit side by side: a
    // category of the first count may not depend on the second.
    for (const std::string& candidate : {first + "/" + std::string(secondCategory), first + "/other", first,
                                         "other/" + std::string(secondCategory), std::string("other/other"), std::string("other")}) {
        const auto found = pluralVariants_.find(candidate);
        if (found != pluralVariants_.end())
            return found->second;
    }
    return text_;
}

ResourceBundle::ResourceBundle(std::filesystem::path folder) : folder_(std::move(folder))
{
}

ResourceBundle::~ResourceBundle() = default;

std::optional<ResourceBundle::Entry> ResourceBundle::entry(std::string_view key, std::string_view tableName, const Locale& locale) const
{
    std::vector<std::string> localizations;
    // "tr_TR" gives "tr_TR", "tr", "en"; a locale that is just "en" gives a single entry, because
    // empty and repeated names are left out.
    for (const std::string& candidate : {locale.identifier(), locale.language(), std::string("en")}) {
        if (!candidate.empty() && std::find(localizations.begin(), localizations.end(), candidate) == localizations.end())
            localizations.push_back(candidate);
    }
    for (const std::string& localization : localizations) {
        const Table& found = table(localization, tableName);
        // The fallback works key by key: a text missing from the "tr" table can still come from
        // "en". The entry names the localisation that held the text, because its plural rules are
        // the ones that apply.
        if (const Translation* translation = found.find(key))
            return Entry{*translation, found.localization()};
    }
    // No table has the key, which leaves the choice of a text to the caller.
    return std::nullopt;
}

void ResourceBundle::reportUnusableTranslation(std::string_view key, std::string_view tableName, std::string_view localization,
                                               std::string_view defaultFormat) const
{
    const std::string where = (folder_ / localization / tableName).string() + ".json";
    {
        const std::lock_guard lock(mutex_);
        // The insertion fails for a pair of file and key reported before, which keeps a text shown
        // repeatedly from filling the log. The lock ends with this block, before the message is
        // written.
        if (!reportedTranslations_.insert(where + "\n" + std::string(key)).second)
            return;
    }
    resourceLogger().error("The text of {} in {} does not use the placeholders of its default \"{}\", so the default is shown. "
                           "Give the translation the same placeholders, each once.",
                           publicValue(key), publicValue(where), publicValue(defaultFormat));
}

const ResourceBundle::Table& ResourceBundle::table(const std::string& localization, std::string_view name) const
{
    const std::string path = localization + "/" + std::string(name);
    // Held while the file is read too, so that threads needing the same table load it once; the
    // others wait meanwhile.
    const std::lock_guard lock(mutex_);
    auto found = tables_.find(path);
    if (found == tables_.end())
        found = tables_.emplace(path, std::make_unique<const Table>(folder_ / (path + ".json"), localization)).first;
    return *found->second;
}

} // namespace tavlo
