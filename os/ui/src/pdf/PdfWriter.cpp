// Writing PDF files of page pictures (from files or straight from memory). Each picture is compressed on a worker thread while the next
// pages are made, and written in page order: compressing on the caller's thread was most of an export's
// time. The file is written here rather than through the toolkit's PDF painter, which compresses every
// picture on the painting thread.
#include <QDateTime>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <deque>
#include <chrono>
#include <future>
#include <optional>
#include <vector>

#include "oscore/Process.h"
#include "osui/Pdf.h"
#include "osui/RowDeflate.h"

namespace osui {
namespace {

// Pictures are stored as Flate streams with the PNG predictors ("up" rows at zlib's fastest level).

// The default page of a file closed without pages (A4 in points), as readers refuse a file of none.
constexpr int32_t kEmptyWidth = 595, kEmptyHeight = 842;

bool SideFits(double side) {
    return side >= 1.0 && side <= kMaxPdfSide;
}

// A page picture's pixels as the file stores them: RGB rows, laid on white (a page is opaque, so no
// mask is written).
QImage Opaque(const QImage& picture) {
    QImage image = picture;
    if (picture.hasAlphaChannel()) {
        image = QImage(picture.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).drawImage(0, 0, picture);
    }
    if (image.format() != QImage::Format_RGB888) image = image.convertToFormat(QImage::Format_RGB888);
    return image;
}

// The picture's rows through zlib; empty when zlib fails.
QByteArray Compressed(const RowPicture& rows) {
    const std::vector<uint8_t> stream = DeflateRowsUp(rows, 1);  // pictures are compressed side by side
    return QByteArray(reinterpret_cast<const char*>(stream.data()), qsizetype(stream.size()));
}

struct Picture {
    int width = 0, height = 0;
    QByteArray data;  // compressed rows; empty when compressing failed
};

// A page made but not yet written: its size and its pictures being compressed, in drawing order.
struct Page {
    int32_t width = 0, height = 0;
    std::vector<std::future<Picture>> pictures;
    bool Ready() {
        return std::all_of(pictures.begin(), pictures.end(), [](const std::future<Picture>& p) {
            return p.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }
    void Wait() {
        for (const std::future<Picture>& p : pictures) p.wait();
    }
};

// A PDF text string: UTF-16 with its byte-order mark, in hex, so any name is written as it is.
QByteArray TextString(const std::wstring& text) {
    QByteArray out = "<FEFF";
    for (const QChar unit : QString::fromStdWString(text))
        out += QByteArray::number(unsigned(unit.unicode()) | 0x10000u, 16).mid(1).toUpper();
    return out + ">";
}

}  // namespace

struct PdfWriter::State {
    QSaveFile file;
    PdfInfo info;
    bool inPage = false, failed = false;
    std::optional<Page> open;
    std::deque<Page> pending;  // in page order
    std::vector<qint64> offsets{0};  // of every object by its number; 0 is no object
    std::vector<int> pageObjects;
    size_t ahead = std::clamp<size_t>(os::UsableProcessors() / 2, 1, 8);
    static constexpr int kCatalog = 1, kPages = 2, kInfo = 3;

    explicit State(const QString& path) : file(path) { offsets.resize(4, 0); }

