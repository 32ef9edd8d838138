// Handing URLs and files to the desktop: xdg-open started for the schemes the application opens
// and for nothing else, and the file manager asked over the bus to show files selected.
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DBusError.h"
#include "Platform/Text/FileURL.h"
#include "FakeXdgOpen.h"
#include "Tavlo/FileManagerReveal.h"
#include "Tavlo/XdgOpen.h"
#include "TestSupport/DBusSession.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace tavlo {
namespace {

// The parse result is dereferenced unchecked, so a text given here must be one URL::parse accepts,
// even where the test expects its scheme to be refused.
URL url(const std::string& text)
{
    return *URL::parse(text);
}

TEST(XdgOpen, OpensOnlyTheSchemesTheApplicationProduces)
{
    // The upper-case HTTP row holds the scheme check to ignoring case, and the last row has no
    // scheme at all.
    const struct {
        const char* text;
        bool openable;
    } cases[] = {
        {"https://example.com/a?b=c", true},  {"HTTP://example.com", true},  {"file:///tmp/a%20b.txt", true},
        {"mailto:someone@example.com", true}, {"tel:+905551112233", true},   {"sms:+905551112233", true},
        {"geo:0,0?q=Istanbul", true},         {"maps://?q=Istanbul", false}, {"javascript:alert(1)", false},
        {"smb://server/share", false},        {"tavlo://open", false},       {"x-terminal-emulator:ls", false},
        {"example.com/path", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(XdgOpen::isOpenable(url(each.text)), each.openable);
    }
}

TEST(XdgOpen, HandsTheURLOverAsOneArgumentAndRefusesOthersWithoutStartingAnything)
{
    testing::FakeXdgOpen fake;
    // Tried first, so that a child started for it would write into the same FIFO and could spoil
    // the exact comparison below.
    EXPECT_FALSE(XdgOpen::open(url("javascript:alert(1)")));
    // Shell metacharacters stay part of the one argument.
    ASSERT_TRUE(XdgOpen::open(url("https://example.com/a%20b;x&y='z'$HOME")));
    // The script prints one line per argument, so a single line with $HOME unexpanded shows that
    // no shell split or expanded the URL.
    EXPECT_EQ(fake.arguments(), "https://example.com/a%20b;x&y='z'$HOME\n");
}

TEST(FileManagerReveal, AsksTheFileManagerToShowOnlyTheFilesItWasGiven)
{
    testing::DBusSession session;
    const auto fileManager = DBusConnection::open(session.address());
    ASSERT_EQ(fileManager->requestName(FileManagerReveal::serviceName, false, Duration::seconds(60)), DBusNameRequest::primaryOwner);
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<std::vector<std::string>> shown;
    // Declared after the mutex, condition and result its handler captures by reference, so it is
    // destroyed before them.
    Subscription exported = fileManager->exportObject(
        {FileManagerReveal::objectPath,
         FileManagerReveal::serviceName,
         {{"ShowItems", DBusMethod::immediate({{"uris", "as"}, {"startupId", "s"}}, {}, [&](const DBusInvocation& call) {
               std::vector<std::string> uris;
               for (const DBusValue& each : call.arguments[0].items())
                   uris.push_back(*each.asString());
               // The test thread blocks in wait_for while the call comes in, so the handler runs
               // on another thread and the result needs the lock.
               std::lock_guard lock(mutex);
               shown = uris;
               arrived.notify_all();
               return std::vector<DBusValue>{};
           })}}});

    // Two URLs go in and one must come out: the web address is dropped, and the path with spaces
    // arrives in the same text form as file.text().
    const URL file = FileURL::fromPath("/tmp/a b/report.txt", false);
    FileManagerReveal::showItemsNow(session.address(), {file, url("https://example.com/")});

    std::unique_lock lock(mutex);
    // The predicate looks at the stored result, so a call handled before the wait began is not
    // missed.
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(60), [&] { return shown.has_value(); }));
    EXPECT_EQ(*shown, std::vector<std::string>{file.text()});
}

TEST(FileManagerReveal, ReportsAMissingFileManager)
{
    testing::DBusSession session;
    // Nothing on this bus has taken the file manager's name, so the failed call must surface as an
    // exception.
    EXPECT_THROW(FileManagerReveal::showItemsNow(session.address(), {FileURL::fromPath("/tmp/x", false)}), DBusError);
}

} // namespace
} // namespace tavlo
