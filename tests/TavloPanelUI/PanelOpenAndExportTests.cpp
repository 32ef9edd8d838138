// Handing the focused clip to other applications: the applications offered for its file (asked of
// the desktop once per file, the default first and once, at most eight), opening it with one of
// them, and Export Selected's folder chooser. A sensitive clip and a relative typed path offer
// nothing.
#include "PanelCommandTesting.h"

#include "Platform/Desktop/ApplicationWorkspace.h"
#include "Platform/Text/FileURL.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloPanelUI/Organization/FolderChooser.h"
#include "TavloPanelUI/OpenWithApp.h"
#include "TestSupport/TemporaryDirectory.h"

#include <fstream>

namespace tavlo::testing {
namespace {

// Answers with fixed lists whatever the file, and records what it is asked. A test can thus tell a
// cached or refused offer from one that reached the desktop.
class ListedWorkspace final : public ApplicationWorkspace {
public:
    std::vector<DesktopApplication> applications(const std::filesystem::path&) override
    {
        ++lookups;
        return listed;
    }
    std::optional<DesktopApplication> defaultApplication(const std::filesystem::path&) override { return fallback; }
    // Keeps the files and the desktop file of each call together, so a test can check which
    // application was given which file.
    void open(const std::vector<std::filesystem::path>& files, const std::filesystem::path& desktopFile) override
    {
        opened.emplace_back(files, desktopFile);
    }

    std::vector<DesktopApplication> listed;
    std::optional<DesktopApplication> fallback;
    int lookups = 0;
    std::vector<std::pair<std::vector<std::filesystem::path>, std::filesystem::path>> opened;
};

// Holds the completion instead of answering at once, as a real chooser waits for the user. The
// test then answers with a folder, or with nullopt for a cancel. A second begin replaces the
// pending completion.
class AnsweringChooser final : public FolderChooser {
public:
    void begin(std::string prompt, Completion completion) override
    {
        prompts.push_back(std::move(prompt));
        pending = std::move(completion);
    }
    std::vector<std::string> prompts;
    Completion pending;
};

// The name goes into the desktop file's path unchanged, so "Editor.app" gives
// "Editor.app.desktop".
DesktopApplication application(const std::string& name)
{
    return {name, "/usr/share/applications/" + name + ".desktop"};
}

class PanelOpenAndExportTest : public PanelCommandTest {
protected:
    PanelOpenAndExportTest()
    {
        {
            // The stream is a temporary and closes at the end of the statement, so the file exists
            // with its text before any clip refers to it.
            std::ofstream(file) << "notes";
        }
        PanelPlatform withDesktop = platform();
        withDesktop.workspace = workspace;
        withDesktop.folderChooser = chooser;
        controller = PanelController::make(app, PanelTiming::standard(clock), withDesktop);
        // Clips 1 and 2 name the same file, the second with white space around it. Clip 3 is
        // sensitive, clip 4 has only the file's name, and clip 5 names a file that was never made.
        // Clip 6 holds the right path as its text but is not given the file path kind.
        openOver({pathClip(1, file.string()), pathClip(2, " " + file.string() + "\n"), pathClip(3, file.string(), Sensitivity::sensitive),
                  pathClip(4, file.filename().string()), pathClip(5, (folder / "gone.txt").string()), summary(6, file.string())});
    }

    static ClipSummary pathClip(std::uint32_t number, std::string text, Sensitivity sensitivity = Sensitivity::none)
    {
        ClipSummary clip = summary(number, std::move(text));
        clip.kind = ContentKind::filePath;
        clip.sensitivity = sensitivity;
        return clip;
    }

    // Returns the clip as the panel now lists it and throws if it is not there, so a wrong number
    // fails the test instead of passing as an empty offer.
    ClipSummary shown(std::uint32_t number)
    {
        for (const ClipSummary& result : panel().results.get())
            if (result.id == clip(number))
                return result;
        throw std::out_of_range("clip not shown");
    }

