// What the helper's libraries would load lazily, loaded or opened while it can still open files:
// once it is in its sandbox, no open(2) reaches the file system.
//
// - The image library's set-up (its modules and loaders), the HEIC encoder and decoder, and the
//   PDF renderer with fontconfig, warmed by one small picture and one small page each.
// - The character conversions zbar reads QR codes with, held open so that their modules stay.
// - Files opened now and served to later opens (PreopenedFiles): the recognition language data,
//   every font fontconfig knows (a PDF's fonts that are not embedded are drawn with them), the PDF
//   renderer's character maps and encodings, and the load average OpenMP sizes its teams by.
#pragma once

#include <filesystem>

namespace tavlo {

void prepareForSandbox(const std::filesystem::path& recognitionData);

} // namespace tavlo
