/*
 * Tests authentication against a polkit service on a private bus. startPolkit puts a mock there
 * and tells it which actions to allow; each call of authenticator() builds a new
 * LocalAuthenticator whose contexts are given that bus's address. Until startPolkit runs, the bus
 * has no polkit, and the second test relies on that.
 */
#include "TavloSystem/LocalAuthenticator.h"
#include "TavloSystem/PolkitAuthenticationContext.h"
#include "TavloSystem/SecurityError.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Desktop/DBusConnection.h"
#include "TestSupport/DBusSession.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Polkit as python-dbusmock plays it: it answers yes or no per action, without an agent, so the
// password dialog itself and the "challenge" answer of a real authority are not exercised here.
class PolkitAuthenticationTest : public ::testing::Test {
protected:
    LocalAuthenticator authenticator()
    {
        // The address is read once here and kept in the closure; each call of the factory makes a
        // new context with it.
        return LocalAuthenticator([address = session.address()] { return std::make_unique<PolkitAuthenticationContext>(address); });
    }

    void startPolkit(bool allowOurAction)
    {
        session.startMockTemplate("polkitd", "org.freedesktop.PolicyKit1");
        // Left empty, the list allows nothing, which makes the mock refuse our action.
        std::vector<DBusValue> allowed;
        if (allowOurAction)
            allowed.push_back(DBusValue::string(PolkitAuthenticationContext::actionID));
        DBusConnection::open(session.address())
            ->call({"org.freedesktop.PolicyKit1",
                    "/org/freedesktop/PolicyKit1/Authority",
                    "org.freedesktop.DBus.Mock",
                    "SetAllowed",
                    {DBusValue::array("s", std::move(allowed))}},
                   Duration::seconds(5));
    }

    testing::DBusSession session;
};

TEST_F(PolkitAuthenticationTest, AnAuthorisedActionAuthenticatesWithThePassword)
{
    startPolkit(true);
    EXPECT_EQ(syncWait(authenticator().availability()), AuthenticationAvailability::passwordOnly);
    EXPECT_TRUE(syncWait(authenticator().authenticate("Unlock your clipboard history")));
}

TEST_F(PolkitAuthenticationTest, WithoutPolkitOrOurActionAuthenticationIsUnavailable)
{
    // This half must come before startPolkit, as nothing here takes the mock off the bus again.
    EXPECT_EQ(syncWait(authenticator().availability()), AuthenticationAvailability::unavailable);
    EXPECT_THROW(syncWait(authenticator().authenticate("Unlock")), SecurityError);

    startPolkit(false);
    EXPECT_EQ(syncWait(authenticator().availability()), AuthenticationAvailability::unavailable);
    // Caught by hand to compare the error's value, which EXPECT_THROW, checking only the type,
    // would not do.
    try {
        syncWait(authenticator().authenticate("Unlock"));
        FAIL() << "an action polkit refuses authenticated";
    } catch (const SecurityError& error) {
        EXPECT_EQ(error, SecurityError::authenticationUnavailable());
    }
}

} // namespace
} // namespace tavlo
