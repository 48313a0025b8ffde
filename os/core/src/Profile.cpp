/*
 * Reads and writes INI files in the manner of the Windows profile functions, through calls with
 * wide buffers and through simpler string versions. Each call reads the file afresh: Load detects
 * the encoding, decodes the text and splits it into the lines of an IniDocument, on which the
 * helpers work. A write changes those lines, and Save encodes them as the file was encoded before.
 * WriteEntry holds g_writeLock from load to save, so two writes in this process cannot lose each
 * other's change; reads take no lock.
 */
#include "oscore/Profile.h"

#include <mutex>
#include <optional>

#include "oscore/Files.h"
#include "oscore/Text.h"

namespace os {
namespace {

constexpr std::wstring_view kBlanks = L" \t";

// The result is a view into the argument and must not outlive it. Only spaces and tabs are cut.
std::wstring_view Trim(std::wstring_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::wstring_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The file as lines (line ends removed), with what is needed to write it back the same way.
struct IniDocument {
    std::vector<std::wstring> lines;
    // These defaults also describe a file that does not exist yet: UTF-8 without a mark, and CRLF
    // line ends.
    ProfileEncoding encoding = ProfileEncoding::Utf8;
    std::wstring eol = L"\r\n";
    bool exact = true;  // the text encodes back to the file's own bytes
};

// The order matters: byte order marks come first, then a check for valid UTF-8, which plain ASCII
// passes too. Whatever is left is taken as CP936, so CP936 bytes that happen to form valid UTF-8
// are read as UTF-8.
ProfileEncoding EncodingOf(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return ProfileEncoding::Utf16Le;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return ProfileEncoding::Utf8Bom;
    return IsValidUtf8(bytes) ? ProfileEncoding::Utf8 : ProfileEncoding::Cp936;
}

std::wstring Decode(std::string_view bytes, ProfileEncoding encoding) {
    switch (encoding) {
        case ProfileEncoding::Utf16Le: {
            std::u16string units;
            // Starts behind the two-byte mark and joins the low byte first: 41 00 gives 0x0041. An
            // odd last byte is dropped; in a file of five bytes only bytes 2 and 3 form a unit.
            for (size_t i = 2; i + 1 < bytes.size(); i += 2)
                units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                               (static_cast<unsigned char>(bytes[i + 1]) << 8));
            return FromUtf16(units);
        }
        case ProfileEncoding::Utf8Bom:
            return FromUtf8(bytes.substr(3));
        case ProfileEncoding::Utf8:
            return FromUtf8(bytes);
        case ProfileEncoding::Cp936:
            return FromCp936(bytes);
    }
    return {};
}

std::string Encode(const std::wstring& text, ProfileEncoding encoding) {
    switch (encoding) {
        case ProfileEncoding::Utf16Le: {
            std::string bytes = "\xFF\xFE";
            // Bytes are split by value, so the output is little-endian on any machine.
            for (char16_t u : ToUtf16(text)) {
                bytes += static_cast<char>(u & 0xFF);
                bytes += static_cast<char>(u >> 8);
            }
            return bytes;
        }
        case ProfileEncoding::Utf8Bom:
            return "\xEF\xBB\xBF" + ToUtf8(text);
        case ProfileEncoding::Utf8:
            return ToUtf8(text);
        case ProfileEncoding::Cp936:
            return ToCp936(text);
    }
    return {};
}

std::optional<IniDocument> Load(const std::string& file) {
    const auto bytes = ReadFileBytes(file);
    // No value means the file could not be read; callers treat that differently from a document
    // without lines.
    if (!bytes) return std::nullopt;
    IniDocument doc;
    doc.encoding = EncodingOf(*bytes);
    const std::wstring text = Decode(*bytes, doc.encoding);
    // Bytes that do not decode (a broken CP936 pair, a cut UTF-16 unit) would change when written back.
    if (doc.encoding == ProfileEncoding::Cp936 || doc.encoding == ProfileEncoding::Utf16Le)
        doc.exact = Encode(text, doc.encoding) == *bytes;
    // The first line end speaks for the whole file: "a\r\nb\nc" counts as CRLF, and a save writes
    // CRLF everywhere. Text without any line end gets CRLF as well.
    const size_t firstLf = text.find(L'\n');
    doc.eol = firstLf != std::wstring::npos && firstLf > 0 && text[firstLf - 1] == L'\r' ? L"\r\n"
              : firstLf != std::wstring::npos                                            ? L"\n"
                                                                                         : L"\r\n";
    size_t start = 0;
    // A line end at the close of the text adds no empty line: "a\n" gives one line, "a\n\n" gives
    // two.
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        doc.lines.push_back(std::move(line));
        start = end + 1;
    }
    return doc;
}

bool Save(const IniDocument& doc, const std::string& file) {
    std::wstring text;
    // Each line gets an end, so a last line that had none gains one when saved.
    for (const std::wstring& line : doc.lines) text += line + doc.eol;
    return WriteFileAtomic(file, Encode(text, doc.encoding));
}

// "[name]" (blanks allowed around it; text after "]" ignored).
bool SectionHeader(std::wstring_view line, std::wstring_view& name) {
    line = Trim(line);
    if (line.empty() || line.front() != L'[') return false;
    line.remove_prefix(1);
    // Without a "]" find gives npos and the rest of the line is the name: "[main" reads as "main".
    name = Trim(line.substr(0, line.find(L']')));
    return true;
}

// "key=value" or a bare "key"; comments (";"), blank lines and headers are not entries.
bool Entry(std::wstring_view line, std::wstring_view& key, std::wstring_view& value) {
    line = Trim(line);
    if (line.empty() || line.front() == L';' || line.front() == L'[') return false;
    const size_t eq = line.find(L'=');
    // Only the first "=" divides: "a = b=c" gives the key "a" and the value "b=c". With no "=" the
    // whole line is the key and the value is empty.
    key = Trim(line.substr(0, eq));
    value = eq == std::wstring_view::npos ? std::wstring_view() : Trim(line.substr(eq + 1));
    // A line such as "=5" has no key and is not an entry.
    return !key.empty();
}

// Line ranges [header, end) of every section with that name, in file order.
std::vector<std::pair<size_t, size_t>> SectionRanges(const IniDocument& doc, std::wstring_view section) {
    std::vector<std::pair<size_t, size_t>> ranges;
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        std::wstring_view name;
        if (!SectionHeader(doc.lines[i], name)) continue;
        // A range starts out reaching to the end of the document, and the next header of any name
        // closes it. With the lines [a], x=1, [b], [a], y=2, asking for "a" gives [0,2) and [3,5).
        if (!ranges.empty() && ranges.back().second == doc.lines.size()) ranges.back().second = i;
        if (EqualsNoCase(name, section)) ranges.emplace_back(i, doc.lines.size());
    }
    return ranges;
}

