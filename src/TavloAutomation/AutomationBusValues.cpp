/*
 * Turns clips, boards, pinboards and transforms into bus dictionaries. Each overload of `of`
 * starts a temporary Dictionary, chains `add` calls on it and ends with `value`, which hands the
 * collected entries over as one array. Absent optional texts are dropped on the way, so a receiver
 * has to treat those keys as missing rather than empty. The key strings are what peers look up,
 * and script elements and entities spell the same facts differently ("pinned" and "isPinned").
 */
#include "TavloAutomation/AutomationBusValues.h"

#include <optional>
#include <string>
#include <utility>

namespace tavlo {

namespace {

// Builds one dictionary, leaving out the values that are absent.
class Dictionary {
public:
    Dictionary& add(const char* key, DBusValue value)
    {
        // D-Bus types such an entry as string key and variant value, so the wrapping happens here
        // and callers pass the bare value. Keys are not checked for duplicates.
        entries_.push_back(DBusValue::dictEntry(DBusValue::string(key), DBusValue::variant(std::move(value))));
        return *this;
    }
    // Only nullopt is left out: a text that is present but empty still gets its entry.
    Dictionary& add(const char* key, const std::optional<std::string>& text) { return text ? add(key, DBusValue::string(*text)) : *this; }
    Dictionary& addDisplay(const EntityDisplay& display)
    {
        add("displayTitle", DBusValue::string(display.title));
        return add("displaySubtitle", display.subtitle);
    }
    // The element signature is given explicitly because an array without entries could not show
    // its type. The entries are moved out, so this comes last in a chain.
    DBusValue value() { return DBusValue::array("{sv}", std::move(entries_)); }

private:
    std::vector<DBusValue> entries_;
};

} // namespace

DBusValue AutomationBusValues::of(const ScriptingCatalog::Clip& element)
{
    const ScriptingRequests::Clip& record = element.record;
    return Dictionary()
        .add("uniqueID", DBusValue::string(record.id))
        .add("content", record.text)
        .add("name", record.name)
        .add("kind", DBusValue::string(record.kind))
        .add("pinned", DBusValue::boolean(record.isPinned))
        .add("creationDate", DBusValue::double_(record.createdAt))
        .value();
}

DBusValue AutomationBusValues::of(const ScriptingRequests::Board& board)
{
    return Dictionary()
        .add("uniqueID", DBusValue::string(board.id))
        .add("name", DBusValue::string(board.name))
        .add("smart", DBusValue::boolean(board.isSmart))
        .value();
}

// Whatever text the entity holds is sent alongside "isSensitive"; this conversion does not filter
// by that flag.
DBusValue AutomationBusValues::of(const ClipEntity& entity)
{
    return Dictionary()
        .add("id", DBusValue::string(entity.id.uuidString()))
        .add("text", entity.text)
        .add("title", entity.title)
        .add("kind", DBusValue::string(entity.kind))
        .add("sourceApp", entity.sourceApp)
        .add("createdAt", DBusValue::double_(entity.createdAt))
        .add("isPinned", DBusValue::boolean(entity.isPinned))
        .add("isSensitive", DBusValue::boolean(entity.isSensitive))
        .addDisplay(entity.display())
        .value();
}

DBusValue AutomationBusValues::of(const PinboardEntity& entity)
{
    return Dictionary()
        .add("id", DBusValue::string(entity.id.uuidString()))
        .add("name", DBusValue::string(entity.name))
        .add("isSmart", DBusValue::boolean(entity.isSmart))
        .addDisplay(entity.display())
        .value();
}

// The identifier is already text here, unlike the UUIDs of clips and pinboards.
DBusValue AutomationBusValues::of(const TransformEntity& entity)
{
    return Dictionary()
        .add("id", DBusValue::string(entity.id))
        .add("name", DBusValue::string(entity.name))
        .add("isChain", DBusValue::boolean(entity.isChain))
        .addDisplay(entity.display())
        .value();
}

} // namespace tavlo
