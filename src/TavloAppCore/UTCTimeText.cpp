/*
 * Floors a millisecond timestamp to whole seconds and formats that as text.
 */
#include "TavloAppCore/UTCTimeText.h"

#include "Platform/Text/ISO8601Writer.h"

namespace tavlo {

std::int64_t wholeSecondsSince1970(Timestamp time)
{
    const std::int64_t seconds = time.milliseconds / 1000;
    // Division truncates toward zero: -1500 gives -1 with remainder -500, hence -2.
    return time.milliseconds % 1000 < 0 ? seconds - 1 : seconds;
}

std::string utcTimeText(Timestamp time)
{
    static const ISO8601Writer writer("UTC");
    const std::int64_t seconds = wholeSecondsSince1970(time);
    return writer.text(seconds).value_or(std::to_string(seconds));
}

} // namespace tavlo
