// The clip details of copied clips, end to end: a JSON object copied with xclip into an isolated
// tavlo-app, then, once it has quit, the gallery's details page showing its library in a window
// on the same display and buses. A click into the JSON outline gives it the keyboard; Right opens
// the member under the cursor and Down moves the cursor into it. A screen reader finds the detail
// by its spoken label, and the window is saved as "details-outline.png" in the working folder.
// A colour, a phone number and a date copied the same way show their own details; on a desktop
// whose only scheme handler takes tel: the phone number offers Call alone, and Call hands
// "tel:" and the dialled digits to xdg-open ("details-contact.png").
#include "CopiedClipsLibrary.h"
#include "GalleryWindow.h"

#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/WindowGrab.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::DumpedView;
using testing::viewsTagged;

// The texts drawn inside a view's frame, top to bottom.
std::vector<std::string> textsInside(const std::vector<DumpedView>& views, const DumpedView& frame)
{
    std::vector<std::string> texts;
    for (const DumpedView& view : views) {
        if (!view.text.empty() && view.x >= frame.x - 0.5 && view.y >= frame.y - 0.5 && view.x + view.width <= frame.x + frame.width + 0.5
            && view.y + view.height <= frame.y + frame.height + 0.5)
            texts.push_back(view.text);
    }
    return texts;
}

// The first view with the tag; an empty view when there is none.
DumpedView firstTagged(const std::vector<DumpedView>& views, const std::string& tag)
{
    const auto found = viewsTagged(views, tag);
    return found.empty() ? DumpedView{} : found.front();
}

void saveScreenshot(const testing::WindowGrab& grab, const fs::path& path)
{
    QImage image(grab.width, grab.height, QImage::Format_RGB32);
    for (int y = 0; y < grab.height; ++y)
        for (int x = 0; x < grab.width; ++x) {
            const auto pixel = grab.pixel(x, y);
            image.setPixel(x, y, qRgb(pixel[0], pixel[1], pixel[2]));
        }
    image.save(QString::fromStdString(path.string()));
}

TEST(DetailsEndToEndTest, TheJSONOutlineTakesTheKeyboardFromAClickAndOpensWithTheArrows)
{
    testing::CopiedClipsLibrary library;
    library.startAccessibilityBus();
    ASSERT_TRUE(library.copyAndStop(std::vector<std::string>{R"({"owner": {"name": "Ada", "age": 36}, "stable": true})"}));

    testing::GalleryWindow window(library, "details", {{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}});
    ASSERT_TRUE(window.ready());
    // The outline comes once the pool has analysed the clip; the code detail stands in until then.
    const auto outlined =
        window.waitForLayout([](const std::vector<DumpedView>& views) { return !viewsTagged(views, "JSONOutline").empty(); });
    ASSERT_TRUE(outlined) << window.latestDump();
    const DumpedView outline = firstTagged(*outlined, "JSONOutline");
    EXPECT_EQ(textsInside(*outlined, outline), (std::vector<std::string>{"owner: {2}", "stable: true"}));
    EXPECT_TRUE(viewsTagged(*outlined, "json.cursor").empty()) << "no cursor before the outline has the keyboard";

    window.click(outline.x + outline.width - 20, outline.y + outline.height - 20);
    const auto focused =
        window.waitForLayout([](const std::vector<DumpedView>& views) { return !viewsTagged(views, "json.cursor").empty(); });
    ASSERT_TRUE(focused) << window.latestDump();
    EXPECT_EQ(textsInside(*focused, firstTagged(*focused, "json.cursor")), std::vector<std::string>{"owner: {2}"}) << window.latestDump();

    window.press("Right");
    window.press("Down");
    const auto moved = window.waitForLayout([&](const std::vector<DumpedView>& views) {
        return textsInside(views, firstTagged(views, "json.cursor")) == std::vector<std::string>{"name: \"Ada\""};
    });
    ASSERT_TRUE(moved) << window.latestDump();
    EXPECT_EQ(textsInside(*moved, outline), (std::vector<std::string>{"owner: {2}", "name: \"Ada\"", "age: 36", "stable: true"}));
    saveScreenshot(window.grab(), fs::current_path() / "details-outline.png");

    // A screen reader reads the detail as one element named by the clip's spoken label.
    const fs::path names = library.logFolder() / "names.txt";
    const auto& environment = library.environment();
    const testing::ProcessResult read = testing::runProcess(
        {"/usr/bin/python3", (testing::sourceTree() / "tests/TavloPreviews/EndToEnd/atspi_names.py").string(), "tavlo-ui-gallery",
         names.string(), "1", "Object \u00b7 2 keys, JSON, "},
        {.environment = {{"DISPLAY", environment.at("DISPLAY")}, {"DBUS_SESSION_BUS_ADDRESS", environment.at("DBUS_SESSION_BUS_ADDRESS")}},
         .limit = std::chrono::seconds(90)});
    EXPECT_EQ(read.exitCode, 0) << read.errorOutput;
}

