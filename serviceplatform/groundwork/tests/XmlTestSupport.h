/*
 * Gives tests XML objects made through CreateXmlObject in smart pointers that release them, and
 * moves file contents to and from disk byte for byte.
 */
#pragma once
// Making and ending the XML objects in tests.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "groundwork/Xml.h"
#include "oscore/Text.h"

// The deleter calls Release() because these objects end themselves; a plain delete must not be
// used on them.
struct ReleaseObject {
    void operator()(IKernelService* object) const {
        if (object) object->Release();
    }
};
using FilePtr = std::unique_ptr<IXmlFile, ReleaseObject>;
using StreamPtr = std::unique_ptr<IXmlStream, ReleaseObject>;

inline FilePtr NewFile() {
    IXmlFile* file = nullptr;
    Util::Common::CreateXmlObject(L"XmlFile", reinterpret_cast<void**>(&file));
    // The pointer starts null, so a creation that writes nothing yields an empty FilePtr.
    return FilePtr(file);
}

inline StreamPtr NewStream(const wchar_t* text = nullptr) {
    IXmlStream* stream = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream));
    // The result of LoadXml is dropped here; a test about parsing should call LoadXml itself.
    if (stream && text) stream->LoadXml(text);
    return StreamPtr(stream);
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Paths are UTF-8 bytes on disk; std::filesystem would convert through the C locale.
inline std::wstring W(const std::filesystem::path& path) {
    return os::FromUtf8(path.string());
}
