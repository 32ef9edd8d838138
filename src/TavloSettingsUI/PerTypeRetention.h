// The per-kind age limits of the History pane: one row per kind that has an age of its own (its
// name, an age picker, a remove button), then a menu that adds a kind at one week. It never stores
// anything: every change goes to the retention proposal, so one that could delete clips waits for
// the user's confirmation. It shows the stored policy and rebuilds when it changes.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloSettingsUI/SettingBinding.h"

#include <array>
#include <memory>

class QWidget;

namespace tavlo::settingsui {

class RetentionProposal;

// The order the list shows the kinds in.
inline constexpr std::array<ContentKind, 16> perTypeRetentionKinds{
    ContentKind::text, ContentKind::richText, ContentKind::link,  ContentKind::image, ContentKind::file,  ContentKind::pdf,
    ContentKind::code, ContentKind::json,     ContentKind::color, ContentKind::email, ContentKind::phone, ContentKind::address,
    ContentKind::date, ContentKind::filePath, ContentKind::emoji, ContentKind::other};

// Anchored "settings.history.perType".
QWidget* makePerTypeRetention(SettingBinding<RetentionPolicy> stored, std::shared_ptr<RetentionProposal> proposal, const Locale& locale);

} // namespace tavlo::settingsui
