/*
 * Reduces the list to its file URLs and sends them in a single bus call, either on the caller's
 * thread or on a pool thread where a DBusError becomes a failure report.
 */
#include "Tavlo/FileManagerReveal.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DBusError.h"
#include "Platform/Text/FileURL.h"

namespace tavlo {

namespace {

// A file manager started by the bus for this call needs a moment to come up.
constexpr Duration revealTimeout = Duration::seconds(25);

} // namespace

FileManagerReveal::FileManagerReveal(std::string busAddress, Failure failure)
    : busAddress_(std::move(busAddress)), failure_(std::move(failure))
{
}

void FileManagerReveal::showItems(std::vector<URL> files) const
{
    // The task captures copies and not `this`, so it may run after the object is gone.
    ThreadPool::shared().execute([busAddress = busAddress_, failure = failure_, files = std::move(files)] {
        try {
            showItemsNow(busAddress, files);
        } catch (const DBusError& error) {
            if (failure)
                failure(error.what());
        }
    });
}

void FileManagerReveal::showItemsNow(const std::string& busAddress, const std::vector<URL>& files)
{
    std::vector<DBusValue> uris;
    for (const URL& file : files) {
        if (FileURL::isFileURL(file))
            uris.push_back(DBusValue::string(file.text()));
    }
    // With no file URL left, the bus is not contacted and no failure is reported.
    if (uris.empty())
        return;
    const auto connection = DBusConnection::open(busAddress);
    // The name is passed twice because the service and its interface are called the same.
    connection->call({serviceName, objectPath, serviceName, "ShowItems", {DBusValue::array("s", std::move(uris)), DBusValue::string("")}},
                     revealTimeout);
}

} // namespace tavlo
