#include "Platform/Imaging/ImagingLibrary.h"

#include <vips/vips.h>

#include <array>
#include <cstdlib>
#include <mutex>

namespace tavlo::ImagingLibrary {
namespace {

constexpr std::array allowedLoaders{
    "VipsForeignLoadPng",  "VipsForeignLoadJpeg", "VipsForeignLoadNsgif",
    "VipsForeignLoadTiff", "VipsForeignLoadWebp", "VipsForeignLoadHeif",
};

// Threads per picture. Downscaling is bound by memory more than by the processor: beyond two
// threads a 12-megapixel photo hardly decodes faster, while every thread adds its buffers (and
// its malloc arena) to the peak memory. Pictures are drawn in the background beside the user's
// own work, so two is enough.
constexpr int workerThreads = 2;

void dropMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer)
{
}

void setUp()
{
    if (VIPS_INIT("tavlo") != 0)
        std::abort(); // only fails without memory or with a broken installation
    vips_cache_set_max(0);
    vips_concurrency_set(workerThreads);
    vips_block_untrusted_set(TRUE);
    vips_operation_block_set("VipsForeignLoadMagick", TRUE);
    vips_operation_block_set("VipsForeignLoad", TRUE);
    for (const char* loader : allowedLoaders)
        vips_operation_block_set(loader, FALSE);
    g_log_set_handler("VIPS", static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO), dropMessage,
                      nullptr);
}

} // namespace

void prepare()
{
    static std::once_flag once;
    std::call_once(once, setUp);
}

} // namespace tavlo::ImagingLibrary
