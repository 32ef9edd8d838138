// The preview window driven through the bridge: only files are shown, the floating panel takes
// control once a bridge named it, the window stands above the panel, and a bridge leaves another
// bridge's preview alone.
#include "TavloWindowing/FilePreviewBridge.h"

#include "TavloWindowing/FloatingPanel.h"
#include "TavloWindowing/FilePreviewController.h"
#include "TavloWindowing/FilePreviewWindow.h"
#include "UITestSupport/QtTestApplication.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

QUrl file(const char* path)
{
    return QUrl::fromLocalFile(path);
}

// One test, because the preview window is made once per process and the first step checks that
// showing nothing does not make it.
TEST(FilePreviewBridgeTest, ShowsFilesAboveThePanelAndHandsControlToIt)
{
    testing::ensureQtApplication();
    FloatingPanel panel(QRect(0, 0, 300, 200), false);
    FilePreviewBridge bridge;

    bridge.show({}, panel);
    bridge.show({QUrl("https://example.com/a.png")}, panel);
    EXPECT_EQ(FilePreviewWindow::shared(false), nullptr) << "no files: the preview window is not even made";
    EXPECT_FALSE(panel.acceptsPreviewPanelControl());

    bridge.show({QUrl("https://example.com"), file("/tmp/first.txt"), file("/tmp/second.png")}, panel);
    FilePreviewWindow* preview = FilePreviewWindow::shared(false);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(panel.acceptsPreviewPanelControl());
    EXPECT_TRUE(bridge.isShowing());
    EXPECT_EQ(bridge.controller().items, (std::vector<QUrl>{file("/tmp/first.txt"), file("/tmp/second.png")}));
    EXPECT_EQ(preview->currentTitle(), "first.txt");
    EXPECT_EQ(preview->level(), 4) << "one above the floating panel's level 3";

    preview->setLevel(50);
    bridge.show({file("/tmp/third.txt")}, panel);
    EXPECT_EQ(preview->level(), 50) << "a preview already standing higher keeps its level";
    EXPECT_EQ(preview->currentTitle(), "third.txt") << "a visible preview reloads at once";

    FilePreviewBridge other;
    QWidget plain;
    other.show({file("/tmp/other.txt")}, plain);
    EXPECT_FALSE(bridge.isShowing());
    bridge.hide();
    EXPECT_TRUE(preview->isVisible()) << "another bridge's preview is left open";
    EXPECT_TRUE(other.isShowing());

    FloatingPanel bare(QRect(0, 0, 100, 100), true);
    bare.endPreviewPanelControl(*preview);
    EXPECT_EQ(preview->dataSource(), nullptr) << "ending control clears the data source even without a controller";
    other.hide();
}

TEST(FilePreviewControllerTest, AnswersNoItemOutsideTheList)
{
    FilePreviewController controller;
    controller.items = {file("/tmp/a"), file("/tmp/b")};
    EXPECT_EQ(controller.numberOfPreviewItems(), 2);
    EXPECT_EQ(controller.previewItem(1), file("/tmp/b"));
    EXPECT_FALSE(controller.previewItem(-1));
    EXPECT_FALSE(controller.previewItem(2));
}

} // namespace
} // namespace tavlo
