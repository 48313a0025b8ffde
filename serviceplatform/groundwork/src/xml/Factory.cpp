#include <cwchar>
#include <new>

#include "groundwork/Xml.h"
#include "oscore/Library.h"
#include "xml/XmlFile.h"

using groundwork::xml::CXmlFile;
using groundwork::xml::CXmlStream;

namespace Util::Common {

LONG CreateXmlObject(const wchar_t* kind, void** out) {
    if (!kind || !out) return 1;
    if (std::wcscmp(kind, L"XmlFile") == 0) {
        *out = static_cast<IXmlFile*>(new (std::nothrow) CXmlFile);
        return 0;
    }
    if (std::wcscmp(kind, L"XmlStream") == 0) {
        *out = static_cast<IXmlStream*>(new (std::nothrow) CXmlStream);
        return 0;
    }
    return 1;
}

}  // namespace Util::Common

// The module factory, by name and as ordinal 1. Libraries bind their own references locally
// (-Bsymbolic), so this export never takes the place of another library's factory.
extern "C" WB_EXPORT IKernelService* CreateClassInstance(const wchar_t* className) {
    if (!className || std::wcscmp(className, L"CXmlFile") != 0) return nullptr;
    return static_cast<IXmlFile*>(new (std::nothrow) CXmlFile);
}

WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateClassInstance)});
