// tavlo-ui-gallery: renders a page of the view layer's gallery to a PNG file, or shows it in a
// window to look at.
//
//     tavlo-ui-gallery --list
//     tavlo-ui-gallery --page primitives --scale 2 --snapshot primitives.png
//     tavlo-ui-gallery --page symbols            (a window; under Xvfb for a screenshot)
//     tavlo-ui-gallery --page previews --data-dir D   (the clips of the library tavlo-app --data-dir D wrote)
//     tavlo-ui-gallery --page cards --layout-dump cards.txt   (a window whose layout a program reads)
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloPreviews/DesktopIconMaker.h"
#include "TavloUIGallery/GalleryLibrary.h"
#include "TavloUIGallery/GalleryPage.h"

#include <QApplication>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// How long a snapshot waits for the thumbnails of a library's clips.
constexpr std::chrono::seconds thumbnailWait{10};

// The defaults are what a run without arguments gets: the primitives page in a window. An empty
// optional means that the option was not given.
struct Options {
    std::string page = "primitives";
    double scale = 1;
    std::optional<std::string> snapshot;
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::filesystem::path> layoutDump;
    bool list = false;
};

void usage(std::ostream& stream)
{
    stream << "Usage: tavlo-ui-gallery [--page NAME] [--scale FACTOR] [--snapshot FILE.png] [--data-dir FOLDER] [--layout-dump FILE]\n"
              "                        [--list]\n"
              "Without --snapshot the page is shown in a window. With --data-dir a page that shows clips shows\n"
              "those of the library in FOLDER (as tavlo-app --data-dir FOLDER keeps it), read once it has quit;\n"
              "nothing in FOLDER is changed. With --layout-dump the window writes its layout dump (each view's\n"
              "kind, tag, frame and text) to FILE whenever a painted frame changed it.\n";
}

// Throws on an unknown option, a missing value or a bad scale; main turns that into a message, the
// usage text and exit code 2. When an option is repeated the last one wins.
Options parse(int argc, char** argv)
{
    Options options;
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        // Takes the next argument and moves the loop's own index past it, so that a value is not
        // read as an option in the next round.
        auto value = [&]() -> std::string {
            if (index + 1 >= argc)
                throw std::invalid_argument(argument + " needs a value");
            return argv[++index];
        };
        if (argument == "--page") {
            options.page = value();
        } else if (argument == "--scale") {
            std::string text = value();
            // Text that is no number makes stod throw, and main reports it like the other bad
            // arguments.
            options.scale = std::stod(text);
            // Written as a negated range so that NaN, which stod accepts, is refused as well: each
            // comparison with NaN is false, so a test for values outside the range would let it
            // through.
            if (!(options.scale > 0 && options.scale <= 8))
                throw std::invalid_argument("--scale takes a factor above 0 and up to 8, not " + text);
        } else if (argument == "--snapshot") {
            options.snapshot = value();
        } else if (argument == "--data-dir") {
            options.dataFolder = value();
        } else if (argument == "--layout-dump") {
            options.layoutDump = value();
        } else if (argument == "--list") {
            options.list = true;
        } else {
            throw std::invalid_argument("Unknown argument " + argument);
        }
    }
    return options;
}

// A window that writes its layout dump after each frame that changed it, replacing the file whole
// so a reader never sees half of one.
class DumpingViewWidget final : public tavlo::ui::ViewWidget {
public:
    DumpingViewWidget(tavlo::ui::View root, tavlo::MainExecutor& executor, const tavlo::ui::QtTextMeasurer& measurer,
                      std::filesystem::path dump)
        : ViewWidget(std::move(root), executor, measurer), dump_(std::move(dump))
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class paints first, so the dump describes the frame just drawn.
        ViewWidget::paintEvent(event);
        std::string text = tree().dump().text();
        // Frames often repeat the same layout; comparing with the last text spares the disk and
        // keeps a reader from seeing needless changes.
        if (text == written_)
            return;
        // The part file lies in the same folder as the target, since a rename cannot cross file
        // systems.
        const std::filesystem::path part = dump_.string() + ".part";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the rename.
        std::ofstream(part, std::ios::trunc) << text;
        // With an error code the rename reports failure without throwing, and no exception leaves
        // a Qt event handler.
        std::error_code failure;
        std::filesystem::rename(part, dump_, failure);
        if (failure)
            std::cerr << "tavlo-ui-gallery: cannot write the layout dump " << dump_ << ": " << failure.message() << "\n";
        // Stored after a failed rename too, so the message comes once per changed layout and not
        // at each repaint.
        written_ = std::move(text);
    }

private:
    std::filesystem::path dump_;
    std::string written_;
};

