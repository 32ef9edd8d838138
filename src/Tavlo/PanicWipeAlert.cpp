/*
 * Puts a yes-or-no question to the user as a two-button alert and reduces the button index that
 * comes back to a bool.
 */
#include "Tavlo/PanicWipeAlert.h"

#include "Tavlo/ShellDialogs.h"
#include "TavloMenuBarUI/MenuBarStrings.h"

namespace tavlo {

bool askPanicWipe(ShellDialogs& dialogs, const MenuBarStrings& strings)
{
    const std::optional<std::size_t> answer = dialogs.runAlert({ShellDialogs::Alert::Style::critical,
                                                                strings.panicTitle(),
                                                                strings.panicMessage(),
                                                                {strings.panicErase(), strings.panicCancel()}});
    // Cancel (index 1) and an alert that ends without a listed button (nullopt) both compare
    // unequal to 0, so neither erases.
    return answer == std::size_t{0};
}

} // namespace tavlo
