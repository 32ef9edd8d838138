// What choosing an item of the tray menu does: one value per kind of effect, with its payload.
// Equal when case and payload are.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/QueueOrder.h"
#include "TavloDomain/SnippetID.h"

#include <optional>
#include <variant>

namespace tavlo {

// MenuBarCommandPerformer::perform has one branch for each payload struct and passes what is left
// to performPlain. A new struct needs its own branch there; without one it would reach a call that
// takes only Plain and would not compile.
struct MenuBarCommand {
    struct Paste {
        ClipID clip;
        bool plainText = false;
        bool operator==(const Paste&) const = default;
    };
    struct OpenPinboard {
        PinboardID pinboard;
        bool operator==(const OpenPinboard&) const = default;
    };
    struct InsertSnippet {
        SnippetID snippet;
        bool operator==(const InsertSnippet&) const = default;
    };
    struct QueueSetOrder {
        QueueOrder order;
        bool operator==(const QueueSetOrder&) const = default;
    };
    // No duration pauses until resumed.
    struct Pause {
        std::optional<Duration> duration;
        bool operator==(const Pause&) const = default;
    };
    struct PauseUntilQuit {
        AppIdentity app;
        bool operator==(const PauseUntilQuit&) const = default;
    };
    struct ExcludeApp {
        AppIdentity app;
        bool operator==(const ExcludeApp&) const = default;
    };
    // The commands without a payload.
    enum class Plain {
        // A new value here needs a case in performPlain: that switch has no default, so a value
        // without a case does nothing.
        pasteOneTimeCode,
        openPinned,
        openSnippets,
        queuePasteNext,
        queueStartCollecting,
        queueDoneCollecting,
        queueClear,
        // Carries no duration because the time left until tomorrow is worked out when the command
        // is performed, not when it is created.
        pauseUntilTomorrow,
        resume,
        toggleIgnoreNextCopy,
        saveCurrentClipboard,
        openPanel,
        repairPermissions,
        finishSetup,
        openLedger,
        openSettings,
        unlock,
        lock,
        checkForUpdates,
        installUpdate,
        restart,
        quit,
    };

    // The alternative itself is part of the command: PauseUntilQuit and ExcludeApp for the same
    // app hold equal payloads and are still different commands.
    std::variant<Paste, OpenPinboard, InsertSnippet, QueueSetOrder, Pause, PauseUntilQuit, ExcludeApp, Plain> value;

    // None of these constructors is explicit, so a payload or a Plain value can be given directly
    // where a MenuBarCommand is expected.
    MenuBarCommand(Paste command) : value(command) { }
    MenuBarCommand(OpenPinboard command) : value(command) { }
    MenuBarCommand(InsertSnippet command) : value(command) { }
    MenuBarCommand(QueueSetOrder command) : value(command) { }
    MenuBarCommand(Pause command) : value(command) { }
    MenuBarCommand(PauseUntilQuit command) : value(std::move(command)) { }
    MenuBarCommand(ExcludeApp command) : value(std::move(command)) { }
    MenuBarCommand(Plain command) : value(command) { }

    bool operator==(const MenuBarCommand&) const = default;
};

} // namespace tavlo
