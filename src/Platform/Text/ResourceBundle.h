// A module's resources: the folder "<Name>.bundle" in the program's resource folder, holding one
// folder per localisation ("en", "tr", "tr_TR") and in each a string table per name, a JSON object
// of key to text ("tr/Localizable.json").
//
// A text that names a count may instead be an object of plural variants, one for each CLDR category
// the localisation's language tells apart, "other" always among them:
//     "files.count": {"one": "%lld файл", "few": "%lld файла", "many": "%lld файлов", "other": "%lld файла"}
// The lookup (LocalizedStringResource) picks the variant by the text's first count. A text of two
// counts may nest, in each variant of the first count, the variants of the second:
//     "table.size": {"one": {"one": "%lld row × %lld column", "other": "%lld row × %lld columns"}, "other": {…}}
//
// The resource folder is found once per process: TAVLO_RESOURCE_DIR when it is set, else
// "share/tavlo" in the nearest folder above the executable that has one: "<prefix>/share/tavlo"
// for an installed program, the build tree's copy for a program of the build (the build copies
// every module's bundle there). A table is read and parsed on first use and kept for
// the life of the process. A table that is missing counts as empty; one that cannot be read, is
// larger than 4 MiB or is not an object of texts and plural variants counts as empty too, and is
// logged once with the reason.
//
// Safe to use from any thread.
#pragma once

#include "Platform/Text/Locale.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tavlo {

class ResourceBundle {
public:
    // A key's text in one table: a single text, or plural variants by category.
    class Translation {
    public:
        explicit Translation(std::string text) : text_(std::move(text)) { }
        // Variants by CLDR category; "other" must be among them. A text of two counts may nest the
        // variants of its second count in each of the first's, keyed "<first>/<second>" here.
        explicit Translation(std::map<std::string, std::string, std::less<>> pluralVariants);

        bool hasPluralVariants() const { return !pluralVariants_.empty(); }
        bool nestsSecondCount() const { return nestsSecondCount_; }
        // The variant of the categories, else of "other" in their place; the single text whatever
        // the categories.
        const std::string& text(std::string_view pluralCategory = "other", std::string_view secondCategory = "other") const;

    private:
        std::string text_;
        std::map<std::string, std::string, std::less<>> pluralVariants_;
        bool nestsSecondCount_ = false;
    };

    // A translation found for a key, and the localisation whose table held it. Both stay valid for
    // the life of the bundle.
    struct Entry {
        const Translation& translation;
        std::string_view localization;
    };

    // The bundle of that name in the process's resource folder, made once and shared.
    static const ResourceBundle& named(std::string_view name);
    static const std::filesystem::path& resourceFolder();

    explicit ResourceBundle(std::filesystem::path folder);
    ~ResourceBundle();
    ResourceBundle(const ResourceBundle&) = delete;
    ResourceBundle& operator=(const ResourceBundle&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // The entry for the key in the named table of the first localisation that has one: the locale's
    // own ("tr_TR"), its language's ("tr"), then English ("en").
    std::optional<Entry> entry(std::string_view key, std::string_view tableName, const Locale& locale) const;
    // Logs, the first time only, that the key's text in the localisation's table cannot stand for
    // its default (whose format is given).
    void reportUnusableTranslation(std::string_view key, std::string_view tableName, std::string_view localization,
                                   std::string_view defaultFormat) const;

private:
    class Table;
    const Table& table(const std::string& localization, std::string_view name) const;

    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    // Keyed by "<localisation>/<table>"; tables are never dropped, so references to them stay valid.
    mutable std::map<std::string, std::unique_ptr<const Table>, std::less<>> tables_;
    mutable std::set<std::string, std::less<>> reportedTranslations_;
};

} // namespace tavlo
