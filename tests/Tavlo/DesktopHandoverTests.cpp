// Handing URLs and files to the desktop: xdg-open started for the schemes the application opens
// and for nothing else, and the file manager asked over the bus to show files selected.
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DBusError.h"
#include "Platform/Text/FileURL.h"
#include "Tavlo/FileManagerReveal.h"
#include "Tavlo/XdgOpen.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace tavlo {
namespace {

URL url(const std::string& text)
{
    return *URL::parse(text);
}

TEST(XdgOpen, OpensOnlyTheSchemesTheApplicationProduces)
{
    const struct {
        const char* text;
        bool openable;
    } cases[] = {
        {"https://example.com/a?b=c", true}, {"HTTP://example.com", true}, {"file:///tmp/a%20b.txt", true},
        {"mailto:someone@example.com", true}, {"tel:+905551112233", true}, {"sms:+905551112233", true},
        {"maps://?q=Istanbul", true},          {"javascript:alert(1)", false}, {"smb://server/share", false},
        {"tavlo://open", false},               {"x-terminal-emulator:ls", false}, {"example.com/path", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(XdgOpen::isOpenable(url(each.text)), each.openable);
    }
}

// A stand-in xdg-open early in PATH writes its arguments into a FIFO the test reads.
class FakeXdgOpen {
public:
    FakeXdgOpen()
    {
        fifo_ = folder_ / "arguments";
        EXPECT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        const std::filesystem::path script = folder_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > '"
                              << fifo_.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        savedPath_ = std::getenv("PATH");
        ::setenv("PATH", (folder_.path().string() + ":" + savedPath_).c_str(), 1);
        // Opened before the child writes, so its write never blocks on a missing reader.
        reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~FakeXdgOpen()
    {
        ::setenv("PATH", savedPath_.c_str(), 1);
        ::close(reader_);
    }

    // What the child wrote, once it closed the FIFO; waits at most a minute.
    std::string arguments() const
    {
        std::string text;
        pollfd watched{reader_, POLLIN, 0};
        while (::poll(&watched, 1, 60'000) > 0) {
            char buffer[256];
            const ssize_t count = ::read(reader_, buffer, sizeof buffer);
            if (count > 0) {
                text.append(buffer, static_cast<std::size_t>(count));
                continue;
            }
            if (count == 0 && !text.empty())
                break;
            watched.revents = 0;
        }
        return text;
    }

private:
    testing::TemporaryDirectory folder_;
    std::filesystem::path fifo_;
    std::string savedPath_;
    int reader_ = -1;
};

TEST(XdgOpen, HandsTheURLOverAsOneArgumentAndRefusesOthersWithoutStartingAnything)
{
    FakeXdgOpen fake;
    EXPECT_FALSE(XdgOpen::open(url("javascript:alert(1)")));
    // Shell metacharacters stay part of the one argument.
    ASSERT_TRUE(XdgOpen::open(url("https://example.com/a%20b;x&y='z'$HOME")));
    EXPECT_EQ(fake.arguments(), "https://example.com/a%20b;x&y='z'$HOME\n");
}

TEST(FileManagerReveal, AsksTheFileManagerToShowOnlyTheFilesItWasGiven)
{
    testing::DBusSession session;
    const auto fileManager = DBusConnection::open(session.address());
    ASSERT_EQ(fileManager->requestName(FileManagerReveal::serviceName, false, Duration::seconds(60)),
              DBusNameRequest::primaryOwner);
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<std::vector<std::string>> shown;
    Subscription exported = fileManager->exportObject(
        {FileManagerReveal::objectPath, FileManagerReveal::serviceName,
         {{"ShowItems", DBusMethod::immediate({{"uris", "as"}, {"startupId", "s"}}, {}, [&](const DBusInvocation& call) {
               std::vector<std::string> uris;
               for (const DBusValue& each : call.arguments[0].items())
                   uris.push_back(*each.asString());
               std::lock_guard lock(mutex);
               shown = uris;
               arrived.notify_all();
               return std::vector<DBusValue>{};
           })}}});

    const URL file = FileURL::fromPath("/tmp/a b/report.txt", false);
    FileManagerReveal::showItemsNow(session.address(), {file, url("https://example.com/")});

    std::unique_lock lock(mutex);
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(60), [&] { return shown.has_value(); }));
    EXPECT_EQ(*shown, std::vector<std::string>{file.text()});
}

TEST(FileManagerReveal, ReportsAMissingFileManager)
{
    testing::DBusSession session;
    EXPECT_THROW(FileManagerReveal::showItemsNow(session.address(), {FileURL::fromPath("/tmp/x", false)}), DBusError);
}

} // namespace
} // namespace tavlo
