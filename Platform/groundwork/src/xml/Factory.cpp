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

namespace {

// The module factory, reached as ordinal 1 only. A by-name export "CreateClassInstance" here would
// interpose the factory of every service library loaded after groundwork: their own ordinal tables
// refer to their factory through the global symbol scope.
IKernelService* CreateClassInstance(const wchar_t* className) {
    if (!className || std::wcscmp(className, L"CXmlFile") != 0) return nullptr;
    return static_cast<IXmlFile*>(new (std::nothrow) CXmlFile);
}

}  // namespace

WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateClassInstance)});
