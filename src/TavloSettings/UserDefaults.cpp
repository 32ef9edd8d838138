// The user defaults of one domain: a preferences file in the user's configuration folder.
#include "TavloSettings/UserDefaults.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloSettings/TypedPropertyListJSON.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/TavloPaths.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tavlo {
namespace {

using nlohmann::json;

// A preferences file is a few kilobytes; anything near this is not one of ours.
constexpr std::size_t maximumFileSize = 16 * 1024 * 1024;

// Returns nothing when there is no file, which is the normal state before the first save, and
// throws for other failures. O_NOFOLLOW makes the open fail when the file name itself is a
// symbolic link.
std::optional<std::string> readFile(const std::filesystem::path& file)
{
    const FileDescriptor descriptor = FileDescriptor::open(file, O_RDONLY | O_NOFOLLOW);
    if (!descriptor.isOpen()) {
        if (errno == ENOENT)
            return std::nullopt;
        throw std::system_error(errno, std::generic_category(), "Could not open " + file.string());
    }
    const std::optional<std::vector<std::uint8_t>> contents = readAll(descriptor.get(), maximumFileSize);
    if (!contents && errno == EFBIG)
        throw std::runtime_error(file.string() + " is larger than a preferences file can be");
    if (!contents)
        throw std::system_error(errno, std::generic_category(), "Could not read " + file.string());
    return std::string(contents->begin(), contents->end());
}

// Holds an exclusive advisory lock on a folder for the lifetime of the object, so that two
// processes never interleave their read-modify-write of the file inside.
class FolderLock {
public:
    // The lock is on the folder because the file may not exist yet, and save can rename it away; a
    // lock on the file would then stay with the old one. Waiting is unbounded, and a signal that
    // interrupts it just starts it again.
    explicit FolderLock(const std::filesystem::path& folder) : descriptor_(FileDescriptor::open(folder, O_RDONLY | O_DIRECTORY))
    {
        if (!descriptor_.isOpen())
            throw std::system_error(errno, std::generic_category(), "Could not open the folder " + folder.string());
        while (::flock(descriptor_.get(), LOCK_EX) != 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "Could not lock the folder " + folder.string());
        }
    }

private:
    // A flock lock belongs to the open descriptor, so it lasts until this one is closed.
    FileDescriptor descriptor_;
};

} // namespace

std::filesystem::path UserDefaults::domainFolder(std::string_view domain)
{
    return TavloPaths::configurationFolder() / domain;
}

// file_ is built from folder_, not from the parameter, which has already been moved from. This
// relies on folder_ being declared before file_.
UserDefaults::UserDefaults(std::filesystem::path folder) : folder_(std::move(folder)), file_(folder_ / fileName)
{
}

// Brings contents_ in line with the file. Failures to read or parse are not thrown but recorded as
// damaged contents without values, so readers see absent settings.
void UserDefaults::refresh() const
{
    std::optional<std::string> text;
    std::string failure;
    try {
        text = readFile(file_);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The failure is compared as well as the text, so a file that stays unreadable for the same
    // reason is logged once and not at each read.
    if (contents_.loaded && text == contents_.text && failure == contents_.failure)
        return;
    Contents fresh;
    fresh.loaded = true;
    fresh.text = text;
    fresh.failure = failure;
    try {
        // A failed read is thrown again here to share the handling of text that does not parse.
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
        // Catching inside the loop confines a bad entry to its own key. Its JSON is kept as text
        // so that save can write it back.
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

// Returns a copy, since contents_ may be replaced by another thread's refresh as soon as the mutex
// is released.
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
    // Such contents must be rewritten even if the value seems to match. Removing a key that is
    // held as unreadable is the clear case: values lacks it, so without this test the removal
    // would count as done and the entry would stay in the file.
    if (contents_.damaged || contents_.unreadable.contains(key))
        return false;
    const auto current = contents_.values.find(key);
    if (!value)
        return current == contents_.values.end();
    return current != contents_.values.end() && current->second == *value;
}

// Both set and removeObject end here; no value means removal. Failures are logged and not passed
// on, so the caller is not told that a save failed.
void UserDefaults::change(const std::string& key, std::optional<PropertyListValue> value)
{
    std::lock_guard lock(mutex_);
    try {
        refresh();
        // This first check, made before the folder is touched, lets a change that alters nothing
        // return without creating the folder or waiting for another process.
        if (holds(key, value))
            return;
        createPrivateFolder(folder_);
        FolderLock folderLock(folder_);
        // Another process may have written since the file was last read.
        refresh();
        if (holds(key, value))
            return;
        if (value)
            contents_.values.insert_or_assign(key, std::move(*value));
        else
            contents_.values.erase(key);
        // If the old text stayed, save would write it after the new value under the same key and
        // so undo the change.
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

// Needs both the mutex and the folder lock, and contents refreshed under them, because it writes
// the whole file from contents_. The document is built before anything on disk is touched, so a
// failure while encoding leaves the file as it was.
void UserDefaults::save(const std::string& changedKey)
{
    json document = json::object();
    for (const auto& [key, value] : contents_.values)
        document[key] = TypedPropertyListJSON::encode(value);
    for (const auto& [key, text] : contents_.unreadable)
        document[key] = json::parse(text);
    // The move must come before the replacement, which takes over the same file name. Damaged
    // contents were emptied by refresh, so the new file starts with just the changed setting. An
    // earlier ".damaged" file is overwritten by the rename.
    if (contents_.damaged) {
        auto kept = file_;
        kept += ".damaged";
        std::filesystem::rename(file_, kept);
        Log::logger(Log::Category::app)
            .error("Kept the unreadable preferences file as {} before saving {}", publicValue(kept.string()), publicValue(changedKey));
        contents_.damaged = false;
    }
    auto text = document.dump(2) + "\n";
    replaceFileDurably(file_, text);
    // Remembering exactly the text that was written lets the next refresh find it equal and skip
    // parsing. It is stored after the write, so a failed write never counts as the file's
    // contents.
    contents_.text = std::move(text);
    contents_.failure.clear();
}

} // namespace tavlo
