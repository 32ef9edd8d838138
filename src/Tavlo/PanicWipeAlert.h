// The one question before a panic wipe, asked through the shell's dialogs: the tray item's texts,
// the erase button first and marked critical, then cancel.
#pragma once

namespace tavlo {

class ShellDialogs;
struct MenuBarStrings;

// True only when the user chose to erase.
bool askPanicWipe(ShellDialogs& dialogs, const MenuBarStrings& strings);

} // namespace tavlo
