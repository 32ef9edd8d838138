// The user defaults of one domain: a preferences file in the user's configuration folder.
//
// The file is $XDG_CONFIG_HOME/<domain>/Preferences.json (~/.config when the variable is unset),
// in the typed JSON of TypedPropertyListJSON so that a person can read and edit it. Every change
// rewrites the file durably, under an advisory lock on its folder, after re-reading it, so a
// value written meanwhile by another process (the command-line tool) is kept. Every read looks at
// the file again, so it sees such writes too (the file is small; only changed text is parsed).
// A file that is not valid JSON is moved aside to "Preferences.json.damaged" before the next
// write replaces it; an entry that is not a valid typed value reads as absent but is kept in the
// file as it was. Safe to use from any thread.
#pragma once

#include "TavloSettings/PreferenceStore.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>

namespace tavlo {

class UserDefaults final : public PreferenceStore {
public:
    static constexpr const char* fileName = "Preferences.json";

    // The folder of a domain's preferences: the domain's folder in $XDG_CONFIG_HOME, or in
    // ~/.config when the variable is unset or not an absolute path. Throws std::runtime_error
    // when neither it nor a home folder is known.
    static std::filesystem::path domainFolder(std::string_view domain);

    // The defaults kept in `folder`; nothing is read or created until first used.
    explicit UserDefaults(std::filesystem::path folder);

    std::optional<PropertyListValue> object(const std::string& key) const override;
    void set(std::optional<PropertyListValue> value, const std::string& key) override;
    void removeObject(const std::string& key) override;

    // Every readable entry.
    PropertyListValue::Dictionary dictionaryRepresentation() const;
    const std::filesystem::path& file() const { return file_; }

private:
    struct Contents {
        bool loaded = false;
        // The file's text as last read or written; none when there was no file.
        std::optional<std::string> text;
        // Why the file could not be read, if it could not.
        std::string failure;
        bool damaged = false;
        PropertyListValue::Dictionary values;
        // Entries kept verbatim (JSON text) because they are not valid typed values.
        std::map<std::string, std::string> unreadable;
    };

    // Reads the file and parses it again when its text changed. Caller holds mutex_.
    void refresh() const;
    // Fills the contents from the file's text; throws when the text is not a JSON object.
    void parse(const std::string& text, Contents& contents) const;
    // Whether the file as last read already holds exactly this (nothing: the key is absent).
    bool holds(const std::string& key, const std::optional<PropertyListValue>& value) const;
    void change(const std::string& key, std::optional<PropertyListValue> value);
    void save(const std::string& changedKey);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    mutable Contents contents_;
};

} // namespace tavlo
