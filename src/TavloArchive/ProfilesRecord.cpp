// The profiles record's JSON form, and profiles to and from their records.
#include "TavloArchive/ProfilesRecord.h"

#include "TavloArchive/ArchiveJSON.h"

#include <algorithm>

namespace tavlo {

using namespace archivejson;

ProfilesRecord::Profile ProfilesRecord::Profile::from(const AppProfile& profile)
{
    // The five optionals start empty, and each is filled below when the profile holds a value for
    // it. The order is that of the record's members.
    Profile record{profile.bundleID, profile.captureExcluded, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    if (profile.defaultShape)
        record.defaultShape = std::string(rawValue(*profile.defaultShape));
    if (profile.chain)
        record.chain = profile.chain->uuid();
    // A delay of 250.9 ms is recorded as 250, and `appProfile` then gives back 250 ms, so a round
    // trip can lose the fraction. The expiry below loses parts of a second in the same way.
    if (profile.pasteDelay)
        record.pasteDelayMilliseconds = profile.pasteDelay->wholeMilliseconds();
    if (profile.expiresAfter)
        record.expiresAfterSeconds = profile.expiresAfter->wholeSeconds();
    // An empty set leaves the field absent, and `appProfile` turns an absent field back into an
    // empty set, so the two directions agree.
    if (!profile.ignoredContent.empty()) {
        std::vector<std::string> names;
        for (CaptureContentType type : profile.ignoredContent)
            names.emplace_back(rawValue(type));
        // Sorting by name makes the list independent of the order in which the set is walked. The
        // record's `==` compares vectors element by element, so without it equal sets could give
        // unequal records.
        std::sort(names.begin(), names.end());
        record.ignoredContent = std::move(names);
    }
    return record;
}

AppProfile ProfilesRecord::Profile::appProfile() const
{
    AppProfile profile{bundleID, captureExcluded, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}};
    // A name that matches no shape leaves the field empty, just as if the profile had no default
    // shape.
    if (defaultShape)
        profile.defaultShape = fromRawValue<PasteShape>(*defaultShape);
    // The identifier is wrapped as it stands. A profile record cannot see the record's `chains`,
    // so whether a chain with this identifier exists is not looked at here.
    if (chain)
        profile.chain = TransformChainID(*chain);
    if (pasteDelayMilliseconds)
        profile.pasteDelay = Duration::milliseconds(*pasteDelayMilliseconds);
    if (expiresAfterSeconds)
        profile.expiresAfter = Duration::seconds(*expiresAfterSeconds);
    // `value_or` returns a list by value, which the range-based loop keeps alive until it ends; an
    // absent field gives no iterations.
    for (const std::string& name : ignoredContent.value_or(std::vector<std::string>())) {
        // Names are judged one at a time, so an unknown name costs only itself and the known ones
        // around it are still inserted.
        if (std::optional<CaptureContentType> type = fromRawValue<CaptureContentType>(name))
            profile.ignoredContent.insert(*type);
    }
    return profile;
}

// `chain` needs its own helper because it is an optional UUID; the other optional fields go
// through the writer directly.
void to_json(nlohmann::json& json, const ProfilesRecord::Profile& profile)
{
    JSONObjectWriter writer(json);
    writer.required("bundleID", profile.bundleID);
    writer.required("captureExcluded", profile.captureExcluded);
    writer.optional("defaultShape", profile.defaultShape);
    writeOptionalUUID(writer, "chain", profile.chain);
    writer.optional("pasteDelayMilliseconds", profile.pasteDelayMilliseconds);
    writer.optional("expiresAfterSeconds", profile.expiresAfterSeconds);
    writer.optional("ignoredContent", profile.ignoredContent);
}

// Shape and content names are kept here as plain text and not matched against the known cases. An
// unknown name therefore stays in the record, and is dropped only when `appProfile` runs.
ProfilesRecord::Profile from_json(const nlohmann::json& json, JSONTag<ProfilesRecord::Profile>)
{
    const JSONObjectReader reader(json);
    return ProfilesRecord::Profile{
        .bundleID = reader.required<std::string>("bundleID"),
        .captureExcluded = reader.required<bool>("captureExcluded"),
        .defaultShape = reader.optional<std::string>("defaultShape"),
        .chain = readOptionalUUID(reader, "chain"),
        .pasteDelayMilliseconds = reader.optional<std::int64_t>("pasteDelayMilliseconds"),
        .expiresAfterSeconds = reader.optional<std::int64_t>("expiresAfterSeconds"),
        .ignoredContent = reader.optional<std::vector<std::string>>("ignoredContent"),
    };
}

void to_json(nlohmann::json& json, const ProfilesRecord::Chain& chain)
{
    JSONObjectWriter writer(json);
    writeUUID(writer, "id", chain.id);
    writer.required("name", chain.name);
    writer.required("steps", chain.steps);
}

ProfilesRecord::Chain from_json(const nlohmann::json& json, JSONTag<ProfilesRecord::Chain>)
{
    const JSONObjectReader reader(json);
    // All three fields are read as required, and the step identifiers are taken as text without a
    // check here that such transforms exist.
    return ProfilesRecord::Chain{
        .id = readUUID(reader, "id"),
        .name = reader.required<std::string>("name"),
        .steps = reader.required<std::vector<std::string>>("steps"),
    };
}

void to_json(nlohmann::json& json, const ProfilesRecord::Hotkey& hotkey)
{
    JSONObjectWriter writer(json);
    writer.required("action", hotkey.action);
    writer.required("keyCode", hotkey.keyCode);
    writer.required("modifiers", hotkey.modifiers);
}

ProfilesRecord::Hotkey from_json(const nlohmann::json& json, JSONTag<ProfilesRecord::Hotkey>)
{
    const JSONObjectReader reader(json);
    // The key code and modifiers are taken as plain numbers; no check here tells whether they form
    // a usable combination.
    return ProfilesRecord::Hotkey{
        .action = reader.required<HotkeyAction>("action"),
        .keyCode = reader.required<std::uint32_t>("keyCode"),
        .modifiers = reader.required<std::uint32_t>("modifiers"),
    };
}

// The three lists are flat: a profile points to its chain by UUID alone, so the chain's name and
// steps stand once under "chains" however many profiles use it.
void to_json(nlohmann::json& json, const ProfilesRecord& record)
{
    JSONObjectWriter writer(json);
    writer.required("profiles", record.profiles);
    writer.required("chains", record.chains);
    writer.required("hotkeys", record.hotkeys);
}

ProfilesRecord from_json(const nlohmann::json& json, JSONTag<ProfilesRecord>)
{
    const JSONObjectReader reader(json);
    return ProfilesRecord{
        .profiles = reader.required<std::vector<ProfilesRecord::Profile>>("profiles"),
        .chains = reader.required<std::vector<ProfilesRecord::Chain>>("chains"),
        .hotkeys = reader.required<std::vector<ProfilesRecord::Hotkey>>("hotkeys"),
    };
}

} // namespace tavlo
