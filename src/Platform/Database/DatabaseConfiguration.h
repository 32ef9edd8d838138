// How a DatabasePool opens and prepares its connections.
#pragma once

#include <functional>

namespace tavlo {

class Connection;

struct DatabaseConfiguration {
    bool foreignKeysEnabled = true;
    // A read-only pool opens every connection read-only and never switches the journal mode.
    bool readOnly = false;
    // Reader connections open on demand, up to this many (at least one).
    int maximumReaderCount = 4;
    // Runs on each new connection, writer and readers, before its first use: SQL functions,
    // PRAGMAs. Connection::isReadOnly() tells the readers (and a read-only pool's writer) apart.
    std::function<void(Connection&)> prepareConnection;
};

} // namespace tavlo
