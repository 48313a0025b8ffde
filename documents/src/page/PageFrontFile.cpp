// The page file object and its element accessor.
#include <cmath>
#include <string>
#include <vector>

#include "PageFiles.h"
#include "groundwork/SvgAttr.h"
#include "groundwork/Xml.h"
#include "oscore/Files.h"
#include "oscore/Text.h"

namespace docvault {

namespace {

// Opens or creates a page's SVG file and gives access to its size, title, background, grid and
// drawn objects. CPageFrontFile owns the XML file and keeps three nodes in it: the root, the
// object container and a cursor. The CGraphicData accessors it hands out each work on one element
// of that same file. Object calls go through EnsureContainer, which picks the root or the
// foreground group by the mode, so the mode has to be set before the first of them. Edits need a
// Save, or a Close that asks for one; AppendObject saves by itself.
constexpr const wchar_t* kXlinkNamespace = L"http://www.w3.org/1999/xlink";

// A number of the page file; "nan" and "inf" read as none (0), as the page's limits take finite values only.
int32_t FiniteAttribute(IXmlFile* file, const XmlNode& node, const wchar_t* name, float& out) {
    const int32_t found = file->GetAttributeFloat(node, name, out, 0);
    // The test does not depend on found, so the caller gets a finite number whatever the file
    // holds. With "nan" as the value, out becomes 0 and the result is 0 too.
    if (std::isfinite(out)) return found;
    out = 0;
    return 0;
}

// A handle on one element. The private destructor means it lives on the heap and ends through
// Release. With an empty element the attribute calls return 0 and AddChild returns null.
class CGraphicData final : public IGraphicData {
public:
    CGraphicData(IXmlFile* file, XmlNode element) : file_(file), element_(std::move(element)) {}
    LONG Init() override { return 0; }
    void Release() override { delete this; }
    IGraphicData* AddChild(const wchar_t* name) override {
        if (!element_) return nullptr;
        XmlNode child = file_->AddChild(element_, name, nullptr);
        // The caller gets an accessor of its own to Release; releasing the parent accessor does
        // not end it.
        return child ? new CGraphicData(file_, child) : nullptr;
    }
    int32_t GetAttribute(const wchar_t* name, wchar_t* buffer) override {
        return element_ ? file_->GetAttribute(element_, name, buffer, L"") : 0;
    }
    int32_t GetAttributeFloat(const wchar_t* name, float* out) override {
        return element_ ? FiniteAttribute(file_, element_, name, *out) : 0;
    }
    int32_t GetAttributeInt(const wchar_t* name, int32_t* out) override {
        return element_ ? file_->GetAttributeInt(element_, name, *out, 0) : 0;
    }
    int32_t GetAttributeLong(const wchar_t* name, LONG* out) override {
        return element_ ? file_->GetAttributeLong(element_, name, *out, 0) : 0;
    }
    int32_t SetAttribute(const wchar_t* name, const wchar_t* value) override {
        return element_ ? file_->SetAttribute(element_, name, value, true) : 0;
    }
    int32_t SetAttributeFloat(const wchar_t* name, float value) override {
        return element_ ? file_->SetAttributeFloat(element_, name, value, true) : 0;
    }
    int32_t SetAttributeInt(const wchar_t* name, int32_t value) override {
        return element_ ? file_->SetAttributeInt(element_, name, value, true) : 0;
    }
    int32_t SetAttributeLong(const wchar_t* name, LONG value) override {
        return element_ ? file_->SetAttributeLong(element_, name, value, true) : 0;
    }

private:
    ~CGraphicData() = default;
    // Borrowed from the page file object, which releases it in Close, so an accessor must not be
    // used after that.
    IXmlFile* file_;
    XmlNode element_;
};

class CPageFrontFile final : public IPageFrontFile {
public:
    // A file that opens is used as it is, and a path that does not exist gets a new svg document.
    // A path that exists but does not open leaves the object without a file or root.
    explicit CPageFrontFile(const wchar_t* path) {
        if (Open(path)) {
            // Open may have set mode 1 on finding a foreground group. The object still starts in
            // mode 0, so a caller that wants the group calls SetForegroundMode before any object
            // call.
            foregroundMode_ = 0;
            return;
        }
        if (os::PathExists(os::ToUtf8(path ? path : L""))) return;  // unreadable: leave it untouched
        // The failed Open has already released file_, so MakeFile creates a fresh one here. Saving
        // the new document is left to the caller.
        if (!MakeFile() || !file_->Create(path, L"svg") || !(root_ = file_->GetRoot())) Drop();
        foregroundMode_ = 0;
    }

