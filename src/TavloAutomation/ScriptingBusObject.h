// The script commands and element reads on the session bus: "/com/pemtar/Tavlo/Scripting",
// interface "com.pemtar.Tavlo.Scripting1".
//
//   Search(a{sv} options: text s)                     PasteClipboard()
//   Pause(a{sv} options: minutes i|x)                 Resume()
//   RecentClips(a{sv} options: count) -> aa{sv}       FindClips(s query, a{sv} options: count) -> aa{sv}
//   ListBoards() -> aa{sv}                            CreateClip(s text)
//   CopyClip(s id)                                    PasteClip(s id)
//   Clips() -> aa{sv}                                 Clip(s uniqueID) -> a{sv} (empty when none)
//   Boards() -> aa{sv}                                Board(s uniqueID) -> a{sv} (empty when none)
//   GetContent(as uniqueIDs) -> a{ss}: the text of each clip that has one, by its identifier
//
// Everything runs on the main executor, as the shell and the application model require; failures
// carry the automation code string as their message, for scripts to compare.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Desktop/DBusObject.h"
#include "TavloAutomation/ScriptingShell.h"

#include <memory>
#include <string_view>

namespace tavlo {

class ScriptingBusObject {
public:
    static constexpr std::string_view path = "/com/pemtar/Tavlo/Scripting";
    static constexpr std::string_view interface = "com.pemtar.Tavlo.Scripting1";

    // `clock` (for the ledger's once-a-minute records of reads) and `main` must outlive the object.
    static DBusObject make(std::shared_ptr<ScriptingShell> shell, const ContinuousClock& clock, Executor& main);
};

} // namespace tavlo