// A window shows a clip's thumbnail once it has been read; a snapshot draws one frame, so it lays the
// page out again as the reads its views started come in, and draws it when none is left.
tavlo::ui::RasterImage snapshotOfClips(tavlo::ui::OffscreenRenderer& renderer, const tavlo::ui::QtTextMeasurer& measurer,
                                       tavlo::ui::View view, tavlo::ui::Size size, const tavlo::ui::RenderOptions& options,
                                       const tavlo::gallery::GalleryLibrary& library)
{
    using namespace tavlo;
    // Declared outside the block so that it outlives the tree, which holds on to it.
    ManualExecutor executor;
    ui::RasterImage image;
    {
        ui::ViewTree tree(std::move(view), executor, measurer, ui::EnvironmentValues().with(ui::env::displayScale, options.scale));
        // The first layout brings up the views, and with them the reads that the loop below waits
        // for.
        tree.layout(ui::Proposal::exactly(size));
        const auto deadline = std::chrono::steady_clock::now() + thumbnailWait;
        // Both conditions are needed: a read may still be under way with nothing queued, or be
        // finished with its result still waiting in the queue. At the deadline the page is drawn
        // with whatever has arrived, without an error.
        while ((executor.pendingCount() > 0 || library.isReading()) && std::chrono::steady_clock::now() < deadline) {
            // Sleeps only when there was nothing to run, so waiting does not occupy a processor
            // and results are taken up without delay.
            if (executor.runUntilIdle() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            tree.layout(ui::Proposal::exactly(size));
        }
        // Drawn inside the block, while the tree that owns the views is still alive.
        image = renderer.render(tree.displayList(), ui::Rect{{0, 0}, size}, options);
    }
    // The tasks end with the tree; what they queued meanwhile runs here.
    executor.runUntilIdle();
    return image;
}

} // namespace

// Exit codes: 0 for success, 2 for a request that cannot be met as given (bad arguments, unknown
// page, no library in the folder), 1 for a failure while reading, drawing or writing. In a window
// the event loop's result is returned.
int main(int argc, char** argv)
{
    using namespace tavlo;
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "tavlo-ui-gallery: " << error.what() << "\n";
        usage(std::cerr);
        return 2;
    }
    // Answered before QApplication exists, so listing the pages works without a display.
    if (options.list) {
        for (const gallery::GalleryPage& page : gallery::galleryPages())
            std::cout << page.name << "\n";
        return 0;
    }
    const gallery::GalleryPage* page = gallery::galleryPage(options.page);
    if (page == nullptr) {
        std::cerr << "tavlo-ui-gallery: there is no page \"" << options.page << "\" (see --list)\n";
        return 2;
    }
    // Only pages with a library builder can use the folder. Checking here also guarantees that
    // buildWithLibrary is set when it is called below.
    if (options.dataFolder && !page->buildWithLibrary) {
        std::cerr << "tavlo-ui-gallery: the page \"" << page->name << "\" shows no clips; --data-dir is for the pages that do:";
        for (const gallery::GalleryPage& other : gallery::galleryPages())
            if (other.buildWithLibrary)
                std::cerr << " " << other.name;
        std::cerr << "\n";
        return 2;
    }
    // Declared before the application and the views so that it is destroyed after them.
    std::optional<gallery::GalleryLibrary> library;
    try {
        if (options.dataFolder)
            library.emplace(*options.dataFolder);
    } catch (const gallery::NoLibraryError& error) {
        std::cerr << "tavlo-ui-gallery: " << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "tavlo-ui-gallery: the library in " << options.dataFolder->string() << " cannot be read: " << error.what() << "\n";
        return 1;
    }
    // Qt picks its platform when QApplication is constructed, so this must come first. A platform
    // already set in the environment is kept, and a window never gets the offscreen one from here.
    if (options.snapshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own command line options do not reach this point, because parse refuses arguments it
    // does not know; use the environment variables instead.
    QApplication application(argc, argv);
    followDesktopIconTheme();
    try {
        // The renderer and the widget both use the measurer, so it is declared first and destroyed
        // last.
        ui::QtTextMeasurer measurer;
        ui::OffscreenRenderer renderer(measurer);
        ui::View view = library ? page->buildWithLibrary(renderer, *library) : page->build(renderer);
        if (options.snapshot) {
            const ui::RenderOptions renderOptions{.scale = options.scale, .background = {1, 1, 1, 1}};
            // The page size is in points: at scale 2 the 720 by 640 primitives page becomes 1440
            // by 1280 pixels. Only pages built from a library go through the waiting version.
            std::vector<std::uint8_t> png = (library ? snapshotOfClips(renderer, measurer, view, page->size, renderOptions, *library)
                                                     : renderer.render(view, page->size, renderOptions))
                                                .encodePNG();
            std::ofstream file(*options.snapshot, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            // A file that could not be opened is caught here too, as the failed stream ignores the
            // write.
            if (!file) {
                std::cerr << "tavlo-ui-gallery: cannot write " << *options.snapshot << "\n";
                return 1;
            }
            // A snapshot ends here, so --layout-dump has no effect together with --snapshot.
            return 0;
        }
        // Declared before the widget, which uses it and is therefore destroyed first.
        ui::QtMainExecutor executor;
        std::unique_ptr<ui::ViewWidget> widget = options.layoutDump
            ? std::make_unique<DumpingViewWidget>(view, executor, measurer, *options.layoutDump)
            : std::make_unique<ui::ViewWidget>(view, executor, measurer);
        widget->setWindowTitle(QString::fromStdString("Tavlo gallery: " + page->name));
        widget->resize(static_cast<int>(page->size.width), static_cast<int>(page->size.height));
        widget->show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::cerr << "tavlo-ui-gallery: " << error.what() << "\n";
        return 1;
    }
}
