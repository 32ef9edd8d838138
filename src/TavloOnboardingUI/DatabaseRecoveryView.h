// The screen the launch shows when the library is damaged or missing: what is wrong, whether a
// backup can be restored (with its date, long date and short time in the view's locale) or not,
// and that the previous files stay on disk; a paragraph while the last choice failed; and the
// buttons Quit (Escape), Start Empty and, only with a backup, Restore Backup (Return). Tab and
// Space reach and press each of them.
//
// The screen only reads the recovery model and calls its choices; the launch waits for the model's
// outcome and closes the window.
#pragma once

#include "Platform/Text/Locale.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class DatabaseRecoveryModel;
struct OnboardingLocalizer;

struct DatabaseRecoveryView {
    std::shared_ptr<DatabaseRecoveryModel> model;

    // The heading's three paragraphs: the problem, the backup on offer or none, the kept files.
    static std::vector<std::string> paragraphs(const DatabaseRecoveryModel& model, const OnboardingLocalizer& localizer);
    // The backup's date as the screen writes it, in the local time zone.
    static std::string backupDateText(std::int64_t instant, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const DatabaseRecoveryView&) const = default;
};

} // namespace tavlo
