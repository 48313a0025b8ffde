// The face enumeration the font lists are filled from: the toolkit's font database (fontconfig),
// each face once per writing system, with its styles and a bitmap style's fixed sizes.
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "osui/Fonts.h"

namespace osui {
namespace {

std::optional<FontCatalogue>& TestCatalogue() {
    static std::optional<FontCatalogue> catalogue;
    return catalogue;
}

// The script names the platform's enumeration gives, where a writing system has one.
std::wstring ScriptName(QFontDatabase::WritingSystem system) {
    switch (system) {
        case QFontDatabase::Latin:
            return L"Western";
        case QFontDatabase::Greek:
            return L"Greek";
        case QFontDatabase::Cyrillic:
            return L"Cyrillic";
        case QFontDatabase::Hebrew:
            return L"Hebrew";
        case QFontDatabase::Arabic:
            return L"Arabic";
        case QFontDatabase::Thai:
            return L"Thai";
        case QFontDatabase::Vietnamese:
            return L"Vietnamese";
        case QFontDatabase::SimplifiedChinese:
            return L"CHINESE_GB2312";
        case QFontDatabase::TraditionalChinese:
            return L"CHINESE_BIG5";
        case QFontDatabase::Japanese:
            return L"Japanese";
        case QFontDatabase::Korean:
            return L"Hangul";
        case QFontDatabase::Symbol:
            return L"Symbol";
        default:
            return QFontDatabase::writingSystemName(system).toStdWString();
    }
}

}  // namespace

std::vector<FontFaceReport> EnumerateFontFaces() {
    if (TestCatalogue()) return TestCatalogue()->faces;
    std::vector<FontFaceReport> out;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        const int type = QFontDatabase::isSmoothlyScalable(family) ? kTrueTypeFontType : kRasterFontType;
        const auto systems = QFontDatabase::writingSystems(family);
        if (systems.isEmpty()) out.push_back({family.toStdWString(), L"", type});
        for (QFontDatabase::WritingSystem system : systems)
            if (system != QFontDatabase::Any)
                out.push_back({family.toStdWString(), ScriptName(system), type});
    }
    return out;
}

std::vector<FontStyleReport> EnumerateFontStyles(std::wstring_view face) {
    if (TestCatalogue()) {
        for (const auto& [name, styles] : TestCatalogue()->styles)
            if (name == face) return styles;
        return {};
    }
    const QString family = QString::fromWCharArray(face.data(), qsizetype(face.size()));
    if (!QFontDatabase::families().contains(family)) return {};
    std::vector<FontStyleReport> out;
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles) {
        FontStyleReport report;
        report.scalable = QFontDatabase::isSmoothlyScalable(family, style);
        report.bold = QFontDatabase::weight(family, style) >= QFont::Bold;
        report.italic = QFontDatabase::italic(family, style);
        if (!report.scalable) {
            const QList<int> sizes = QFontDatabase::pointSizes(family, style);
            report.points.assign(sizes.begin(), sizes.end());
        }
        out.push_back(std::move(report));
    }
    return out;
}

void SetFontCatalogueForTests(const FontCatalogue* catalogue) {
    if (catalogue)
        TestCatalogue() = *catalogue;
    else
        TestCatalogue().reset();
}

}  // namespace osui