    LONG Init() override { return 0; }
    void Release() override {
        // Passes 0, so a caller that wants its edits kept calls Save first.
        Close(0);
        delete this;
    }
    void Save() override {
        if (file_) file_->Save();
    }
    // The nodes are dropped before the file they belong to is closed and released. A second call
    // finds file_ null and does no harm, which Open and Release rely on. The mode is left as it
    // was.
    void Close(int32_t save) override {
        root_.reset();
        container_.reset();
        current_.reset();
        if (file_) {
            file_->Close(save != 0);
            Drop();
        }
    }
    IXmlStream* CreateStream() override { return file_ ? file_->CreateStream() : nullptr; }
    int32_t Open(const wchar_t* path) override {
        Close(0);
        // The tests run left to right, so file_ is used only after MakeFile has succeeded. A file
        // without a root counts as a failure, and Close then clears whatever was half opened.
        if (!MakeFile() || !path || !*path || !file_->Open(path) || !(root_ = file_->GetRoot())) {
            Close(0);
            return 0;
        }
        foregroundMode_ = FindForeground() ? 1 : 0;
        return 1;
    }
    int32_t GetForegroundMode() override { return foregroundMode_; }
    // container_ stays once it is set: if an object call in mode 0 has made the root the
    // container, a later mode 1 does not move it, and mode 0 does not clear it. The result tells
    // whether a container is held, not whether the mode changed.
    int32_t SetForegroundMode(int32_t mode) override {
        foregroundMode_ = mode;
        if (!root_) return 0;
        if (mode && !container_) {
            container_ = FindForeground();
            if (!container_) {
                container_ = file_->AddChild(root_, L"foreground", nullptr);
                // FindForeground looks for this class and not for the element name, so this
                // element and the g made by EnsureContainer are both found again.
                if (container_) file_->SetAttribute(container_, L"class", L"foreground", true);
            }
        }
        return container_ ? 1 : 0;
    }
    int32_t GetFormat(wchar_t* buffer) override {
        return root_ ? file_->GetAttribute(root_, L"format", buffer, L"") : 0;
    }
    int32_t SetFormat(const wchar_t* text) override {
        return root_ ? file_->SetAttribute(root_, L"format", text, true) : 0;
    }
    int32_t GetSize(SIZE* out) override {
        if (!root_) return 0;
        // Each side falls back on its own: a root with width 1024 and no height gives 1024 by 600,
        // and the result is still 1.
        int width = 800, height = 600;
        file_->GetAttributeInt(root_, L"width", width, 800);
        file_->GetAttributeInt(root_, L"height", height, 600);
        *out = SIZE{width, height};
        return 1;
    }
    int32_t SetSize(int32_t width, int32_t height) override {
        if (!root_) return 0;
        file_->SetAttributeInt(root_, L"width", width, true);
        file_->SetAttributeInt(root_, L"height", height, true);
        return 1;
    }
    int32_t GetTitle(wchar_t* buffer) override {
        XmlNode title = Child(L"title");
        // A missing title gives 0 and leaves the buffer alone; a title that is there but empty
        // gives 1.
        if (!title) return 0;
        file_->GetText(title, buffer);
        return 1;
    }
    int32_t SetTitle(const wchar_t* text) override {
        if (!root_) return 0;
        // An existing title is changed in place, so repeated calls do not pile up title elements.
        if (XmlNode title = Child(L"title")) return file_->SetText(title, text);
        return file_->AddChild(root_, L"title", text) ? 1 : 0;
    }
    int32_t GetBackgroundColor(osui::gfx::Color* out) override {
        XmlNode rect = Child(L"rect");
        std::wstring fill;
        if (!rect || !file_->GetAttributeString(rect, L"fill", fill)) return 0;
        return ColorSvg2Gdiplus(fill.c_str(), *out, 1.0f);
    }
    int32_t SetBackgroundColor(uint32_t argb) override {
        if (!root_) return 0;
        std::wstring fill;
        // Filled by the conversion but not written to the file; GetBackgroundColor reads the
        // colour back with 1.0f.
        float opacity = 1;
        if (!ColorGdiplus2Svg(osui::gfx::Color{argb}, fill, opacity)) return 0;
        if (XmlNode rect = Child(L"rect")) return file_->SetAttribute(rect, L"fill", fill.c_str(), true);
        XmlNode rect = file_->AddChild(root_, L"rect", nullptr);
        if (!rect) return 0;
        file_->SetAttribute(rect, L"x", L"0", true);
        file_->SetAttribute(rect, L"y", L"0", true);
        // Percentages keep the rectangle as large as the page when SetSize changes the size later.
        file_->SetAttribute(rect, L"width", L"100%", true);
        file_->SetAttribute(rect, L"height", L"100%", true);
        file_->SetAttribute(rect, L"fill", fill.c_str(), true);
        return 1;
    }
    int32_t GetBackgroundImage(wchar_t* path, SIZE* size) override {
        XmlNode image = Child(L"image");
        if (!image) return 0;
        // The size is optional; a caller that wants only the path passes null.
        if (size) {
            int width = 0, height = 0;
            file_->GetAttributeInt(image, L"image-width", width, 0);
            file_->GetAttributeInt(image, L"image-height", height, 0);
            *size = SIZE{width, height};
        }
        return file_->GetAttribute(image, L"xlink:href", path, L"");
    }
    int32_t SetBackgroundImage(const wchar_t* path, int32_t) override {
        if (!root_) return 0;
        XmlNode rect = Child(L"rect");
        if (!rect) return 1;
        file_->SetAttributeInt(rect, L"image-width", 3000, true);
        file_->SetAttributeInt(rect, L"image-height", 2250, true);
        file_->SetAttribute(rect, L"xmlns:xlink", kXlinkNamespace, true);
        return file_->SetAttribute(rect, L"xlink:href", path, true);
    }
    int32_t GetGrid(PageGridInfo* out) override {
        XmlNode grid = Child(L"grid");
        if (!grid) return 0;
        std::wstring text;
        std::list<int> spacings;
        file_->GetAttributeString(grid, L"grid-style", text);
        // The text "20,30" gives 20 across and 30 down. With a single number front and back are
        // the same element, so "20" gives 20 both ways. Text that does not parse gives 0 and 0.
        const bool spaced = IntSvg2list(text.c_str(), spacings) && !spacings.empty();
        out->spacingX = spaced ? spacings.front() : 0;
        out->spacingY = spaced ? spacings.back() : 0;
        osui::gfx::Color colour{0xFF000000};
        // Black stands in for a missing or unreadable stroke, and is set again in case a failed
        // conversion has changed colour. SetGrid falls back to the same black.
        if (!file_->GetAttributeString(grid, L"stroke", text) || !ColorSvg2Gdiplus(text.c_str(), colour, 1.0f))
            colour = osui::gfx::Color{0xFF000000};
        out->colour = colour.Argb;
        FiniteAttribute(file_, grid, L"stroke-width", out->width);
        int dash = 0;
        if (!file_->GetAttributeString(grid, L"stroke-dasharray", text) || !DashSvg2Gdiplus(text.c_str(), dash))
            dash = 0;
        out->dashStyle = dash;
        return 1;
    }
    int32_t SetGrid(const PageGridInfo* info) override {
        if (!root_ || !info) return 0;
        XmlNode grid = Child(L"grid");
        if (!grid) grid = file_->AddChild(root_, L"grid", nullptr);
        if (!grid) return 0;
        const std::wstring style = std::to_wstring(info->spacingX) + L"," + std::to_wstring(info->spacingY);
        file_->SetAttribute(grid, L"grid-style", style.c_str(), true);
        std::wstring text;
        float opacity = 1;
        if (!ColorGdiplus2Svg(osui::gfx::Color{info->colour}, text, opacity)) text = L"#000000";
        file_->SetAttribute(grid, L"stroke", text.c_str(), true);
        // The cast cuts off the fraction, so a width of 1.5 is stored as 1 and reads back as 1.
        file_->SetAttributeInt(grid, L"stroke-width", static_cast<int>(info->width), true);
        text.clear();
        if (!DashGdiplus2Svg(info->dashStyle, text)) text = L"0";
        file_->SetAttribute(grid, L"stroke-dasharray", text.c_str(), true);
        return 1;
    }
    // Starts a walk that GetNextObject continues through current_. Passing false keeps reading
    // from adding a foreground group to the file. In mode 0 the walk runs over the root's
    // children, so title, rect and grid elements come up as well.
    IGraphicData* GetFirstObject() override {
        if (!EnsureContainer(false)) return nullptr;
        current_ = file_->GetFirstChild(container_);
        return Accessor();
    }
    IGraphicData* GetNextObject() override {
        if (!root_ || !current_) return nullptr;
        // After the last sibling current_ is empty, and further calls give null until
        // GetFirstObject starts again.
        current_ = file_->GetNextSibling(current_);
        return Accessor();
    }
    IGraphicData* AddObject(const wchar_t* name) override {
        if (!EnsureContainer(true)) return nullptr;
        // Moves the shared cursor, so adding during a walk makes GetNextObject go on from the new
        // element.
        current_ = file_->AddChild(container_, name, nullptr);
        return Accessor();
    }
    // The source's first element that names its class moves into the object container: it leaves the
    // source and arrives whole (attributes, text, children). An element that would end up inside
    // itself, or whose content the page file cannot hold, stays where it is and gives null.
    IGraphicData* AppendObject(IXmlStream* source) override {
        if (!source || !EnsureContainer(true)) return nullptr;
        XmlNode element = source->GetRoot();
        std::wstring type;
        // The search goes down through first children and does not look at their siblings. A class
        // of one character or none does not count.
        while (element && !(source->GetAttributeBstr(element, L"class", type) && type.size() > 1))
            element = source->GetFirstChild(element);
        // The source may be a stream on this same file. If the element held the container, the
        // copy would land inside the element being copied, and removing the original would take
        // the copy with it.
        if (!element || IsSelfOrAncestor(element, container_)) return nullptr;
        XmlNode moved = CopyInto(source, element, container_);
        if (!moved) return nullptr;
        // Done only after the whole copy has succeeded, so a refused element is still in the
        // source.
        source->RemoveNode(element, false);
        current_ = moved;
        Save();
        return Accessor();
    }
    // In mode 0 the container is the root, so title, rect and grid go too and have to be written
    // again afterwards. current_ is not reset; start a new walk with GetFirstObject.
    int32_t RemoveAllObjects() override {
        if (!EnsureContainer(false)) return 0;
        file_->RemoveAllChildren(container_);
        return 1;
    }
    int32_t GetAttribute(const wchar_t* name, wchar_t* buffer) override {
        return root_ ? file_->GetAttribute(root_, name, buffer, L"") : 0;
    }
    int32_t GetAttributeFloat(const wchar_t* name, float* out) override {
        return root_ ? FiniteAttribute(file_, root_, name, *out) : 0;
    }
    int32_t GetAttributeLong(const wchar_t* name, LONG* out) override {
        return root_ ? file_->GetAttributeLong(root_, name, *out, 0) : 0;
    }
    int32_t SetAttribute(const wchar_t* name, const wchar_t* value) override {
        return root_ ? file_->SetAttribute(root_, name, value, true) : 0;
    }
    int32_t SetAttributeFloat(const wchar_t* name, float value) override {
        return root_ ? file_->SetAttributeFloat(root_, name, value, true) : 0;
    }
    int32_t SetAttributeLong(const wchar_t* name, LONG value) override {
        return root_ ? file_->SetAttributeLong(root_, name, value, true) : 0;
    }
    // Ownership stays here: Close still releases the file, and the pointer is good only until
    // then.
    IXmlFile* GetXmlFile() override { return file_; }

private:
    ~CPageFrontFile() = default;

