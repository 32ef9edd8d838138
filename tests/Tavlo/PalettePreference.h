// For end-to-end paths through the palette: the panel opens in the layout its setting names, the
// shelf by default, so these store the palette before the application starts.
#pragma once

#include <filesystem>
#include <fstream>

namespace tavlo::testing {

inline void storePaletteLayout(const std::filesystem::path& configHome)
{
    const std::filesystem::path folder = configHome / "com.pemtar.Tavlo";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Preferences.json") << R"({"panelLayout": {"string": "palette"}})";
}

} // namespace tavlo::testing