    void Write(const QByteArray& bytes) {
        if (!failed && file.write(bytes) != bytes.size()) failed = true;
    }
    int NewObject() {
        offsets.push_back(0);
        return int(offsets.size() - 1);
    }
    void BeginObject(int number) {
        offsets[size_t(number)] = file.pos();
        Write(QByteArray::number(number) + " 0 obj\n");
    }
    void Stream(int number, const QByteArray& dictionary, const QByteArray& data) {
        BeginObject(number);
        Write("<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n");
        Write(data);
        Write("\nendstream\nendobj\n");
    }
    void WritePage(Page& page) {
        const int self = NewObject(), contents = NewObject();
        pageObjects.push_back(self);
        QByteArray names, draw;
        for (size_t i = 0; i < page.pictures.size(); ++i) {
            const Picture picture = page.pictures[i].get();
            if (picture.data.isEmpty()) {
                failed = true;
                continue;
            }
            const int image = NewObject();
            const QByteArray name = "/Im" + QByteArray::number(qsizetype(i));
            names += name + " " + QByteArray::number(image) + " 0 R ";
            // One picture pixel to a point, from the page's top-left corner.
            draw += "q " + QByteArray::number(picture.width) + " 0 0 " + QByteArray::number(picture.height) + " 0 " +
                    QByteArray::number(page.height - picture.height) + " cm " + name + " Do Q\n";
            Stream(image,
                   "/Type /XObject /Subtype /Image /Width " + QByteArray::number(picture.width) + " /Height " +
                       QByteArray::number(picture.height) +
                       " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 15 "
                       "/Colors 3 /BitsPerComponent 8 /Columns " +
                       QByteArray::number(picture.width) + " >>",
                   picture.data);
        }
        Stream(contents, "", draw);
        BeginObject(self);
        Write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(page.width) + " " +
              QByteArray::number(page.height) + "] /Resources << " +
              (names.isEmpty() ? QByteArray() : "/XObject << " + names + ">> ") + ">> /Contents " +
              QByteArray::number(contents) + " 0 R >>\nendobj\n");
    }
    // Writes the pages whose pictures are ready, and waits for the oldest while too many are under way.
    void WriteReady(bool all) {
        while (!pending.empty()) {
            if (!all && pending.size() <= ahead && !pending.front().Ready()) break;
            WritePage(pending.front());
            pending.pop_front();
        }
    }
    void WriteEnd() {
        BeginObject(kCatalog);
        Write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
        QByteArray kids;
        for (const int page : pageObjects) kids += QByteArray::number(page) + " 0 R ";
        BeginObject(kPages);
        Write("<< /Type /Pages /Kids [ " + kids + "] /Count " + QByteArray::number(qsizetype(pageObjects.size())) +
              " >>\nendobj\n");
        const QByteArray date = "(D:" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss").toLatin1() + "Z)";
        BeginObject(kInfo);
        Write("<< /Creator " + TextString(info.creator) + " /Producer " + TextString(info.creator) + " /Title " +
              TextString(info.title) + " /CreationDate " + date + " >>\nendobj\n");
        const qint64 xref = file.pos();
        QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(offsets.size())) + "\n0000000000 65535 f \n";
        for (size_t n = 1; n < offsets.size(); ++n)
            table += QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n";
        Write(table + "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets.size())) +
              " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    }
};

PdfWriter::PdfWriter() = default;
PdfWriter::~PdfWriter() {
    if (!state_) return;
    for (Page& page : state_->pending) page.Wait();
    if (state_->open) state_->open->Wait();
    state_->file.cancelWriting();
}

bool PdfWriter::Open(const std::wstring& path, const PdfInfo& info) {
    state_.reset();
    if (path.empty()) return false;
    auto state = std::make_unique<State>(QString::fromStdWString(path));
    if (!state->file.open(QIODevice::WriteOnly)) return false;
    state->info = info;
    state->Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    state_ = std::move(state);
    return true;
}

bool PdfWriter::IsOpen() const {
    return state_ != nullptr;
}

bool PdfWriter::BeginPage(int32_t width, int32_t height) {
    if (!state_ || state_->inPage || !SideFits(width) || !SideFits(height)) return false;
    state_->open.emplace();
    state_->open->width = width;
    state_->open->height = height;
    state_->inPage = true;
    return true;
}

bool PdfWriter::AddImage(const std::wstring& picturePath) {
    if (!state_ || !state_->inPage) return false;
    QImageReader reader(QString::fromStdWString(picturePath));
    reader.setAllocationLimit(int(kMaxPdfRenderPixels * 4 / (1024 * 1024)));
    QImage read = reader.read();
    if (read.isNull()) return false;
    state_->open->pictures.push_back(std::async(std::launch::async, [read = std::move(read)] {
        const QImage image = Opaque(read);
        const size_t rowBytes = size_t(image.width()) * 3;
        const RowPicture rows{image.constBits(), ptrdiff_t(image.bytesPerLine()), rowBytes, rowBytes, image.height(),
                              [rowBytes](const uint8_t* row, uint8_t* out) { std::memcpy(out, row, rowBytes); }, false};
        return Picture{image.width(), image.height(), Compressed(rows)};
    }));
    return true;
}

bool PdfWriter::AddPixels(const uint8_t* rows, int32_t width, int32_t height, int32_t stride, int32_t bytesPerPixel) {
    if (!state_ || !state_->inPage || !rows || width < 1 || height < 1 || (bytesPerPixel != 3 && bytesPerPixel != 4) ||
        int64_t(width) * height > kMaxPdfRenderPixels || int64_t(stride) < int64_t(width) * bytesPerPixel)
        return false;
    const size_t sourceBytes = size_t(width) * size_t(bytesPerPixel);
    std::vector<uint8_t> copy(sourceBytes * size_t(height));
    for (int32_t y = 0; y < height; ++y) std::memcpy(copy.data() + sourceBytes * size_t(y), rows + ptrdiff_t(y) * stride, sourceBytes);
    state_->open->pictures.push_back(std::async(std::launch::async, [=, copy = std::move(copy)] {
        const auto toRgb = [=](const uint8_t* row, uint8_t* out) {
            for (int32_t x = 0; x < width; ++x, row += bytesPerPixel, out += 3) out[0] = row[2], out[1] = row[1], out[2] = row[0];
        };
        const RowPicture picture{copy.data(), ptrdiff_t(sourceBytes), sourceBytes, size_t(width) * 3, height, toRgb, false};
        return Picture{width, height, Compressed(picture)};
    }));
    return true;
}

bool PdfWriter::EndPage() {
    if (!state_ || !state_->inPage) return false;
    state_->inPage = false;
    state_->pending.push_back(std::move(*state_->open));
    state_->open.reset();
    state_->WriteReady(false);
    return true;
}

bool PdfWriter::Close() {
    if (!state_) return false;
    std::unique_ptr<State> state = std::move(state_);
    if (state->inPage) {
        state->pending.push_back(std::move(*state->open));
        state->open.reset();
    }
    state->WriteReady(true);
    if (state->pageObjects.empty()) {
        Page empty{kEmptyWidth, kEmptyHeight, {}};
        state->WritePage(empty);
    }
    state->WriteEnd();
    if (state->failed) {
        state->file.cancelWriting();
        return false;
    }
    return state->file.commit();
}

}  // namespace osui
