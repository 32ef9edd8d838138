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
// thread pool), never on the main one; failures carry the message the user is shown.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Desktop/DBusObject.h"

#include <string_view>

namespace tavlo {

class IntentsBusObject {
public:
    static constexpr std::string_view path = "/com/pemtar/Tavlo/Intents";
    static constexpr std::string_view interface = "com.pemtar.Tavlo.Intents1";

    // `executor` must outlive the object.
    static DBusObject make(Executor& executor);
};

} // namespace tavlo
