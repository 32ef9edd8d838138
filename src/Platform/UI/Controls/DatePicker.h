// A date and time picker: a QDateTimeEdit hosted in the tree (Hosted.h) with a calendar pop-up,
// showing the date and the hours and minutes in the local time zone, in the locale's short form.
// Its label is hidden: `accessibilityLabel` names it.
//
// - Value: milliseconds since 1970 (UTC). The picker shows the bound moment and writes each
//   change the user makes, to the minute (seconds and milliseconds dropped), once per change;
//   setting the bound value writes nothing back.
// - Size: the width of the locale's short date and time plus the frame and the pop-up arrow.
// - Look, keyboard: the layer's font and colour (HostedLook.h); focusable; the arrows step the
//   section under the caret, Alt+Down and F4 open the calendar.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <string>

namespace tavlo::ui {

struct DatePickerConfiguration {
    Binding<std::int64_t> millisecondsSince1970;
    std::string accessibilityLabel;
};

View DatePicker(DatePickerConfiguration configuration);

} // namespace tavlo::ui
