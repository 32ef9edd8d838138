// The user defaults of one domain: a preferences file in the user's configuration folder.
#include "TavloSettings/UserDefaults.h"

#include "TavloDomain/JSONCoding.h"
#include "TavloSettings/DurableFile.h"
#include "TavloSettings/TypedPropertyListJSON.h"
#include "TavloSupport/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tavlo {
namespace {

using nlohmann::json;

// A preferences file is a few kilobytes; anything near this is not one of ours.
constexpr off_t maximumFileSize = 16 * 1024 * 1024;

std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    if (entry && entry->pw_dir && *entry->pw_dir == '/')
        return entry->pw_dir;
    throw std::runtime_error("No home folder is known for this user (HOME is unset); set XDG_CONFIG_HOME "
                             "to the folder that should hold the preferences");
}

std::optional<std::string> readFile(const std::filesystem::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw std::system_error(errno, std::generic_category(), "Could not open " + file.string());
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int error = errno;
            ::close(descriptor);
            throw std::system_error(error, std::generic_category(), "Could not read " + file.string());
        }
        if (count == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(count));
        if (contents.size() > static_cast<std::size_t>(maximumFileSize)) {
            ::close(descriptor);
            throw std::runtime_error(file.string() + " is larger than a preferences file can be");
        }
    }
    ::close(descriptor);
    return contents;
}

// Holds an exclusive advisory lock on a folder for the lifetime of the object, so that two
// processes never interleave their read-modify-write of the file inside.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (descriptor_ < 0)
            throw std::system_error(errno, std::generic_category(), "Could not open the folder " + folder.string());
        while (::flock(descriptor_, LOCK_EX) != 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(descriptor_);
            throw std::system_error(error, std::generic_category(), "Could not lock the folder " + folder.string());
        }
    }
    ~FolderLock() { ::close(descriptor_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor_;
};

} // namespace

std::filesystem::path UserDefaults::domainFolder(std::string_view domain)
{
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (configured && *configured == '/')
        return std::filesystem::path(configured) / domain;
    return homeFolder() / ".config" / domain;
}

UserDefaults::UserDefaults(std::filesystem::path folder) : folder_(std::move(folder)), file_(folder_ / fileName) {}

void UserDefaults::refresh() const
{
    std::optional<std::string> text;
    std::string failure;
    try {
        text = readFile(file_);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (contents_.loaded && text == contents_.text && failure == contents_.failure)
        return;
    Contents fresh;
    fresh.loaded = true;
    fresh.text = text;
    fresh.failure = failure;
    try {
        if (!failure.empty())
            throw std::runtime_error(failure);
        if (text)
            parse(*text, fresh);
    } catch (const std::exception& error) {
        Log::logger(Log::Category::app)
            .error("The preferences file {} cannot be read ({}); using no stored preferences. It will be kept "
                   "as {}.damaged when a setting is next saved",
                publicValue(file_.string()), publicValue(error.what()), publicValue(file_.string()));
        fresh.values.clear();
        fresh.unreadable.clear();
        fresh.damaged = true;
    }
    contents_ = std::move(fresh);
}

void UserDefaults::parse(const std::string& text, Contents& contents) const
{
    const json document = parseJSONText(text);
    if (!document.is_object())
        throw std::runtime_error("the top level is not a JSON object");
    for (const auto& [key, typed] : document.items()) {
        try {
            contents.values.emplace(key, TypedPropertyListJSON::decode(typed));
        } catch (const TypedPropertyListJSON::FormatError& error) {
            Log::logger(Log::Category::app)
                .error("Preference {} in {} is not a valid typed value ({}); reading it as absent", publicValue(key),
                    publicValue(file_.string()), publicValue(error.what()));
            contents.unreadable.emplace(key, typed.dump());
        }
    }
}

std::optional<PropertyListValue> UserDefaults::object(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    refresh();
    const auto found = contents_.values.find(key);
    if (found == contents_.values.end())
        return std::nullopt;
    return found->second;
}

PropertyListValue::Dictionary UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(mutex_);
    refresh();
    return contents_.values;
}

void UserDefaults::set(std::optional<PropertyListValue> value, const std::string& key)
{
    change(key, std::move(value));
}

void UserDefaults::removeObject(const std::string& key)
{
    change(key, std::nullopt);
}

bool UserDefaults::holds(const std::string& key, const std::optional<PropertyListValue>& value) const
{
    if (contents_.damaged || contents_.unreadable.contains(key))
        return false;
    const auto current = contents_.values.find(key);
    if (!value)
        return current == contents_.values.end();
    return current != contents_.values.end() && current->second == *value;
}

void UserDefaults::change(const std::string& key, std::optional<PropertyListValue> value)
{
    std::lock_guard lock(mutex_);
    try {
        refresh();
        if (holds(key, value))
            return;
        DurableFile::createPrivateFolder(folder_);
        FolderLock folderLock(folder_);
        // Another process may have written since the file was last read.
        refresh();
        if (holds(key, value))
            return;
        if (value)
            contents_.values.insert_or_assign(key, std::move(*value));
        else
            contents_.values.erase(key);
        contents_.unreadable.erase(key);
        save(key);
    } catch (const std::exception& error) {
        Log::logger(Log::Category::app)
            .error("Could not save the preference {} ({}); it keeps its previous stored value", publicValue(key),
                publicValue(error.what()));
        // The cached contents no longer match the file; read it again next time.
        contents_.loaded = false;
    }
}

void UserDefaults::save(const std::string& changedKey)
{
    json document = json::object();
    for (const auto& [key, value] : contents_.values)
        document[key] = TypedPropertyListJSON::encode(value);
    for (const auto& [key, text] : contents_.unreadable)
        document[key] = json::parse(text);
    if (contents_.damaged) {
        auto kept = file_;
        kept += ".damaged";
        std::filesystem::rename(file_, kept);
        Log::logger(Log::Category::app)
            .error("Kept the unreadable preferences file as {} before saving {}", publicValue(kept.string()),
                publicValue(changedKey));
        contents_.damaged = false;
    }
    auto text = document.dump(2) + "\n";
    DurableFile::write(file_, text);
    contents_.text = std::move(text);
    contents_.failure.clear();
}

} // namespace tavlo
