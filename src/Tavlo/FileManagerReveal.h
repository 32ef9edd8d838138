// Showing files selected in the file manager: the freedesktop FileManager1 interface on the
// session bus ("ShowItems" with the files' URIs), which Nautilus, Dolphin, Nemo, Caja and Thunar
// serve.
//
// The call blocks until the file manager answers, which can take seconds while the bus starts it,
// so `showItems` runs it on a pool thread and the caller does not wait. Only "file:" URLs are
// passed on. A bus or file manager that does not answer is reported through the failure handler,
// on that thread.
#pragma once

#include "Platform/Text/URL.h"

#include <functional>
#include <string>
#include <vector>

namespace tavlo {

class FileManagerReveal {
public:
    using Failure = std::function<void(const std::string& reason)>;

    static constexpr const char* serviceName = "org.freedesktop.FileManager1";
    static constexpr const char* objectPath = "/org/freedesktop/FileManager1";

    // Over the bus at `busAddress`.
    FileManagerReveal(std::string busAddress, Failure failure);

    // Asks the file manager to show the files selected; returns at once.
    void showItems(std::vector<URL> files) const;
    // The same, waiting for the answer; throws DBusError.
    static void showItemsNow(const std::string& busAddress, const std::vector<URL>& files);

private:
    std::string busAddress_;
    Failure failure_;
};

} // namespace tavlo
