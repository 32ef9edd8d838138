// "profiles.json" of an archive package: the application profiles, the transform chains and the
// hotkey bindings. A hotkey's action keeps its own domain JSON form ({"togglePanel": {}}), whose
// identifiers are {"uuid": ...} objects unlike the record's bare UUID texts.
#pragma once

#include "TavloDomain/AppProfile.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloSupport/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct ProfilesRecord {
    struct Profile {
        std::string bundleID;
        bool captureExcluded;
        std::optional<std::string> defaultShape; // a PasteShape case name
        std::optional<UUID> chain;
        std::optional<std::int64_t> pasteDelayMilliseconds;
        std::optional<std::int64_t> expiresAfterSeconds;
        std::optional<std::vector<std::string>> ignoredContent; // CaptureContentType case names, sorted

        // Durations are truncated toward zero: a paste delay to the millisecond, an expiry to the
        // second. An empty set of ignored content is left out.
        static Profile from(const AppProfile& profile);
        // Unknown shape and content texts are dropped rather than refused.
        AppProfile appProfile() const;

        bool operator==(const Profile&) const = default;
    };

    struct Chain {
        UUID id;
        std::string name;
        std::vector<std::string> steps; // transform identifiers, in order

        bool operator==(const Chain&) const = default;
    };

    struct Hotkey {
        HotkeyAction action;
        std::uint32_t keyCode;
        std::uint32_t modifiers; // KeyCombo::Modifiers' raw value

        bool operator==(const Hotkey&) const = default;
    };

    std::vector<Profile> profiles;
    std::vector<Chain> chains;
    std::vector<Hotkey> hotkeys;

    bool operator==(const ProfilesRecord&) const = default;
};

void to_json(nlohmann::json& json, const ProfilesRecord::Profile& profile);
ProfilesRecord::Profile from_json(const nlohmann::json& json, JSONTag<ProfilesRecord::Profile>);
void to_json(nlohmann::json& json, const ProfilesRecord::Chain& chain);
ProfilesRecord::Chain from_json(const nlohmann::json& json, JSONTag<ProfilesRecord::Chain>);
void to_json(nlohmann::json& json, const ProfilesRecord::Hotkey& hotkey);
ProfilesRecord::Hotkey from_json(const nlohmann::json& json, JSONTag<ProfilesRecord::Hotkey>);
void to_json(nlohmann::json& json, const ProfilesRecord& record);
ProfilesRecord from_json(const nlohmann::json& json, JSONTag<ProfilesRecord>);

} // namespace tavlo
