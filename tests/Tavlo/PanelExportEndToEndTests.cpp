// Export Selected from the panel of the running application, as a user meets it: two clips copied
// with xclip; under Openbox and the accessibility bus, Ctrl+Alt+V opens the panel, the arrows
// select both clips and the Actions dialog runs "Export Selected…". In the folder chooser Escape
// writes nothing; the second time xdotool types the export folder and presses Return, the archive
// package lands there and the file manager (a stand-in on the session bus) is asked to show it.
#include "AppSession/AppSession.h"
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Text/Base64.h"
#include "Tavlo/FileManagerReveal.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <set>
#include <sstream>
#include <mutex>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using PanelExportEndToEnd = testing::AppSession;

// Every content of the package's clip lines held inline (a representation's "data", in base64),
// as text.
std::set<std::string> storedTexts(const std::string& lines)
{
    std::set<std::string> texts;
    std::istringstream stream(lines);
    for (std::string line; std::getline(stream, line);) {
        if (line.empty())
            continue;
        const nlohmann::json clip = nlohmann::json::parse(line);
        for (const nlohmann::json& item : clip.at("items"))
            for (const nlohmann::json& representation : item)
                if (const auto data = representation.find("data"); data != representation.end())
                    if (const std::optional<std::vector<std::uint8_t>> bytes = base64Decoded(data->get<std::string>()))
                        texts.emplace(bytes->begin(), bytes->end());
    }
    return texts;
}

// The folder chooser is titled by its button.
constexpr const char* chooserTitle = "Export";

TEST_F(PanelExportEndToEnd, ExportSelectedWritesThePackageIntoTheChosenFolderAndShowsIt)
{
    const fs::path exports = folder / "exports";
    fs::create_directories(exports);
    startAccessibility();

    const auto fileManager = DBusConnection::open(bus.address());
    ASSERT_EQ(fileManager->requestName(FileManagerReveal::serviceName, false, Duration::seconds(60)), DBusNameRequest::primaryOwner);
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::vector<std::string>> shown;
    Subscription exported = fileManager->exportObject(
        {FileManagerReveal::objectPath,
         FileManagerReveal::serviceName,
         {{"ShowItems", DBusMethod::immediate({{"uris", "as"}, {"startupId", "s"}}, {}, [&](const DBusInvocation& call) {
               std::vector<std::string> uris;
               for (const DBusValue& each : call.arguments[0].items())
                   uris.push_back(*each.asString());
               std::lock_guard lock(mutex);
               shown.push_back(uris);
               arrived.notify_all();
               return std::vector<DBusValue>{};
           })}}});

    testing::TitledWindowWatch windows(server.displayName());
    startWindowManager();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(usePalette()) << app->errorOutput();
    for (const std::string text : {"first exported clip", "second exported clip"})
        ASSERT_TRUE(copyText(text)) << app->errorOutput();

    const auto read = [&](const std::string& mode, const std::string& name) { return script("atspi_overlay.py", {mode, name}); };
    const auto chooseExport = [&] {
        keys({"ctrl+k"});
        ASSERT_TRUE(read("dialog", "Actions").starts_with("dialog")) << app->errorOutput();
        type("export sel");
        ASSERT_EQ(read("dialog", "Actions"), "dialog; selected: Export Selected\u2026") << app->errorOutput();
        keys({"Return"});
    };

    keys({"ctrl+alt+v"});
    ASSERT_EQ(read("focused", "Search"), "focused") << app->errorOutput();
    // The first clip focused whatever the panel focused on opening, then the second added.
    keys({"Down", "Up", "shift+Down"});

    chooseExport();
    std::optional<std::uint32_t> chooser = windows.waitForWindow(chooserTitle, std::chrono::seconds(20));
    if (!chooser)
        screenshot(fs::current_path() / "export-no-chooser.png");
    ASSERT_TRUE(chooser) << windows.viewableTitles() << app->errorOutput();
    keys({"Escape"});
    ASSERT_TRUE(windows.waitUntilGone(chooserTitle)) << windows.viewableTitles();
    EXPECT_TRUE(fs::is_empty(exports)) << "Escape writes nothing";

    // The panel takes the keyboard back, or is opened again when the window manager gave it elsewhere.
    if (read("focused", "Search") != "focused") {
        keys({"ctrl+alt+v"});
        ASSERT_EQ(read("focused", "Search"), "focused") << app->errorOutput();
        keys({"Down", "Up", "shift+Down"});
    }
    chooseExport();
    chooser = windows.waitForWindow(chooserTitle);
    ASSERT_TRUE(chooser) << windows.viewableTitles() << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(*chooser)}).exitCode, 0);
    type(exports.string());
    // The first Return may only take the path completion the field offers.
    for (int presses = 0; presses < 3 && !windows.waitUntilGone(chooserTitle, std::chrono::seconds(3)); ++presses)
        keys({"Return"});
    fs::path package;
    ASSERT_TRUE(testing::waitInFolder(exports, [&] {
        for (const auto& item : fs::directory_iterator(exports))
            if (item.path().extension() == ".tavloarchive" && fs::exists(item.path() / "manifest.json"))
                package = item.path();
        return !package.empty();
    })) << app->errorOutput();
    const std::set<std::string> texts = storedTexts(testing::contentsOf(package / "clips.jsonl"));
    EXPECT_TRUE(texts.contains("first exported clip") && texts.contains("second exported clip"))
        << testing::contentsOf(package / "clips.jsonl");
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(60), [&] { return !shown.empty(); })) << app->errorOutput();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(shown[0].size(), 1u);
        EXPECT_TRUE(shown[0][0].starts_with("file://")) << shown[0][0];
        EXPECT_NE(shown[0][0].find(".tavloarchive"), std::string::npos) << shown[0][0];
    }

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
