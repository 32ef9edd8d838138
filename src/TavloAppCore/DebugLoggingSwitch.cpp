#include "TavloAppCore/DebugLoggingSwitch.h"

#include "Platform/Log/LogStore.h"

namespace tavlo {

namespace {

LogLevel fileThreshold(bool debugLogging, LogLevel otherwise)
{
    return debugLogging ? LogLevel::debug : otherwise;
}

} // namespace

DebugLoggingSwitch::DebugLoggingSwitch(Setting<bool>& debugLogging, LogStore& store, LogLevel otherwise)
{
    store.setFileThreshold(fileThreshold(debugLogging.get(), otherwise));
    // The store is the process's and outlives the setting's observers.
    watch_ = debugLogging.observe([&store, otherwise](bool on) { store.setFileThreshold(fileThreshold(on, otherwise)); });
}

} // namespace tavlo
