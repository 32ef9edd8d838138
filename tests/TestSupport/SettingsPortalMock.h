// The desktop's Settings portal played by python-dbusmock on a private session bus: a generic
// object whose Read answers from the settings the test gives, and whose SettingChanged the test
// emits (a watcher reads each key only once, at first, and then believes the signal).
#pragma once

#include "Platform/Desktop/DBusValue.h"

#include <memory>
#include <string>

namespace tavlo {
class DBusConnection;
}

namespace tavlo::testing {

class DBusSession;

class SettingsPortalMock {
public:
    static constexpr const char* busName = "org.freedesktop.portal.Desktop";
    static constexpr const char* objectPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* interface = "org.freedesktop.portal.Settings";
    static constexpr const char* appearance = "org.freedesktop.appearance";

    // Starts the portal on `session`, which must outlive the mock, and waits until it owns its name.
    explicit SettingsPortalMock(DBusSession& session);
    ~SettingsPortalMock();

    // What Read answers for `key` in `space` from now on.
    void give(const std::string& space, const std::string& key, DBusValue value);
    // Emits the portal's notice that `key` in `space` changed to `value`.
    void change(const std::string& space, const std::string& key, const DBusValue& value);

private:
    std::unique_ptr<DBusConnection> driver_;
};

} // namespace tavlo::testing
