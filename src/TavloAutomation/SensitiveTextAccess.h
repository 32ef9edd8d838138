// Whether the program behind one request may have the text of sensitive clips: the host asks the
// user (AutomationHost::allowsSensitiveText), naming the program as the bus knows it. The caller is
// looked up, and the user asked, only when a sensitive clip is involved and at most once per
// request; a caller the bus cannot name is refused without asking. Front ends that cannot name
// their caller (no lookup) never hand out sensitive text.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationCaller.h"
#include "TavloAutomation/AutomationHost.h"
#include "TavloDomain/ClipSummary.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class SensitiveTextAccess {
public:
    // The bus's word on the request's sender; none when it gives none. May block on the bus.
    using CallerLookup = std::function<std::optional<AutomationCaller>()>;

    SensitiveTextAccess(std::shared_ptr<AutomationHost> host, CallerLookup caller) : host_(std::move(host)), caller_(std::move(caller)) { }

    // True when no clip is sensitive; else the user's answer for this request's caller.
    Task<bool> allows(std::vector<ClipSummary> clips) const;

private:
    std::shared_ptr<AutomationHost> host_;
    CallerLookup caller_;
};

} // namespace tavlo
