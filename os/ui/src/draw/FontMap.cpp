#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <map>
#include <mutex>

#include "osui/Fonts.h"

namespace osui {
namespace {

struct Key {
    QString folded;
    bool operator<(const Key& o) const { return folded < o.folded; }
};
Key MakeKey(std::wstring_view name) {
    return {QString::fromWCharArray(name.data(), qsizetype(name.size())).toCaseFolded()};
}

std::mutex g_lock;
std::map<Key, std::wstring>& Table() {
    static auto* table = new std::map<Key, std::wstring>;
    return *table;
}

void FillDefaults(std::map<Key, std::wstring>& t) {
    t.clear();
    const std::pair<const wchar_t*, const wchar_t*> defaults[] = {
        {L"宋体", L"Noto Serif CJK SC"},
        {L"SimSun", L"Noto Serif CJK SC"},
        {L"新宋体", L"Noto Serif CJK SC"},
        {L"NSimSun", L"Noto Serif CJK SC"},
        {L"微软雅黑", L"Noto Sans CJK SC"},
        {L"Microsoft YaHei", L"Noto Sans CJK SC"},
        {L"黑体", L"WenQuanYi Zen Hei"},
        {L"SimHei", L"WenQuanYi Zen Hei"},
        {L"楷体", L"Noto Serif CJK SC"},
        {L"仿宋", L"Noto Serif CJK SC"},
        {L"Arial", L"Liberation Sans"},
        {L"Helvetica", L"Liberation Sans"},
        {L"Tahoma", L"DejaVu Sans"},
        {L"Verdana", L"DejaVu Sans"},
        {L"Segoe UI", L"DejaVu Sans"},
        {L"MS Shell Dlg", L"DejaVu Sans"},
        {L"MS Shell Dlg 2", L"DejaVu Sans"},
        {L"MS Sans Serif", L"DejaVu Sans"},
        {L"Times New Roman", L"Liberation Serif"},
        {L"Courier New", L"Liberation Mono"},
        {L"Calibri", L"Carlito"},
        {L"Calibri Light", L"Carlito"},
        {L"Cambria", L"Caladea"},
    };
    for (auto& [from, to] : defaults) t[MakeKey(from)] = to;
}

std::map<Key, std::wstring>& Ready() {
    auto& t = Table();
    if (t.empty()) FillDefaults(t);
    return t;
}

}  // namespace

bool IsFontFamilyInstalled(std::wstring_view family) {
    QString name = QString::fromWCharArray(family.data(), qsizetype(family.size()));
    const QStringList all = QFontDatabase::families();
    for (const QString& f : all) {
        if (f.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

std::wstring MapFontFamily(std::wstring_view family) {
    {
        std::lock_guard lock(g_lock);
        auto& t = Ready();
        auto it = t.find(MakeKey(family));
        if (it != t.end()) return it->second;
    }
    if (!family.empty() && IsFontFamilyInstalled(family)) return std::wstring(family);
    return L"DejaVu Sans";
}

bool IsFontFamilyAvailable(std::wstring_view family) {
    {
        std::lock_guard lock(g_lock);
        if (Ready().count(MakeKey(family))) return true;
    }
    return !family.empty() && IsFontFamilyInstalled(family);
}

void SetFontFamilyMapping(std::wstring_view from, std::wstring_view to) {
    std::lock_guard lock(g_lock);
    auto& t = Ready();
    if (to.empty()) {
        t.erase(MakeKey(from));
    } else {
        t[MakeKey(from)] = std::wstring(to);
    }
}

void ResetFontFamilyMappings() {
    std::lock_guard lock(g_lock);
    FillDefaults(Table());
}

std::vector<std::wstring> GetFontFamilies() {
    QStringList all = QFontDatabase::families();
    all.sort(Qt::CaseInsensitive);
    all.removeDuplicates();
    std::vector<std::wstring> out;
    for (const QString& f : all) {
        if (!QFontDatabase::isPrivateFamily(f)) out.push_back(f.toStdWString());
    }
    return out;
}

}  // namespace osui