std::optional<std::wstring> FindValue(const IniDocument& doc, std::wstring_view section,
                                      std::wstring_view key) {
    // Reading uses the first section of that name and the first matching key in it; later
    // duplicates are not seen.
    const auto ranges = SectionRanges(doc, section);
    if (ranges.empty()) return std::nullopt;
    for (size_t i = ranges[0].first + 1; i < ranges[0].second; ++i) {
        std::wstring_view k, v;
        if (Entry(doc.lines[i], k, v) && EqualsNoCase(k, key)) {
            // One pair of matching quotes is removed, so "a" in quotes reads as a. The size test
            // keeps a lone quote from being taken as both ends. The views point into doc, hence
            // the copy that is returned.
            if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return std::wstring(v);
        }
    }
    return std::nullopt;
}

// The first spelling met is the one kept; names differing only in case count as the same.
void AddUnique(std::vector<std::wstring>& names, std::wstring_view name) {
    for (const std::wstring& n : names)
        if (EqualsNoCase(n, name)) return;
    names.emplace_back(name);
}

std::vector<std::wstring> SectionNames(const IniDocument& doc) {
    std::vector<std::wstring> names;
    for (const std::wstring& line : doc.lines) {
        std::wstring_view name;
        if (SectionHeader(line, name)) AddUnique(names, name);
    }
    return names;
}

