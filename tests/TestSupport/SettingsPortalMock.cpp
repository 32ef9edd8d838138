/*
 * Drives a python-dbusmock process over its own connection to the session bus. The constructor
 * starts the process, waits for its name and only then teaches it a Read method. After that, give
 * fills the store that Read looks in, while change emits a signal and leaves that store as it is.
 */
#include "TestSupport/SettingsPortalMock.h"

#include "Platform/Desktop/DBusConnection.h"
#include "TestSupport/DBusSession.h"

namespace tavlo::testing {
namespace {

const Duration portalCallTimeout = Duration::seconds(5);
constexpr const char* mockInterface = "org.freedesktop.DBus.Mock";
// Where the mock keeps the settings it answers with, one property per "namespace key".
constexpr const char* settingsStore = "com.pemtar.TavloTest.PortalSettings";

} // namespace

SettingsPortalMock::SettingsPortalMock(DBusSession& session)
{
    session.startService({"/usr/bin/python3", "-m", "dbusmock", busName, objectPath, interface});
    session.waitForName(busName);
    driver_ = DBusConnection::open(session.address());
    // For the arguments "a" and "b", the installed Python line looks up the property "a b", the
    // same form of name that give builds.
    driver_->call({busName,
                   objectPath,
                   mockInterface,
                   "AddMethod",
                   {DBusValue::string(interface), DBusValue::string("Read"), DBusValue::string("ss"), DBusValue::string("v"),
                    DBusValue::string(std::string("ret = self.Get('") + settingsStore + "', args[0] + ' ' + args[1])")}},
                  portalCallTimeout);
}

// Defined here, where DBusConnection is a complete type, as the deleter of unique_ptr requires.
SettingsPortalMock::~SettingsPortalMock() = default;

void SettingsPortalMock::give(const std::string& space, const std::string& key, DBusValue value)
{
    driver_->call({busName,
                   objectPath,
                   mockInterface,
                   "AddProperty",
                   {DBusValue::string(settingsStore), DBusValue::string(space + " " + key), DBusValue::variant(std::move(value))}},
                  portalCallTimeout);
}

void SettingsPortalMock::change(const std::string& space, const std::string& key, const DBusValue& value)
{
    // EmitSignal takes the signal's arguments as an array of variants. The value is wrapped twice:
    // the outer variant is that packing, the inner one is the "v" in the signature "ssv".
    driver_->call({busName,
                   objectPath,
                   mockInterface,
                   "EmitSignal",
                   {DBusValue::string(interface), DBusValue::string("SettingChanged"), DBusValue::string("ssv"),
                    DBusValue::array("v",
                                     {DBusValue::variant(DBusValue::string(space)), DBusValue::variant(DBusValue::string(key)),
                                      DBusValue::variant(DBusValue::variant(value))})}},
                  portalCallTimeout);
}

} // namespace tavlo::testing
