#include "TavloDomain/UniformType.h"

#include <algorithm>
#include <array>

namespace tavlo {

namespace {

constexpr std::array imageTypes{
    std::string_view("public.image"),
    std::string_view("public.png"),
    std::string_view("public.jpeg"),
    std::string_view("public.jpeg-2000"),
    std::string_view("public.tiff"),
    std::string_view("com.compuserve.gif"),
    std::string_view("com.microsoft.bmp"),
    std::string_view("com.microsoft.ico"),
    std::string_view("com.apple.icns"),
    std::string_view("com.apple.pict"),
    std::string_view("public.heic"),
    std::string_view("public.heif"),
    std::string_view("org.webmproject.webp"),
    std::string_view("public.svg-image"),
    std::string_view("public.xbitmap-image"),
    std::string_view("public.camera-raw-image"),
    std::string_view("com.adobe.raw-image"),
    std::string_view("com.adobe.photoshop-image"),
    std::string_view("com.truevision.tga-image"),
    std::string_view("com.ilm.openexr-image"),
};

constexpr std::array audiovisualTypes{
    std::string_view("public.audiovisual-content"),
    std::string_view("public.movie"),
    std::string_view("public.video"),
    std::string_view("public.audio"),
    std::string_view("public.mpeg"),
    std::string_view("public.mpeg-2-video"),
    std::string_view("public.mpeg-2-transport-stream"),
    std::string_view("public.mpeg-4"),
    std::string_view("public.mpeg-4-audio"),
    std::string_view("public.mp3"),
    std::string_view("public.avi"),
    std::string_view("public.3gpp"),
    std::string_view("public.3gpp2"),
    std::string_view("public.dv-movie"),
    std::string_view("public.aiff-audio"),
    std::string_view("public.aifc-audio"),
    std::string_view("public.ac3-audio"),
    std::string_view("public.midi-audio"),
    std::string_view("com.microsoft.waveform-audio"),
    std::string_view("com.apple.quicktime-movie"),
    std::string_view("com.apple.m4v-video"),
    std::string_view("com.apple.m4a-audio"),
    std::string_view("com.apple.coreaudio-format"),
    std::string_view("com.microsoft.windows-media-wmv"),
    std::string_view("com.microsoft.windows-media-wma"),
    std::string_view("org.xiph.flac"),
};

template <std::size_t count> bool listed(const std::array<std::string_view, count>& table, std::string_view type)
{
    return std::find(table.begin(), table.end(), type) != table.end();
}

} // namespace

bool conformsTo(std::string_view type, UniformType family)
{
    switch (family) {
    case UniformType::image:
        return listed(imageTypes, type) || type.starts_with("image/");
    case UniformType::pdf:
        return type == "com.adobe.pdf";
    case UniformType::rtf:
        return type == "public.rtf";
    case UniformType::rtfd:
        return type == "com.apple.rtfd";
    case UniformType::flatRTFD:
        return type == "com.apple.flat-rtfd";
    case UniformType::html:
        return type == "public.html";
    case UniformType::webArchive:
        return type == "com.apple.webarchive";
    case UniformType::audiovisualContent:
        return listed(audiovisualTypes, type) || type.starts_with("audio/") || type.starts_with("video/");
    }
    return false;
}

} // namespace tavlo