// The first view with the tag whose frame holds a text.
std::optional<DumpedView> taggedHolding(const std::vector<DumpedView>& views, const std::string& tag, const std::string& text)
{
    for (const DumpedView& view : viewsTagged(views, tag)) {
        const auto texts = textsInside(views, view);
        if (std::find(texts.begin(), texts.end(), text) != texts.end())
            return view;
    }
    return std::nullopt;
}

bool holds(const std::vector<DumpedView>& views, const std::string& text)
{
    return std::any_of(views.begin(), views.end(), [&](const DumpedView& view) { return view.text == text; });
}

// A desktop whose only scheme handler is a phone application, and an xdg-open that records what
// it is asked to open in the gallery's folder, where the window's waits notice it.
struct PhoneOnlyDesktop {
    fs::path folder;
    fs::path opened;
    testing::AppProcess::Environment environment;

    explicit PhoneOnlyDesktop(const fs::path& root) : folder(root / "desktop"), opened(root / "gallery" / "opened.txt")
    {
        fs::create_directories(opened.parent_path());
        fs::create_directories(folder / "share/applications");
        fs::create_directories(folder / "bin");
        writeFile(folder / "share/applications/test-dialer.desktop",
                  "[Desktop Entry]\nType=Application\nName=Test dialer\nExec=true %u\nMimeType=x-scheme-handler/tel;\n");
        // What update-desktop-database writes when a package installs the entry; GIO reads its
        // associations from here.
        writeFile(folder / "share/applications/mimeinfo.cache", "[MIME Cache]\nx-scheme-handler/tel=test-dialer.desktop;\n");
        const fs::path stub = folder / "bin/xdg-open";
        writeFile(stub, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened.string() + "'\n");
        fs::permissions(stub, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        environment = {{"XDG_DATA_DIRS", (folder / "share").string()},
                       {"PATH", (folder / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")}};
    }

    static void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    std::string openedText() const
    {
        return fs::exists(opened) ? (std::stringstream() << std::ifstream(opened).rdbuf()).str() : std::string();
    }
};

TEST(DetailsEndToEndTest, CallOpensTheDialledNumberAndMessageIsOfferedOnlyWithAHandler)
{
    testing::CopiedClipsLibrary library;
    library.startAccessibilityBus();
    ASSERT_TRUE(library.copyAndStop(std::vector<std::string>{"#FF8000", "+49 30 123", "2026-12-15"}));
    const PhoneOnlyDesktop desktop(library.logFolder());

    testing::AppProcess::Environment environment = desktop.environment;
    environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
    testing::GalleryWindow window(library, "details", environment);
    ASSERT_TRUE(window.ready());
    const auto shown = window.waitForLayout([](const std::vector<DumpedView>& views) {
        return !viewsTagged(views, "ContactDetail").empty() && taggedHolding(views, "detail.linkButton", "Call").has_value()
            && !viewsTagged(views, "ColorDetail").empty() && !viewsTagged(views, "DateDetail").empty();
    });
    ASSERT_TRUE(shown) << window.latestDump();
    EXPECT_FALSE(holds(*shown, "Message")) << "no application handles sms: here";
    for (const char* label : {"HEX", "RGB", "HSL", "OKLCH", "Display P3", "Source"})
        EXPECT_TRUE(holds(*shown, label)) << label;
    EXPECT_TRUE(holds(*shown, "#FF8000"));
    EXPECT_TRUE(holds(*shown, "ISO 8601"));

    const DumpedView call = *taggedHolding(*shown, "detail.linkButton", "Call");
    window.click(call.x + call.width / 2, call.y + call.height / 2);
    window.waitForLayout([&](const std::vector<DumpedView>&) { return !desktop.openedText().empty(); });
    EXPECT_EQ(desktop.openedText(), "tel:+4930123\n");
    saveScreenshot(window.grab(), fs::current_path() / "details-contact.png");

    // A screen reader reads the colour's six notations.
    const std::vector<std::string> labels{"HEX", "RGB", "HSL", "OKLCH", "Display P3", "Source"};
    const fs::path names = library.logFolder() / "notations.txt";
    std::vector<std::string> arguments{"/usr/bin/python3", (testing::sourceTree() / "tests/TavloPreviews/EndToEnd/atspi_names.py").string(),
                                       "tavlo-ui-gallery", names.string(), "1"};
    arguments.insert(arguments.end(), labels.begin(), labels.end());
    const auto& buses = library.environment();
    const testing::ProcessResult read = testing::runProcess(
        arguments,
        {.environment = {{"DISPLAY", buses.at("DISPLAY")}, {"DBUS_SESSION_BUS_ADDRESS", buses.at("DBUS_SESSION_BUS_ADDRESS")}},
         .limit = std::chrono::seconds(90)});
    ASSERT_EQ(read.exitCode, 0) << read.errorOutput;
    const std::string heard = (std::stringstream() << std::ifstream(names).rdbuf()).str();
    for (const std::string& label : labels)
        EXPECT_NE(heard.find("last\t" + label + "\n"), std::string::npos) << label << " in\n" << heard;
}

} // namespace
} // namespace tavlo
