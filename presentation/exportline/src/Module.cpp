// exportline's module factory: the converters by class name.
#include <new>
#include <string_view>

#include "PdfConverters.h"
#include "PptExporter.h"
#include "PptImporter.h"
#include "oscore/Export.h"
#include "oscore/Library.h"

// Names match exactly, case included, so a caller has to pass the strings as spelled here,
// "CPPTExmporter" among them. A null name, an unknown name and a failed allocation all come back
// as null, so the result needs a check.
extern "C" WB_EXPORT IKernelService* CreateClassInstance(const wchar_t* className) {
    if (!className) return nullptr;
    const std::wstring_view name = className;
    if (name == L"CPPTImporter") return new (std::nothrow) exportline::CPPTImporter;
    if (name == L"CPDFExporter") return new (std::nothrow) exportline::CPDFExporter;
    if (name == L"CPDFImporter") return new (std::nothrow) exportline::CPDFImporter;
    if (name == L"CPPTExmporter") return new (std::nothrow) exportline::CPPTExporter;
    return nullptr;
}

WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateClassInstance)})
