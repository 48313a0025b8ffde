// The message box's layout: the text wrapped and measured in the font its static control draws in.
#include "MessageBoxLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace osui::detail {
namespace {

constexpr int kMargin = 16;          // around the text, and below the buttons
constexpr int kTextToButtons = 14;   // between the text and the button row
constexpr int kLeastWidth = 300;     // a box with a short text
constexpr int kWorkShareOfText = 60; // the text wraps at this percentage of the work area's width

struct WrappedText {
    QString lines;  // the lines joined with line breaks
    int width = 0, height = 0;
};

QString WithoutTrailingSpaces(QString line) {
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    return line;
}

// Wraps each paragraph of `text` at `maxWidth` pixels: at word boundaries, and inside a word (a long
// path) that is wider than a line. Measured as the static control draws: the default font on an image.
WrappedText Wrap(const QString& text, int maxWidth) {
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFont font(QFont(), &device);
    const qreal leading = std::max<qreal>(0, QFontMetricsF(font, &device).leading());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    qreal width = 0, height = 0;
    for (const QString& paragraph : QString(text).remove(QChar('\r')).split(QChar('\n'))) {
        QTextLayout layout(paragraph, font, &device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(maxWidth);
            width = std::max(width, line.naturalTextWidth());
            height += leading + line.height();
            lines << WithoutTrailingSpaces(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    // A pixel to spare each way: the control wraps again at its own width, which must not break a line.
    return {lines.join(QChar('\n')), int(std::ceil(width)) + 2, int(std::ceil(height)) + 2};
}

int ButtonRowWidth(int buttons) {
    return buttons * kMessageBoxButtonWidth + std::max(0, buttons - 1) * kMessageBoxButtonGap;
}

}  // namespace

MessageBoxLayout LayOutMessageBox(const std::wstring& text, int buttons, const RECT& work) {
    const int workWidth = std::max<int>(1, work.right - work.left);
    const int workHeight = std::max<int>(1, work.bottom - work.top);
    const int below = kTextToButtons + kMessageBoxButtonHeight + kMargin;  // the text's bottom to the box's
    const QString whole = QString::fromStdWString(text);
    WrappedText wrapped = Wrap(whole, std::max(kLeastWidth, workWidth * kWorkShareOfText / 100) - 2 * kMargin);
    if (kMargin + wrapped.height + below > workHeight)  // too tall: the whole width of the work area
        wrapped = Wrap(whole, std::max(1, workWidth - 2 * kMargin));
    MessageBoxLayout out;
    const int rowWidth = ButtonRowWidth(buttons);
    out.client.cx = std::min(workWidth, std::max({kLeastWidth, rowWidth + 2 * kMessageBoxButtonGap,
                                                  wrapped.width + 2 * kMargin}));
    out.client.cy = std::min(workHeight, kMargin + wrapped.height + below);
    const int textHeight = std::max(0, out.client.cy - kMargin - below);
    out.textRect = RECT{kMargin, kMargin, out.client.cx - kMargin, kMargin + textHeight};
    out.shownText = wrapped.lines.toStdWString();
    out.firstButton = POINT{std::max(0, (out.client.cx - rowWidth) / 2), out.textRect.bottom + kTextToButtons};
    return out;
}

RECT PlaceMessageBox(SIZE size, const RECT& around, const RECT& work) {
    LONG left = around.left + (around.right - around.left - size.cx) / 2;
    LONG top = around.top + (around.bottom - around.top - size.cy) / 2;
    left = std::max(work.left, std::min<LONG>(left, work.right - size.cx));
    top = std::max(work.top, std::min<LONG>(top, work.bottom - size.cy));
    return RECT{left, top, std::min<LONG>(left + size.cx, work.right), std::min<LONG>(top + size.cy, work.bottom)};
}

}  // namespace osui::detail
