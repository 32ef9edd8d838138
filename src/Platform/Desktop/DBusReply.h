// The answer to one call of an exported method, sent once from any thread.
//
// Copies share the call: the first answer goes out, later ones are ignored. A call whose every
// copy is dropped unanswered is answered "Failed", so its caller never waits for its time-out. A
// reply whose values do not have the method's declared types is refused the same way, so callers
// can trust what the object declares.
#pragma once

#include "Platform/Desktop/DBusValue.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class DBusError;

class DBusReply {
public:
    struct Call;

    explicit DBusReply(std::shared_ptr<Call> call) : call_(std::move(call)) { }

    void send(const std::vector<DBusValue>& values) const;
    void fail(const DBusError& error) const;

private:
    std::shared_ptr<Call> call_;
};

} // namespace tavlo
