// The clipboard on the toolkit's clipboard: text, pictures and registered formats (as MIME types of
// their own), so other programs see what the components copy.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QThread>
#include <map>

#include "Internal.h"
#include "osui/App.h"
#include "osui/Clipboard.h"

namespace {

// Guards the two format tables and the number counter. Registration holds it over both lookup and
// insert, so two threads registering one name get the same number.
std::mutex g_lock;
std::map<std::wstring, UINT> g_formats;  // upper-cased name -> number
// Keeps the spelling of the first registration, because that spelling becomes part of the MIME
// type.
std::map<UINT, std::wstring> g_names;
UINT g_nextFormat = 0xC000;
bool g_open = false;
DWORD g_openThread = 0;
// What is being written between EmptyClipboard and CloseClipboard.
std::unique_ptr<QMimeData> g_pending;

// Null without a graphical application or off the user-interface thread; callers then fall back on
// g_pending or report no data.
QClipboard* Board() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !osui::IsUiThread()) return nullptr;
    return QGuiApplication::clipboard();
}

// Empty for a number that was never registered, which the callers take as "no such format".
QString MimeOf(UINT format) {
    std::lock_guard lock(g_lock);
    auto it = g_names.find(format);
    if (it == g_names.end()) return {};
    return QStringLiteral("application/x-whiteboard-format;name=") + QString::fromStdWString(it->second);
}

// Writing needs an open clipboard, and from the same thread that opened it.
bool Writable() { return g_open && g_openThread == GetCurrentThreadId(); }

// Without a preceding EmptyClipboard the new data starts as a copy of what the clipboard holds, so
// setting text keeps the other formats. After EmptyClipboard an empty object is already there and
// nothing is copied in.
QMimeData& Pending() {
    if (!g_pending) {
        g_pending = std::make_unique<QMimeData>();
        if (QClipboard* b = Board())
            if (const QMimeData* cur = b->mimeData())
                for (const QString& f : cur->formats()) g_pending->setData(f, cur->data(f));
    }
    return *g_pending;
}

// Unpublished data comes first, so a reader between EmptyClipboard and CloseClipboard sees what
// was written so far.
const QMimeData* Current() {
    if (g_pending) return g_pending.get();
    QClipboard* b = Board();
    return b ? b->mimeData() : nullptr;
}

}  // namespace

// Names match without regard to case: "Foo" and "FOO" get one number. A null or empty name gives
// 0.
UINT RegisterClipboardFormatW(const wchar_t* name) {
    if (!name || !*name) return 0;
    std::wstring key(name);
    for (auto& c : key) c = static_cast<wchar_t>(towupper(c));
    std::lock_guard lock(g_lock);
    auto it = g_formats.find(key);
    if (it != g_formats.end()) return it->second;
    UINT id = g_nextFormat++;
    g_formats[key] = id;
    g_names[id] = name;
    return id;
}

BOOL OpenClipboard(HWND) {
    // A second open fails even on the thread that holds the clipboard.
    if (g_open) return FALSE;
    g_open = true;
    g_openThread = GetCurrentThreadId();
    return TRUE;
}

BOOL CloseClipboard() {
    if (!Writable()) return FALSE;
    // Without the toolkit's clipboard (no user-interface thread) the data stays here.
    if (QClipboard* b = Board(); b && g_pending) b->setMimeData(g_pending.release());
    g_open = false;
    return TRUE;
}

// Clears only the pending data; the toolkit's clipboard keeps its contents until CloseClipboard
// hands over the new object.
BOOL EmptyClipboard() {
    if (!Writable()) return FALSE;
    g_pending = std::make_unique<QMimeData>();
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    const QMimeData* d = Current();
    if (!d) return FALSE;
    switch (format) {
        case CF_TEXT:
        case CF_UNICODETEXT: return d->hasText() ? TRUE : FALSE;
        case CF_BITMAP:
        case CF_DIB: return d->hasImage() ? TRUE : FALSE;
        default: {
            QString mime = MimeOf(format);
            return !mime.isEmpty() && d->hasFormat(mime) ? TRUE : FALSE;
        }
    }
}

namespace osui {

BOOL SetClipboardText(const std::wstring& text) {
    if (!Writable()) return FALSE;
    Pending().setText(QString::fromStdWString(text));
    return TRUE;
}

std::optional<std::wstring> GetClipboardText() {
    const QMimeData* d = Current();
    if (!d || !d->hasText()) return std::nullopt;
    return d->text().toStdWString();
}

BOOL SetClipboardPicture(const Pixels& picture) {
    // Refuses a pixel buffer shorter than width times height, since the image below reads that
    // many pixels from it.
    if (!Writable() || picture.width <= 0 || picture.height <= 0 ||
        picture.argb.size() < static_cast<size_t>(picture.width) * picture.height)
        return FALSE;
    QImage img(reinterpret_cast<const uchar*>(picture.argb.data()), picture.width, picture.height, picture.width * 4,
               QImage::Format_ARGB32_Premultiplied);
    // The image above only borrows the caller's pixels; the deep copy lets the clipboard data
    // outlive the picture.
    Pending().setImageData(img.copy());
    return TRUE;
}

std::optional<Pixels> GetClipboardPicture() {
    const QMimeData* d = Current();
    if (!d || !d->hasImage()) return std::nullopt;
    QImage img = qvariant_cast<QImage>(d->imageData()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Image data that does not convert to a picture ends up here as a null image.
    if (img.isNull()) return std::nullopt;
    Pixels out;
    out.width = img.width();
    out.height = img.height();
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(img.constScanLine(y)), out.width,
                    out.argb.begin() + static_cast<ptrdiff_t>(y) * out.width);
    return out;
}

BOOL SetClipboardBytes(UINT format, const std::vector<uint8_t>& bytes) {
    QString mime = MimeOf(format);
    // An unregistered format has no MIME type, so nothing can be stored for it.
    if (!Writable() || mime.isEmpty()) return FALSE;
    Pending().setData(mime, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    return TRUE;
}

std::optional<std::vector<uint8_t>> GetClipboardBytes(UINT format) {
    QString mime = MimeOf(format);
    const QMimeData* d = Current();
    if (!d || mime.isEmpty() || !d->hasFormat(mime)) return std::nullopt;
    QByteArray b = d->data(mime);
    return std::vector<uint8_t>(b.begin(), b.end());
}

}  // namespace osui