std::vector<std::wstring> KeyNames(const IniDocument& doc, std::wstring_view section) {
    std::vector<std::wstring> names;
    const auto ranges = SectionRanges(doc, section);
    if (ranges.empty()) return names;
    for (size_t i = ranges[0].first + 1; i < ranges[0].second; ++i) {
        std::wstring_view k, v;
        if (Entry(doc.lines[i], k, v)) AddUnique(names, k);
    }
    return names;
}

// name\0name\0\0 into the buffer; a list that does not fit is cut and closed with two zeros.
DWORD CopyList(const std::vector<std::wstring>& names, wchar_t* buffer, DWORD capacity) {
    if (!buffer || capacity == 0) return 0;
    std::wstring list;
    for (const std::wstring& n : names) {
        list += n;
        list += L'\0';
    }
    // A single character has no room for two zeros, so the buffer just becomes an empty string.
    if (capacity < 2) {
        buffer[0] = 0;
        return 0;
    }
    // The list already has a zero after each name and needs one more. The names "ab" and "c" make
    // 5 characters, need a capacity of 6 and return 5.
    if (list.size() + 1 <= capacity) {
        std::copy(list.begin(), list.end(), buffer);
        buffer[list.size()] = 0;
        // An empty list has no zero of its own, so the second one is written here; the capacity is
        // at least 2 by now.
        if (list.empty()) buffer[1] = 0;
        return static_cast<DWORD>(list.size());
    }
    // With capacity 4 and the names "ab" and "c", "ab" is copied, positions 2 and 3 become zero,
    // and 2 is returned.
    std::copy(list.begin(), list.begin() + (capacity - 2), buffer);
    buffer[capacity - 2] = 0;
    buffer[capacity - 1] = 0;
    return capacity - 2;
}

bool HasLineBreak(std::wstring_view s) {
    return s.find_first_of(L"\r\n") != std::wstring_view::npos;
}

void DeleteSection(IniDocument& doc, std::wstring_view section) {
    const auto ranges = SectionRanges(doc, section);
    // Works from the last range to the first, so erasing lines does not shift the ranges still to
    // come.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        doc.lines.erase(doc.lines.begin() + static_cast<long>(it->first),
                        doc.lines.begin() + static_cast<long>(it->second));
}

void DeleteKey(IniDocument& doc, std::wstring_view section, std::wstring_view key) {
    const auto ranges = SectionRanges(doc, section);
    // Removes the key from every section of that name, duplicates included. If only the first were
    // erased, the next read could find a later one in its place.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        for (size_t i = it->second; i-- > it->first + 1;) {
            std::wstring_view k, v;
            if (Entry(doc.lines[i], k, v) && EqualsNoCase(k, key))
                doc.lines.erase(doc.lines.begin() + static_cast<long>(i));
        }
    }
}

void SetKey(IniDocument& doc, std::wstring_view section, std::wstring_view key, std::wstring_view value) {
    const auto ranges = SectionRanges(doc, section);
    if (ranges.empty()) {
        // A blank line sets the new section apart, except in an empty document or after a line
        // that is already blank.
        if (!doc.lines.empty() && !Trim(doc.lines.back()).empty()) doc.lines.emplace_back();
        doc.lines.push_back(L"[" + std::wstring(section) + L"]");
        doc.lines.push_back(std::wstring(key) + L"=" + std::wstring(value));
        return;
    }
    // A new key goes right after the last entry, so blank lines and comments closing the section
    // stay below it. For the lines [a], x=1, an empty line and [b], it is inserted at index 2.
    size_t insertAt = ranges[0].first + 1;
    for (size_t i = ranges[0].first + 1; i < ranges[0].second; ++i) {
        std::wstring_view k, v;
        if (!Entry(doc.lines[i], k, v)) continue;
        if (EqualsNoCase(k, key)) {
            // k points into this same line. The right side builds a complete new string before the
            // assignment replaces the old one. Blanks around the old "=" are not kept.
            doc.lines[i] =
                std::wstring(k) + L"=" + std::wstring(value);  // the stored spelling of the name stays
            return;
        }
        insertAt = i + 1;
    }
    doc.lines.insert(doc.lines.begin() + static_cast<long>(insertAt),
                     std::wstring(key) + L"=" + std::wstring(value));
}