    bool MakeFile() {
        if (!file_) Util::Common::CreateXmlObject(L"XmlFile", reinterpret_cast<void**>(&file_));
        return file_ != nullptr;
    }
    // Clears root_ together with file_. The other methods test root_ alone before using file_, so
    // a root must not outlive its file.
    void Drop() {
        if (file_) file_->Release();
        file_ = nullptr;
        root_.reset();
    }
    XmlNode Child(const wchar_t* name) { return root_ ? file_->SelectNode(root_, name) : XmlNode(); }
    XmlNode FindForeground() { return root_ ? file_->FindChildByAttr(root_, L"class", L"foreground") : XmlNode(); }
    // Settles the container once and caches it until Close. In mode 0 it is the root; otherwise it
    // is the foreground group, which is added only when create is true. False means there is no
    // root or no group.
    bool EnsureContainer(bool create) {
        if (!root_) return false;
        if (container_) return true;
        if (!foregroundMode_) {
            container_ = root_;
            return true;
        }
        container_ = FindForeground();
        if (!container_ && create) {
            container_ = file_->AddChild(root_, L"g", nullptr);
            if (container_) file_->SetAttribute(container_, L"class", L"foreground", true);
        }
        return static_cast<bool>(container_);
    }
    bool IsSelfOrAncestor(const XmlNode& element, XmlNode node) {
        for (; node; node = file_->GetParent(node))
            if (node == element) return true;
        return false;
    }
    // A copy of the source element under `parent`: attributes in order, text and child elements. Walked
    // with an explicit stack, so a deeply nested source cannot exhaust ours. Comments and processing
    // instructions are left out. Text after a child element has no place the XML objects can make; such
    // an element is not copied at all (null) rather than copied with its text lost.
    XmlNode CopyInto(IXmlStream* source, const XmlNode& element, const XmlNode& parent) {
        struct Level {
            XmlNode from, to;
            int next = 1;  // position of the next child node to copy, counting from 1
            bool hasElement = false;
            std::wstring text;
        };
        XmlNode top = CopyElement(source, element, parent);
        if (!top) return {};
        std::vector<Level> stack{{element, top, 1, false, {}}};
        while (!stack.empty()) {
            // Children are fetched by position, so the source must not change during the walk.
            // When no node is left at that position the level is finished and its parent goes on
            // with its own next.
            const std::wstring path = L"node()[" + std::to_wstring(stack.back().next++) + L"]";
            XmlNode child = source->SelectNode(stack.back().from, path.c_str());
            if (!child) {
                stack.pop_back();
                continue;
            }
            // A reference into the vector: push_back may move the levels, so level must not be
            // used after it.
            Level& level = stack.back();
            bool copied = true;
            // Comments and processing instructions match neither test, so copied stays true and
            // they are passed over.
            if (source->SelectNode(child, L"self::*")) {
                level.hasElement = true;
                XmlNode to = CopyElement(source, child, level.to);
                copied = static_cast<bool>(to);
                if (copied) stack.push_back({child, to, 1, false, {}});
            } else if (source->SelectNode(child, L"self::text()")) {
                std::wstring text;
                source->GetTextString(child, text);
                // SetText gets all the text gathered so far, as a comment can split it. For ab, a
                // comment, then cd, the first call writes "ab" and the second "abcd".
                level.text += text;
                copied = !level.hasElement && file_->SetText(level.to, level.text.c_str());
            }
            if (!copied) {
                // Removing the top takes everything copied so far with it, so no partial object
                // stays in the page.
                file_->RemoveNode(top, false);
                return {};
            }
        }
        return top;
    }
    // The element itself and its attributes, added under `parent`; null when either does not go in.
    XmlNode CopyElement(IXmlStream* source, const XmlNode& element, const XmlNode& parent) {
        wchar_t name[kXmlBufferChars] = {};
        if (!source->GetNodeName(element, name)) return {};
        XmlNode copy = file_->AddChild(parent, name, nullptr);
        if (!copy) return {};
        const int count = source->GetAttributeCount(element);
        for (int i = 0; i < count; ++i) {
            wchar_t attribute[kXmlBufferChars] = {};
            std::wstring value;
            if (!source->GetAttributeName(element, i, attribute) ||
                !source->GetAttributeBstr(element, attribute, value) ||
                !file_->SetAttribute(copy, attribute, value.c_str(), true)) {
                // One attribute that cannot be read or written fails the whole element, and the
                // half-made copy is taken out again.
                file_->RemoveNode(copy, false);
                return {};
            }
        }
        return copy;
    }
    // Makes a new accessor on each call, which the caller must Release. An empty cursor gives
    // null, which is how a walk ends.
    IGraphicData* Accessor() { return current_ ? new CGraphicData(file_, current_) : nullptr; }

    IXmlFile* file_ = nullptr;
    XmlNode root_, container_, current_;
    int32_t foregroundMode_ = 0;
};

}  // namespace

// Gives an object even when the file could not be opened or made; GetXmlFile then returns null.
// The caller ends it with Release.
IPageFrontFile* CreatePageFrontFile(const wchar_t* path) { return new CPageFrontFile(path); }

}  // namespace docvault
