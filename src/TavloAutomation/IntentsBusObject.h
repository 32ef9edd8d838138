// The Shortcuts-style actions on the session bus: "/com/pemtar/Tavlo/Intents", interface
// "com.pemtar.Tavlo.Intents1", one method per action. Entities travel as their identifiers, the
// paste shape as its raw value; arguments with a default sit in the "a{sv}" options.
//
//   AddToPinboard(as clips, s pinboard)               ApplyTransform(s text, s transform) -> s
//   ClearPinboard(s pinboard) -> x                    FindPinboards(a{sv}: name) -> aa{sv}
//   FindTransforms(a{sv}: name) -> aa{sv}             CopyClip(s clip)
//   CopyText(s text)                                  CreateClip(s text)
//   GetClipByIndex(a{sv}: index = 1, includeSensitive = false) -> a{sv}
//   GetRecentClips(a{sv}: count = 10, includeSensitive = false) -> aa{sv}
//   SearchClips(s query, a{sv}: count = 20, includeSensitive = false) -> aa{sv}
//   PasteClip(s clip, a{sv}: shape s, transforms as)  PasteClipboard()
//   PauseCapture(a{sv}: minutes)                      ResumeCapture()
//   StartQueue()                                      StopQueue()
//
// Every call takes the registered automation host anew and runs on the given executor (the
// thread pool), never on the main one; failures carry the message the user is shown. The text of
// sensitive clips (GetClipByIndex, GetRecentClips and SearchClips with includeSensitive, CopyClip
// and PasteClip of a sensitive clip) is handed out only when the user allows the calling program,
// which `callers` names from the call's sender as the bus knows it; without `callers`, never.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Desktop/DBusObject.h"
#include "TavloAutomation/AutomationCaller.h"

#include <functional>
#include <optional>
#include <string>

#include <string_view>

namespace tavlo {

class IntentsBusObject {
public:
    static constexpr std::string_view path = "/com/pemtar/Tavlo/Intents";
    static constexpr std::string_view interface = "com.pemtar.Tavlo.Intents1";

    // The program behind a call's sender (its unique name); none when the bus does not say.
    using Callers = std::function<std::optional<AutomationCaller>(const std::string& sender)>;

    // `executor` must outlive the object.
    static DBusObject make(Executor& executor, Callers callers = {});
};

} // namespace tavlo
