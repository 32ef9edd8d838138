// Description of TavloUnimplemented.
#include "TavloSupport/TavloUnimplemented.h"

namespace tavlo {

// The description reads the members, since the parameters have been moved from by then. This
// relies on description_ being declared last, as members are initialised in declaration order.
TavloUnimplemented::TavloUnimplemented(std::string function, std::string file, int line)
    : function_(std::move(function)), file_(std::move(file)), line_(line),
      description_("Not implemented yet: " + function_ + " (" + file_ + ":" + std::to_string(line_) + ")")
{
}

TavloUnimplemented::TavloUnimplemented(std::source_location location)
    : TavloUnimplemented(location.function_name(), location.file_name(), static_cast<int>(location.line()))
{
}

} // namespace tavlo