    // Declared before file, whose initializer uses it: members are initialized in the order of
    // declaration.
    TemporaryDirectory folder;
    std::filesystem::path file = folder / "notes.txt";
    std::shared_ptr<ListedWorkspace> workspace = std::make_shared<ListedWorkspace>();
    std::shared_ptr<AnsweringChooser> chooser = std::make_shared<AnsweringChooser>();
};

TEST_F(PanelOpenAndExportTest, TheDefaultApplicationComesFirstAndOnceAndAtMostEightAreOfferedFromOneSharedLookup)
{
    for (const char* name : {"Editor.app", "Viewer", "Mapper.appliance", "A", "B", "C", "D", "E", "F", "G"})
        workspace->listed.push_back(application(name));
    // The default is also in the list, so it must move to the front without appearing twice.
    workspace->fallback = application("Viewer");

    const std::vector<OpenWithApp> offered = controller->openWithApps(shown(1));
    std::vector<std::string> names;
    for (const OpenWithApp& each : offered)
        names.push_back(each.name);
    // Ten applications are listed. With Viewer moved to the front, the eighth is E, and F and G
    // are cut. The text ".app" is taken out of the shown name inside it as well, so
    // "Mapper.appliance" reads "Mapperliance".
    EXPECT_EQ(names, (std::vector<std::string>{"Viewer", "Editor", "Mapperliance", "A", "B", "C", "D", "E"}));
    EXPECT_EQ(offered.front().url, FileURL::fromPath("/usr/share/applications/Viewer.desktop", false));

    // With the list emptied, a new lookup would offer no more than the default. The full list can
    // come only from the cache.
    workspace->listed.clear();
    EXPECT_EQ(controller->openWithApps(shown(2)), offered) << "the same file, padded: the cached list";
    EXPECT_EQ(workspace->lookups, 1);
}

TEST_F(PanelOpenAndExportTest, SensitiveClipsRelativePathsAndMissingFilesOfferNothing)
{
    // The desktop has an application to offer, so an empty answer below comes from the clip being
    // refused.
    workspace->listed = {application("Editor")};
    for (std::uint32_t refused : {3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(refused);
        EXPECT_TRUE(controller->openWithApps(shown(refused)).empty());
    }
    // The clips are refused before the desktop is asked, not filtered out of its answer.
    EXPECT_EQ(workspace->lookups, 0);
}

TEST_F(PanelOpenAndExportTest, OpenWithHandsTheFocusedClipsFileToTheChosenApplication)
{
    const URL editor = FileURL::fromPath("/usr/share/applications/Editor.desktop", false);
    panel().focusClip(clip(1));
    controller->openWith(editor);
    main.runUntilIdle();
    ASSERT_EQ(workspace->opened.size(), 1u);
    EXPECT_EQ(workspace->opened[0].first, std::vector{file});
    EXPECT_EQ(workspace->opened[0].second, "/usr/share/applications/Editor.desktop");

    panel().focusClip(clip(4));
    controller->openWith(editor);
    // The executor runs before this check too. Otherwise the count could stay at one only because
    // the work had not been done yet.
    main.runUntilIdle();
    EXPECT_EQ(workspace->opened.size(), 1u) << "a relative path names no file";
}

TEST_F(PanelOpenAndExportTest, ExportAsksForAFolderOnlyWithClipsAndACancelWritesNothing)
{
    // Both the selection and the focus are cleared, because either could supply clips to export.
    panel().clearSelection();
    panel().focused.set(std::nullopt);
    controller->exportSelected();
    EXPECT_TRUE(chooser->prompts.empty()) << "no selection, no focus: no chooser";

    app->dataTransfer = DataTransferModel::make(main, main);
    panel().focusClip(clip(2));
    controller->exportSelected();
    // An assertion that stops the test, since the completion called next is set only once the
    // chooser has begun.
    ASSERT_EQ(chooser->prompts, std::vector<std::string>{"Export"});
    chooser->pending(std::nullopt);
    main.runUntilIdle();
    EXPECT_EQ(panel().status.get(), std::nullopt) << "cancelled: no export, no status";

    // The cancel left nothing behind that blocks a second try. This call puts a new completion in
    // place of the one already answered.
    controller->exportSelected();
    chooser->pending(folder.path());
    main.runUntilIdle();
    EXPECT_TRUE(panel().status.get().has_value()) << "the export ran and reported its failure";
}

} // namespace
} // namespace tavlo::testing
