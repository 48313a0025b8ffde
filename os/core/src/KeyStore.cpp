/*
 * Keeps a registry-like tree of keys and typed values in one text file. An operation on keys or
 * values takes the lock, rereads the file if its stamp has changed, works on the tree in memory
 * and, after a change, writes the whole tree back with WriteFileAtomic. In the file a header line
 * comes first, then for each key a line with its full path followed by its value lines; Serialise
 * writes this form and ReadLine takes it in. Refresh may rebuild the tree, so node pointers hold
 * only while the lock is held, and callers get copies.
 */
#include "oscore/KeyStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "oscore/Files.h"
#include "oscore/KnownFolders.h"
#include "oscore/Text.h"

namespace os {
namespace {

// Must match the first line of the file exactly. With another text here, Refresh would set
// existing files aside and start empty.
constexpr const char* kHeader = "wbkeystore 1";

// These names are also the top-level names in the file, so changing one would cut its root off
// from the stored keys.
const wchar_t* RootName(RegRoot root) {
    switch (root) {
        case RegRoot::CurrentUser:
            return L"HKEY_CURRENT_USER";
        case RegRoot::LocalMachine:
            return L"HKEY_LOCAL_MACHINE";
        case RegRoot::ClassesRoot:
            return L"HKEY_CLASSES_ROOT";
    }
    return L"";
}

// One key. Names are matched without regard to case but keep the spelling they were created with.
// Children sit behind unique_ptr, so a node keeps its address when siblings are inserted.
struct Node {
    std::wstring name;
    std::vector<std::unique_ptr<Node>> children;  // kept in case-insensitive name order
    std::vector<RegValue> values;                 // in the order first set

