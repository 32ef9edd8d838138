// Whether the desktop has an application for a URI scheme ("geo", "tel", "sms", "mailto"), for the
// buttons that hand a clip to another application: each is offered only when its scheme has a
// handler. Each scheme is looked up once, on a background executor (the lookup reads desktop
// entries); the answer is kept for the process. The application's query asks the desktop; tests
// set one that answers from a table.
//
// Queries compare by identity, like the environment's other actions.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/EnvironmentKey.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tavlo {

class Executor;

class URISchemeHandlerQuery {
public:
    using Lookup = std::function<bool(const std::string& scheme)>;

    // The desktop's handlers, looked up on the shared thread pool.
    URISchemeHandlerQuery();
    URISchemeHandlerQuery(Executor& executor, Lookup lookup);
    // Knows every answer from the start: the schemes in `handled` have a handler, no other does.
    // For renderings that must not depend on the machine's applications.
    static URISchemeHandlerQuery answering(std::set<std::string> handled);

    // The answer when the scheme was looked up already.
    std::optional<bool> known(const std::string& scheme) const;
    // Looks the scheme up on the executor unless it is known; callable from the main thread.
    Task<bool> handles(std::string scheme) const;
    // How many lookups ran.
    int lookups() const;

    bool operator==(const URISchemeHandlerQuery& other) const { return shared_ == other.shared_; }

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

namespace previews::env {
inline const ui::EnvironmentKey<URISchemeHandlerQuery> uriSchemeHandlers{"uriSchemeHandlers", URISchemeHandlerQuery()};
} // namespace previews::env

} // namespace tavlo
