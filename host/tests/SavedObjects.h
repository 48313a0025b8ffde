#pragma once
// What a document the host saved holds, read back from its file.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "groundwork/Zip.h"
#include "oscore/Text.h"

// The objects of a saved document's first page, each as its element's start tag, in order.
inline std::vector<std::string> SavedObjects(const std::filesystem::path& document,
                                             const std::filesystem::path& folder) {
    std::vector<std::string> objects;
    if (KxZipExtract(os::FromUtf8(document.string()).c_str(), os::FromUtf8(folder.string()).c_str()) != 1)
        return objects;
    std::ifstream in(folder / "page0.svg");
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex element("<([a-z]+) [^>]*class=\"([a-z]+)\"[^>]*>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), element); it != std::sregex_iterator();
         ++it)
        if ((*it)[2] != "foreground" && (*it)[2] != "graphicpagebg") objects.push_back(it->str());
    return objects;
}