    Node* Child(std::wstring_view n) const {
        for (const auto& c : children)
            if (EqualsNoCase(c->name, n)) return c.get();
        return nullptr;
    }
    // Inserts before the first sibling that sorts after n: "Beta" lands between "Alpha" and
    // "gamma". Duplicates are not checked, so the caller must know that the name is absent.
    Node* AddChild(std::wstring_view n) {
        auto pos = std::find_if(children.begin(), children.end(), [&](const std::unique_ptr<Node>& c) {
            return CompareNoCase(c->name, n) > 0;
        });
        auto node = std::make_unique<Node>();
        node->name = std::wstring(n);
        return children.insert(pos, std::move(node))->get();
    }
    // The pointer goes into the vector and is good only until values are added or removed.
    RegValue* Value(std::wstring_view n) {
        for (RegValue& v : values)
            if (EqualsNoCase(v.name, n)) return &v;
        return nullptr;
    }
};

std::vector<std::wstring> SplitPath(RegRoot root, std::wstring_view path) {
    std::vector<std::wstring> parts{RootName(root)};
    std::wstring part;
    for (wchar_t c : path) {
        if (c == L'\\') {
            if (!part.empty()) parts.push_back(std::move(part));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // component.
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

// Names and texts are stored tab-separated, so tabs, line ends and backslashes are escaped.
std::string Escape(std::wstring_view text) {
    std::string out;
    // Going byte by byte is correct in UTF-8, because these four ASCII characters never occur
    // inside a longer sequence.
    for (char c : ToUtf8(text)) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::wstring Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        // Any character other than t, n and r stands for itself, which also turns a doubled
        // backslash back into one.
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return FromUtf8(out);
}

// Gives one field more than there are tabs, so the result is never empty and ReadLine may look at
// fields[0]. Empty fields are kept, as a value may have an empty name. The views point into line.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// path is shared by the whole recursion: each call adds its own name and takes it off at the end.
// A key gets its line even without values, so empty keys survive a reload.
void Serialise(const Node& node, std::vector<std::wstring>& path, std::string& out) {
    path.push_back(node.name);
    out += "key";
    for (const std::wstring& p : path) {
        out += '\t';
        out += Escape(p);
    }
    out += "\n";
    // Values must come before the children, because ReadLine gives a value line to the last key
    // line above it.
    for (const RegValue& v : node.values) {
        if (v.type == RegType::Dword)
            out += "dword\t" + Escape(v.name) + "\t" + std::to_string(v.number) + "\n";
        else
            out += "string\t" + Escape(v.name) + "\t" + Escape(v.text) + "\n";
    }
    for (const auto& c : node.children) Serialise(*c, path, out);
    path.pop_back();
}

// Tells whether the file is still the one that was read. A rename over it normally changes the
// inode, while size and time reveal writing in place.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& file) {
    struct stat st {};
    // A missing file gets the default stamp, so two looks at a missing file compare equal.
    if (stat(file.c_str(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, st.st_size,
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace

struct KeyStore::Impl {
    std::string file;
    // SetValue takes the lock itself; the other methods here expect the caller to hold it, and the
    // mutex is not recursive.
    std::mutex lock;
    Node top;  // its children are the roots
    // Stamp of the file that the tree in memory stands for.
    FileStamp loaded;
    // Needed when there is no file at first: its stamp equals the default in loaded, and without
    // this flag the roots would never be added.
    bool everLoaded = false;

    void Refresh() {
        const FileStamp now = StampOf(file);
        if (everLoaded && now == loaded) return;
        everLoaded = true;
        // The stamp is taken before reading, so a change made during the read shows up as a
        // difference at the next call.
        loaded = now;
        top.children.clear();
        for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine, RegRoot::ClassesRoot})
            top.AddChild(RootName(root));  // roots always exist
        const auto bytes = ReadFileBytes(file);
        // No readable file means a store with just the three empty roots.
        if (!bytes) return;
        std::string_view text = *bytes;
        Node* current = nullptr;
        bool first = true;
        while (!text.empty()) {
            const size_t nl = text.find('\n');
            const std::string_view line = text.substr(0, nl);
            text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
            if (first) {
                first = false;
                if (line != kHeader) {
                    // Not ours: keep it aside rather than overwrite it on the next change.
                    CopyFileTo(file, file + ".unreadable", true);
                    return;
                }
                continue;
            }
            ReadLine(line, current);
        }
    }

    // current carries the key from one line to the next. Value lines before the first key line,
    // and lines of an unknown kind or field count, are ignored.
    void ReadLine(std::string_view line, Node*& current) {
        const auto fields = SplitTabs(line);
        if (fields[0] == "key" && fields.size() >= 2) {
            // Key lines hold the full path, so each one starts again from the top. Parents not
            // seen before are created on the way.
            current = &top;
            for (size_t i = 1; i < fields.size(); ++i) {
                const std::wstring name = Unescape(fields[i]);
                Node* child = current->Child(name);
                current = child ? child : current->AddChild(name);
            }
        } else if (current && fields.size() == 3 && (fields[0] == "string" || fields[0] == "dword")) {
            RegValue v;
            v.name = Unescape(fields[1]);
            if (fields[0] == "dword") {
                v.type = RegType::Dword;
                // strtoul needs a terminated string, which a view into the line is not, hence the
                // copy.
                v.number = static_cast<DWORD>(std::strtoul(std::string(fields[2]).c_str(), nullptr, 10));
            } else {
                v.text = Unescape(fields[2]);
            }
            // When a name occurs twice under a key, the later line wins.
            if (RegValue* existing = current->Value(v.name))
                *existing = v;
            else
                current->values.push_back(std::move(v));
        }
    }

    bool Save() {
        std::string out = std::string(kHeader) + "\n";
        std::vector<std::wstring> path;
        for (const auto& root : top.children) Serialise(*root, path, out);
        const std::string folder = file.substr(0, file.rfind('/'));
        if (!folder.empty()) CreateFolderTree(folder);
        if (!WriteFileAtomic(file, out)) {
            everLoaded = false;  // drop the change: the next call reads the file again
            return false;
        }
        // Remembers the stamp of our own write, so the next Refresh does not read it back.
        loaded = StampOf(file);
        return true;
    }

    // An empty path gives the root's own node, and null means that some component is missing.
    Node* Find(RegRoot root, std::wstring_view path) {
        Node* node = &top;
        for (const std::wstring& part : SplitPath(root, path)) {
            node = node->Child(part);
            if (!node) return nullptr;
        }
        return node;
    }

    // created turns true when at least one node was added, which lets CreateKey skip writing for a
    // key that was already there.
    Node* Create(RegRoot root, std::wstring_view path, bool& created) {
        Node* node = &top;
        created = false;
        for (const std::wstring& part : SplitPath(root, path)) {
            Node* child = node->Child(part);
            if (!child) {
                child = node->AddChild(part);
                created = true;
            }
            node = child;
        }
        return node;
    }

    bool SetValue(RegRoot root, std::wstring_view path, RegValue value) {
        std::lock_guard guard(lock);
        Refresh();
        bool created = false;
        Node* node = Create(root, path, created);
        if (RegValue* existing = node->Value(value.name)) {
            // The first spelling of a name stays: setting "SIZE" over "Size" changes type and
            // content but still lists "Size".
            value.name = existing->name;
            *existing = std::move(value);
        } else {
            node->values.push_back(std::move(value));
        }
        return Save();
    }
};

KeyStore::KeyStore(std::string file) : impl_(std::make_unique<Impl>()) {
    impl_->file = std::move(file);
}
KeyStore::~KeyStore() = default;

// Built at the first call and shared by the process, so its users also share one lock and one
// tree.
KeyStore& KeyStore::User() {
    static KeyStore store(SuiteFolder(KnownFolder::Config) + "/keystore");
    return store;
}

const std::string& KeyStore::File() const {
    return impl_->file;
}

bool KeyStore::CreateKey(RegRoot root, std::wstring_view path) {
    std::lock_guard guard(impl_->lock);
    impl_->Refresh();
    bool created = false;
    impl_->Create(root, path, created);
    // An existing key is a success without touching the file.
    return !created || impl_->Save();
}

bool KeyStore::KeyExists(RegRoot root, std::wstring_view path) {
    std::lock_guard guard(impl_->lock);
    impl_->Refresh();
    return impl_->Find(root, path) != nullptr;
}

bool KeyStore::DeleteKey(RegRoot root, std::wstring_view path) {
    std::lock_guard guard(impl_->lock);
    impl_->Refresh();
    const std::vector<std::wstring> parts = SplitPath(root, path);
    // With just the root's name left there is no key to delete, so the roots themselves cannot be
    // removed.
    if (parts.size() < 2) return false;
    Node* parent = &impl_->top;
    // Stops one short of the last component, since the key has to be erased from its parent's
    // list.
    for (size_t i = 0; i + 1 < parts.size() && parent; ++i) parent = parent->Child(parts[i]);
    if (!parent) return false;
    auto& kids = parent->children;
    auto it = std::find_if(kids.begin(), kids.end(), [&](const std::unique_ptr<Node>& c) {
        return EqualsNoCase(c->name, parts.back());
    });
    if (it == kids.end()) return false;
    // The node owns its children, so the whole subtree goes with it.
    kids.erase(it);
    return impl_->Save();
}

// nullopt means that the key does not exist, while a key without children gives an empty list.
// Names come in case-insensitive order.
std::optional<std::vector<std::wstring>> KeyStore::SubKeys(RegRoot root, std::wstring_view path) {
    std::lock_guard guard(impl_->lock);
    impl_->Refresh();
    const Node* node = impl_->Find(root, path);
    if (!node) return std::nullopt;
    std::vector<std::wstring> names;
    for (const auto& c : node->children) names.push_back(c->name);
    return names;
}

bool KeyStore::SetString(RegRoot root, std::wstring_view path, std::wstring_view name,
                         std::wstring_view text) {
    RegValue v;
    v.name = std::wstring(name);
    v.text = std::wstring(text);
    return impl_->SetValue(root, path, std::move(v));
}

bool KeyStore::SetDword(RegRoot root, std::wstring_view path, std::wstring_view name, DWORD number) {
    RegValue v;
    v.name = std::wstring(name);
    v.type = RegType::Dword;
    v.number = number;
    return impl_->SetValue(root, path, std::move(v));
}

std::optional<RegValue> KeyStore::GetValue(RegRoot root, std::wstring_view path, std::wstring_view name) {
    std::lock_guard guard(impl_->lock);
    impl_->Refresh();
    Node* node = impl_->Find(root, path);
    const RegValue* v = node ? node->Value(name) : nullptr;
    // Copied while the lock is still held, as a later Refresh may free the original.
    return v ? std::optional<RegValue>(*v) : std::nullopt;
}

// The type must match: a number is not turned into text, and the answer is nullopt as if the value
// were missing.
std::optional<std::wstring> KeyStore::GetString(RegRoot root, std::wstring_view path,
                                                std::wstring_view name) {
    const auto v = GetValue(root, path, name);
    return v && v->type == RegType::String ? std::optional<std::wstring>(v->text) : std::nullopt;
}

std::optional<DWORD> KeyStore::GetDword(RegRoot root, std::wstring_view path, std::wstring_view name) {
    const auto v = GetValue(root, path, name);
    return v && v->type == RegType::Dword ? std::optional<DWORD>(v->number) : std::nullopt;
}

bool KeyStore::DeleteValue(RegRoot root, std::wstring_view path, std::wstring_view name) {
    std::lock_guard guard(impl_->lock);
    impl_->Refresh();
    Node* node = impl_->Find(root, path);
    if (!node) return false;
    // Searches again instead of using Node::Value, because erase needs an iterator.
    auto it = std::find_if(node->values.begin(), node->values.end(),
                           [&](const RegValue& v) { return EqualsNoCase(v.name, name); });
    if (it == node->values.end()) return false;
    node->values.erase(it);
    return impl_->Save();
}

// Copies the values in the order in which they were first set, with nullopt for a missing key.
std::optional<std::vector<RegValue>> KeyStore::Values(RegRoot root, std::wstring_view path) {
    std::lock_guard guard(impl_->lock);
    impl_->Refresh();
    const Node* node = impl_->Find(root, path);
    if (!node) return std::nullopt;
    return node->values;
}

}  // namespace os
