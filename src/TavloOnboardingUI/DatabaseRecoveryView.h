// The screen shown when the library is damaged, missing or cannot be written: what is wrong, and
// the ways on.
//
// - Damaged: Repair first (the default button, Return), then Restore Backup with the backup's date
//   (long date and short time in the view's locale) when there is a sound one, then Start Empty;
//   that the previous files stay on disk. While the repair runs, a line says so and no button
//   shows; once it has run, how many clips came back (of how many, where the damaged library
//   still says) and one button, Continue (Return).
// - Missing: Restore Backup (Return) when there is a backup, and Start Empty.
// - Cannot be written: why (a read-only file system, no permission, a full disk), which folder, and
//   what to do; Try Again (Return). Nothing that would set the library aside.
// Quit (Escape) is always there but while the repair runs. A paragraph shows while the last choice
// failed. Tab and Space reach and press each button.
//
// The screen only reads the recovery model and calls its choices; whoever showed it waits for the
// model's outcome and closes the window.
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

    // The heading's paragraphs: the problem, what Repair does when it is offered, the backup on
    // offer or none, the kept files; for a library that cannot be written, why and what to do.
    static std::vector<std::string> paragraphs(const DatabaseRecoveryModel& model, const OnboardingLocalizer& localizer);
    // The backup's date as the screen writes it, in the local time zone.
    static std::string backupDateText(std::int64_t instant, const Locale& locale);
    // What a finished repair says: how many clips came back, of how many when that is known, that
    // the damaged library is kept, and, when nothing came back, what else there is to try.
    static std::string repairedText(const DatabaseRecoveryModel& model, const OnboardingLocalizer& localizer);

    ui::View body(ui::Context& context) const;
    bool operator==(const DatabaseRecoveryView&) const = default;
};

} // namespace tavlo
