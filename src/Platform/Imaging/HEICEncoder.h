// Writing a bitmap as a HEIC file (one HEVC-coded image, through libheif and x265).
//
// The encoder is tuned for many small pictures written in the background: the given lossy
// quality and x265's "ultrafast" preset, which codes a 1600-pixel picture in a few tens of
// milliseconds at a size close to the slower presets'. An opaque bitmap is coded without an alpha
// plane; a translucent one keeps its alpha, un-premultiplied as the format wants it.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"

namespace tavlo::HEICEncoder {

// Encodes the bitmap with `quality` (0 to 100) and writes the whole file to the open descriptor.
// False when the encoder fails or the write does (errno then says why).
bool write(const RGBABitmap& bitmap, int quality, int descriptor);

// Frees the tables the HEVC coder keeps from its first picture to the process's end (about 1.6 MB
// of rate costs), which the next picture computes again in a few milliseconds. Does nothing while
// a picture is being written; callable from any thread.
void releaseCodecTables();

} // namespace tavlo::HEICEncoder
