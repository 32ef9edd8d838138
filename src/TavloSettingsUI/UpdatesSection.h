// The last section of the General pane: the two automatic-update toggles, the running version
// with the state of the last check and a check button, the row that leads to a found or ready
// update. While no update driver is attached (this build: the system's package manager updates
// Tavlo) the section is hidden: it would promise checks Tavlo never makes. It only calls the update model; the model's
// state changes by the driver's events alone.
#pragma once

#include "Platform/Text/Locale.h"

#include <optional>
#include <string>

class QWidget;

namespace tavlo {
class UpdateModel;
struct Timestamp;
struct UpdateState;
} // namespace tavlo

namespace tavlo::settingsui {

// The model must outlive the section.
QWidget* makeUpdatesSection(UpdateModel& update, const Locale& locale);

// The second line of the check row: checking, failed, never checked, or the date of the last
// check written in `locale` and the local time zone.
std::string updateStatusLine(const UpdateState& state, const std::optional<Timestamp>& lastChecked, const Locale& locale);

} // namespace tavlo::settingsui
