// The failures of the settings store that reach a caller.
#include "TavloSettings/SettingsError.h"

namespace tavlo {
namespace {

const char* describe(SettingsError::Code code)
{
    switch (code) {
    case SettingsError::Code::corruptData:
        return "The settings could not be read because they are damaged or not a settings file; no setting was "
               "changed. Export the settings again and import the new file.";
    }
    return "The settings could not be read.";
}

} // namespace

SettingsError::SettingsError(Code code) : std::runtime_error(describe(code)), code_(code)
{
}

} // namespace tavlo
