#pragma once
// Making the XML objects. The objects and their rules are in interfaces/IXml.h.
#include "interfaces/IXml.h"
#include "oscore/Export.h"
#include "oscore/WinTypes.h"

namespace Util::Common {

// kind "XmlFile" (an IXmlFile) or "XmlStream" (an IXmlStream), compared exactly; *out receives the new
// object, without a document (null when memory runs out). 0 for a known kind, 1 otherwise (out untouched).
//   IXmlFile* file = nullptr;
//   Util::Common::CreateXmlObject(L"XmlFile", reinterpret_cast<void**>(&file));
WB_EXPORT LONG CreateXmlObject(const wchar_t* kind, void** out);

}  // namespace Util::Common

// groundwork's module factory (CreateClassInstance, by name and as ordinal 1) gives a new IXmlFile for "CXmlFile",
// else null.
