// What the panel controller needs of the desktop beyond the models: the screen reader's
// announcer, the continuous clock its timed work sleeps on, wall time for the query chips' dates,
// its log category, the main executor its tasks run on and the executor of its background work
// (application icons); the applications that open a file, the
// folder chooser of an export, whether the desktop asks for less motion and the clock of a
// paste's flight, what finds Live Text in images and what decodes pictures. The application passes
// the ScreenReaderAnnouncer (spoken through the accessibility bus); tests pass a recording one.
#pragma once

#include "Platform/Log/Logger.h"
#include "Platform/UI/Accessibility/Announcer.h"

#include <functional>
#include <memory>

namespace tavlo {

class ApplicationWorkspace;
class ContinuousClock;
class Executor;
class FolderChooser;
class ImageAnalyzing;
class MainExecutor;
class MediaDecoding;
class TimeSource;

namespace ui {
class FrameClock;
}

struct PanelPlatform {
    std::shared_ptr<ui::Announcer> announcer;
    ContinuousClock& clock;
    std::shared_ptr<const TimeSource> time;
    Logger log;
    MainExecutor& main;
    // None: no application is offered to open a clip's file.
    std::shared_ptr<ApplicationWorkspace> workspace = nullptr;
    // None: exporting asks for no folder and writes nothing.
    std::shared_ptr<FolderChooser> folderChooser = nullptr;
    // Read when a paste ends; none: motion is not reduced.
    std::function<bool()> reducesMotion = nullptr;
    // The clock a pasted clip's flight runs on; none: flights are recorded, not flown.
    std::shared_ptr<ui::FrameClock> motionClock = nullptr;
    // None: the process's shared thread pool. Tests pass a manual executor, so that no icon is
    // still being read when the test's main executor goes.
    Executor* background = nullptr;
    // None: images get no Live Text.
    std::shared_ptr<ImageAnalyzing> imageAnalyzer = nullptr;
    // None: no picture is decoded; a zoomed image shows its thumbnail, Quick Look the file's name.
    std::shared_ptr<MediaDecoding> mediaDecoding = nullptr;
};

} // namespace tavlo