// Covers the whole read-change-write sequence of WriteEntry, for all files at once.
std::mutex g_writeLock;

// A null name becomes an empty path, which reads treat as a missing file and WriteEntry refuses.
std::string FileName(const wchar_t* file) {
    return file ? ToUtf8(file) : std::string();
}

}  // namespace

DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                               wchar_t* buffer, DWORD capacity, const wchar_t* file) {
    if (!buffer || capacity == 0) return 0;
    const std::string path = FileName(file);
    const std::optional<IniDocument> doc = path.empty() ? std::nullopt : Load(path);
    // A null section asks for the section names, whatever the key is, and a null key asks for the
    // keys of the section. The default value plays no part in either; an unreadable file gives an
    // empty list.
    if (!section) return CopyList(doc ? SectionNames(*doc) : std::vector<std::wstring>{}, buffer, capacity);
    if (!key) return CopyList(doc ? KeyNames(*doc, section) : std::vector<std::wstring>{}, buffer, capacity);
    std::optional<std::wstring> value = doc ? FindValue(*doc, section, key) : std::nullopt;
    if (!value) {
        // For a default made only of blanks find_last_not_of gives npos, and npos + 1 wraps to 0,
        // leaving an empty string. Leading blanks stay.
        std::wstring_view def = defaultValue ? std::wstring_view(defaultValue) : std::wstring_view();
        value =
            std::wstring(def.substr(0, def.find_last_not_of(kBlanks) + 1));  // trailing blanks go, as before
    }
    return static_cast<DWORD>(CopyToBuffer(*value, buffer, capacity));
}

DWORD GetPrivateProfileSectionNamesW(wchar_t* buffer, DWORD capacity, const wchar_t* file) {
    return GetPrivateProfileStringW(nullptr, nullptr, nullptr, buffer, capacity, file);
}

UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, int defaultValue,
                           const wchar_t* file) {
    if (!section || !key) return static_cast<UINT>(defaultValue);
    const std::string path = FileName(file);
    const std::optional<IniDocument> doc = path.empty() ? std::nullopt : Load(path);
    const std::optional<std::wstring> value = doc ? FindValue(*doc, section, key) : std::nullopt;
    // A key without a value gives the default, while a value that does not start with a number
    // gives 0.
    if (!value || value->empty()) return static_cast<UINT>(defaultValue);
    std::wstring_view s = *value;
    bool negative = false;
    if (!s.empty() && (s.front() == L'-' || s.front() == L'+')) {
        // The sign has to be read before the prefix is dropped, and it comes before any "0x":
        // "-0x10" is minus 16.
        negative = s.front() == L'-';
        s.remove_prefix(1);
    }
    uint32_t base = 10;
    // Needs at least one character after the prefix; a bare "0x" is read as decimal and stops at
    // the x, giving 0.
    if (s.size() > 2 && s[0] == L'0' && (s[1] == L'x' || s[1] == L'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    uint32_t result = 0;
    // Stops at the first character that is no digit in this base: "12ab" gives 12, "0x1Fg" gives
    // 31.
    for (wchar_t c : s) {
        uint32_t digit;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<uint32_t>(c - L'0');
        else if (base == 16 && c >= L'a' && c <= L'f')
            digit = static_cast<uint32_t>(c - L'a' + 10);
        else if (base == 16 && c >= L'A' && c <= L'F')
            digit = static_cast<uint32_t>(c - L'A' + 10);
        else
            break;
        result = result * base + digit;  // wraps at 32 bits, as GetPrivateProfileInt does
    }
    // Unsigned subtraction gives the two's complement: "-5" returns 4294967291, which is -5 again
    // once converted to a 32-bit int.
    return negative ? 0u - result : result;
}

namespace {
// Names and values as views, so that one holding a zero character is taken whole, as a read takes it.
using Text = std::optional<std::wstring_view>;

// Keeps null and empty apart, which WriteEntry depends on: a null value deletes the key, an empty
// one stores "key=".
Text View(const wchar_t* text) {
    return text ? Text(text) : std::nullopt;
}

// What is null selects the action: no key deletes the section, no value deletes the key, and
// otherwise the value is set. Names are checked before the lock is taken or the file is read.
BOOL WriteEntry(Text section, Text key, Text value, const std::string& path) {
    if (path.empty()) return FALSE;
    if (!section) return key || value ? FALSE : TRUE;  // all null: nothing is cached, nothing to flush
    const std::wstring_view s = Trim(*section);
    const std::wstring_view k = key ? Trim(*key) : std::wstring_view();
    // A "]" would end the header early when read back, and a line break would turn one line into
    // two.
    if (HasLineBreak(s) || s.find(L']') != std::wstring_view::npos) return FALSE;
    // These keys would not read back as written: an "=" would split the name sooner, and a leading
    // ";" or "[" would make the line a comment or a header.
    if (key && (k.empty() || HasLineBreak(k) || k.find(L'=') != std::wstring_view::npos ||
                k.front() == L';' || k.front() == L'['))
        return FALSE;
    // Other characters are allowed. Blanks around the value are written as given, but a later read
    // trims them.
    if (value && HasLineBreak(*value)) return FALSE;

    std::lock_guard lock(g_writeLock);
    std::optional<IniDocument> loaded = Load(path);
    if (!loaded && (!key || !value)) return TRUE;  // deleting from a file that is not there
    if (loaded && !loaded->exact) return FALSE;    // writing it would change its other lines
    IniDocument doc = loaded ? std::move(*loaded) : IniDocument{};
    // Kept so that a change without effect can be recognised below.
    const std::vector<std::wstring> before = doc.lines;
    if (!key)
        DeleteSection(doc, s);
    else if (!value)
        DeleteKey(doc, s, k);
    else
        SetKey(doc, s, k, *value);
    // Skipping the save leaves an unchanged file untouched, including mixed line ends that Save
    // would make uniform. A file that did not exist is still written.
    if (loaded && doc.lines == before) return TRUE;
    return Save(doc, path) ? TRUE : FALSE;
}
}  // namespace

BOOL WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                const wchar_t* file) {
    return WriteEntry(View(section), View(key), View(value), FileName(file));
}

std::wstring ReadProfileString(std::wstring_view section, std::wstring_view key,
                               std::wstring_view defaultValue, const std::string& file) {
    const std::optional<IniDocument> doc = Load(file);
    const std::optional<std::wstring> value = doc ? FindValue(*doc, section, key) : std::nullopt;
    // The default comes back exactly as given, whereas GetPrivateProfileStringW cuts its trailing
    // blanks.
    return value ? *value : std::wstring(defaultValue);
}

std::vector<std::wstring> ProfileSectionNames(const std::string& file) {
    const std::optional<IniDocument> doc = Load(file);
    // A file that cannot be read gives the same empty result as one without sections.
    return doc ? SectionNames(*doc) : std::vector<std::wstring>{};
}

std::vector<std::wstring> ProfileKeyNames(std::wstring_view section, const std::string& file) {
    const std::optional<IniDocument> doc = Load(file);
    return doc ? KeyNames(*doc, section) : std::vector<std::wstring>{};
}

bool WriteProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view value,
                        const std::string& file) {
    // All three arguments are present even when empty, so this call never deletes: an empty value
    // stores "key=" and an empty key is refused.
    return WriteEntry(section, key, value, file) == TRUE;
}

bool WriteProfileInt(std::wstring_view section, std::wstring_view key, int value, const std::string& file) {
    return WriteProfileString(section, key, std::to_wstring(value), file);
}

ProfileEncoding DetectProfileEncoding(const std::string& file) {
    const auto bytes = ReadFileBytes(file);
    // An unreadable or missing file reports UTF-8, the encoding a new file would be written in.
    return bytes ? EncodingOf(*bytes) : ProfileEncoding::Utf8;
}

}  // namespace os
