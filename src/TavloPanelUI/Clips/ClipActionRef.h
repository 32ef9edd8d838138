// The actions on a clip that the panel offers without a panel command of their own, in the order
// the action lists know them.
#pragma once

namespace tavlo {

enum class ClipActionRef {
    lock,
    unlock,
    revertEdit,
    markSensitive,
    markNotSensitive,
    revealInFileManager,
    openSource,
    unpin,
    pin,
    pasteKeepOpen,
    call,
    message,
    openInMaps,
    copyLink,
    assignShortcut,
};

} // namespace tavlo
