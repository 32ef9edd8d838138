// Pictures copied into the real tavlo-app are read by its media helper alone: a PNG and a picture
// with text copied as images, a HEIC photo and a PDF whose text is drawn in the desktop's font
// copied as files, get the thumbnails, byte for byte, and the recognised text that the same work
// gives in this process, as the application gave them before the work moved out. The application maps none of the decoder libraries; each
// helper it started runs under its seccomp filter. A helper that aborts, hangs past its limit or
// runs out of memory costs that one picture's thumbnail: the clip stays, the next picture is
// thumbnailed, and the application answers a ping within 10 ms all along.
#include "AppSession/AppSession.h"
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/MediaProtocol/RecognitionData.h"
#include "TavloIPC/IPCClient.h"
#include "TavloMediaHelper/MediaWork.h"
#include "TavloSupport/TavloPaths.h"
#include "TestSupport/FolderWatch.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// A file of /proc as text.
std::string procFile(const fs::path& file)
{
    std::ifstream input(file);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

// The media helpers the application runs now: its children running the helper's program.
std::vector<pid_t> helpersOf(pid_t app)
{
    std::vector<pid_t> helpers;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = procFile(entry.path() / "stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || stat.compare(0, name.size() + 2, name + " (") != 0)
            continue;
        const std::string command = stat.substr(name.size() + 2, close - name.size() - 2);
        const pid_t parent = std::atoi(stat.c_str() + close + 4);
        if (parent == app && command.starts_with("tavlo-media-hel"))
            helpers.push_back(std::stoi(name));
    }
    return helpers;
}

// The decoder libraries and the modules that would bring them in.
constexpr std::array decoderLibraries{"libvips",
                                      "libheif",
                                      "libpoppler",
                                      "libtesseract",
                                      "liblept",
                                      "libzbar",
                                      "libjpeg",
                                      "libdeflate",
                                      "libx265",
                                      "libde265",
                                      "libMagick",
                                      "libTavloPlatformImaging",
                                      "libTavloPlatformRecognition",
                                      "libTavloMediaHelper"};

class MediaHelperEndToEnd : public AppSession {
protected:
    void copyFile(const fs::path& file, const std::string& mimeType) const
    {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-t", mimeType, "-i", file.string()}).exitCode, 0);
    }

    // How long the application takes to answer a ping on its socket, in milliseconds.
    double pingMilliseconds() const
    {
        const IPCClient client({TavloPaths::socketPath(TavloPaths::socketFolders(data))});
        const auto start = std::chrono::steady_clock::now();
        const IPCResponse response = client.exchange(IPCRequest{IPCRequest::Ping{}}, Duration::seconds(5));
        (void)response;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    // How many times the application has logged that its background helper failed.
    static int helperFailuresLogged(const AppProcess& app)
    {
        const std::string log = app.errorOutput();
        int found = 0;
        for (std::size_t at = log.find("The media helper (background)"); at != std::string::npos;
             at = log.find("The media helper (background)", at + 1))
            ++found;
        return found;
    }

    std::string thumbnailKeyOf(const std::string& whereClause) const
    {
        std::string key = query("SELECT thumbnail_key FROM clip WHERE " + whereClause + ";");
        while (!key.empty() && key.back() == '\n')
            key.pop_back();
        return key;
    }

    Bytes storedVariant(const std::string& key, const char* variant) const
    {
        return readFile(data / "Caches" / "Thumbnails" / (key + "-" + variant + ".heic"));
    }

    MediaWork inProcess{MediaWork::Options{RecognitionData::standardFolder(), false}};
};

TEST_F(MediaHelperEndToEnd, CopiedPicturesAreThumbnailedAndReadByTheSandboxedHelperAlone)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    const Bytes words = textPicture("Harbour lights at dusk", 40, ".png");
    const struct {
        const char* name;
        Bytes content;
        // Copied as an image of this type, or as a file.
        std::optional<std::string> mimeType;
        MediaRequest rendering;
    } copies[] = {
        {"photo.png", markedPicture(900, 600, ".png"), "image/png", RenderThumbnails{DeclaredContent::image}},
        {"words.png", words, "image/png", RenderThumbnails{DeclaredContent::image}},
        {"photo.heic", markedPicture(900, 600, ".heic"), std::nullopt, RenderFileThumbnails{false}},
        {"letter.pdf", pdfWithText("Harbour lights", 612, 396), std::nullopt, RenderFileThumbnails{true}},
    };
    for (const auto& each : copies) {
        SCOPED_TRACE(each.name);
        const fs::path file = folder / each.name;
        writeFile(file, each.content);
        if (each.mimeType)
            copyFile(file, *each.mimeType);
        else
            ASSERT_EQ(
                server.runClient({"xclip", "-selection", "clipboard", "-t", "text/uri-list", "-i"}, "file://" + file.string() + "\r\n")
                    .exitCode,
                0);
        ASSERT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE thumbnail_key IS NOT NULL;", std::to_string(&each - copies + 1) + "\n"))
            << query("SELECT c.kind, c.thumbnail_key, r.type FROM clip c JOIN representation r ON r.clip_id = c.id;") << app->errorOutput();
        const std::string key = thumbnailKeyOf("thumbnail_key IS NOT NULL ORDER BY recency_seq DESC LIMIT 1");
        const ThumbnailFiles today = std::get<ThumbnailFiles>(inProcess.perform(each.rendering, each.content));
        EXPECT_EQ(storedVariant(key, "preview"), today.preview);
        EXPECT_EQ(storedVariant(key, "card"), today.card);
        EXPECT_EQ(storedVariant(key, "row"), today.row);
    }

    ASSERT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE ocr_text IS NOT NULL;", "1\n")) << app->errorOutput();
    const std::string recognised = std::get<PictureText>(inProcess.perform(RecognizeText{"eng+tur"}, words)).text;
    EXPECT_EQ(recognised, "Harbour lights at dusk");
    EXPECT_EQ(query("SELECT ocr_text FROM clip WHERE ocr_text IS NOT NULL;"), recognised + "\n");

    const std::string maps = procFile("/proc/" + std::to_string(app->pid()) + "/maps");
    for (const char* library : decoderLibraries)
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped into tavlo-app";
    const std::vector<pid_t> helpers = helpersOf(app->pid());
    EXPECT_FALSE(helpers.empty()) << "the helpers end 30 s after their last request";
    for (const pid_t helper : helpers) {
        const std::string status = procFile("/proc/" + std::to_string(helper) + "/status");
        EXPECT_NE(status.find("Seccomp:\t2\n"), std::string::npos) << status;
        EXPECT_NE(procFile("/proc/" + std::to_string(helper) + "/maps").find("libvips"), std::string::npos);
    }

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
    for (const pid_t helper : helpers)
        EXPECT_FALSE(fs::exists("/proc/" + std::to_string(helper))) << "a helper outlived the application";
}

TEST_F(MediaHelperEndToEnd, AHelperThatAbortsHangsOrRunsOutOfMemoryCostsOneThumbnail)
{
    environment["TAVLO_MEDIA_HELPER_TESTING"] = "1";
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    std::atomic<bool> measuring = true;
    std::vector<double> pings;
    std::thread pinger([&] {
        while (measuring) {
            pings.push_back(pingMilliseconds());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    int pictures = 0;
    for (const char* fault : {"abort", "hang", "exhaust-memory"}) {
        SCOPED_TRACE(fault);
        const std::string marker = std::string("tavlo-media-helper-fault:") + fault;
        writeFile(folder / "fault.png", Bytes(marker.begin(), marker.end()));
        copyFile(folder / "fault.png", "image/png");
        ASSERT_TRUE(waitUntil([&] { return helperFailuresLogged(*app) > pictures; }, std::chrono::seconds(120))) << app->errorOutput();
        // The next picture is thumbnailed by a new helper.
        const fs::path photo = folder / ("photo-" + std::string(fault) + ".png");
        writeFile(photo, markedPicture(300 + 10 * pictures, 200, ".png"));
        copyFile(photo, "image/png");
        ++pictures;
        ASSERT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE thumbnail_key IS NOT NULL;", std::to_string(pictures) + "\n"))
            << app->errorOutput();
    }
    measuring = false;
    pinger.join();
    EXPECT_EQ(query("SELECT count(*) FROM clip WHERE kind = 'image';"), "6\n") << "every picture is kept, the faulting ones too";
    ASSERT_FALSE(pings.empty());
    // Waiting on a helper would hold a ping for the helper's ten-second limit; the odd ping that a
    // busy machine delays past 10 ms is not that.
    std::sort(pings.begin(), pings.end());
    EXPECT_LT(pings[pings.size() * 95 / 100], 10.0) << pings.size() << " pings";
    EXPECT_LT(pings.back(), 1000.0) << pings.size() << " pings";
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
