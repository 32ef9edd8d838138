// The date pattern snippets write their date placeholders with: the system's format, one of five
// preset patterns, or a pattern of the user's own (ICU's date-format pattern letters). The system
// entry and each preset are shown as one fixed instant, 13 November 2026 00:00 UTC, written in
// that format for the view's locale in the current time zone (west of UTC it is the 12th).
//
// A stored pattern that is not exactly a preset (case counts: "YYYY-MM-DD" is no preset) shows as
// Custom, with a field holding it. Choosing Custom keeps a stored custom pattern and otherwise
// stores "d.M.yy", from System and from a preset alike, so the field always opens on a pattern
// the user can edit. Every edit of the field is stored as typed; an empty field stores nothing,
// which is the system format again.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloSettingsUI/SettingBinding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace tavlo::settingsui {

struct SnippetDateFormatPicker {
    static constexpr std::string_view customTag = "custom";
    static constexpr std::string_view customStart = "d.M.yy";
    // Milliseconds since 1970: 13 November 2026 at midnight UTC.
    static constexpr std::int64_t exampleDate = 1'794'528'000'000;

    static const std::vector<std::string>& presetFormats();
    static bool isCustom(const std::optional<std::string>& format);
    // The entry the picker shows: "custom", the stored preset, or "" for the system format.
    static std::string selection(const std::optional<std::string>& format);
    // What choosing the entry tagged `tag` stores.
    static std::optional<std::string> selectFormat(std::string_view tag, const std::optional<std::string>& stored);
    // The example instant in `pattern`, or in the locale's abbreviated date style for the empty one.
    static std::string exampleText(std::string_view pattern, const Locale& locale, std::string_view timeZone);

    // The picker row is anchored under "settings.boards.dateFormat"; the field is named
    // "settings.boards.dateFormat.customField".
    static QWidget* make(SettingBinding<std::optional<std::string>> format, const Locale& locale);
};

} // namespace tavlo::settingsui
