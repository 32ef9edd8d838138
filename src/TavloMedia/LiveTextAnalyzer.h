// Live Text on this desktop: words and lines with their boxes from the text recognition workers
// (Tesseract's layout), codes with their payload and box from zbar, on the recognition workers'
// threads. Cancelling the task stops the engine after its current word. Supported when any
// recognition language is installed; the analysis reads every installed language.
#pragma once

#include "TavloDomain/ImageAnalyzing.h"

namespace tavlo {

class RecognitionWorkers;

class LiveTextAnalyzer final : public ImageAnalyzing {
public:
    // The process's shared recognition workers.
    LiveTextAnalyzer();
    // The workers must outlive the analyser.
    explicit LiveTextAnalyzer(RecognitionWorkers& workers);

    bool isSupported() const override;
    Task<ImageAnalysis> analyze(CGImageBox image) override;

private:
    static Task<ImageAnalysis> run(RecognitionWorkers* workers, CGImageBox image);

    RecognitionWorkers& workers_;
};

} // namespace tavlo
