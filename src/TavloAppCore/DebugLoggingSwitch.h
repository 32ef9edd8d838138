// Settings' "Debug logging" switch made to do what its footnote says: while it is on, the log
// files also keep debug lines (the decisions of key grabs, posted keys, selection requests and
// queue deliveries), what a report of a fault that shows only now and then needs. While it is off
// they keep what the run asks for otherwise (TAVLO_LOG_LEVEL, else the store's default). The
// panel's open-time overlay reads the same setting itself.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Log/LogLevel.h"
#include "TavloSettings/Setting.h"

namespace tavlo {

class LogStore;

class DebugLoggingSwitch {
public:
    // Applies the switch to the store's files now and at each change, while this object lives.
    DebugLoggingSwitch(Setting<bool>& debugLogging, LogStore& store, LogLevel otherwise);

private:
    Subscription watch_;
};

} // namespace tavlo
