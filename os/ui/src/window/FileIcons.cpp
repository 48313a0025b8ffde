/*
 * Paints the platform's icon for an existing file onto an opaque white square and returns the
 * pixels as a 32-bit bitmap; a missing file or a size outside 1 to 1024 gives null.
 */
#include "osui/FileIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include "osui/Gdi.h"

namespace osui {

HBITMAP FileIconBitmap(const std::wstring& path, int size) {
    const QFileInfo file(QString::fromStdWString(path));
    if (size <= 0 || size > 1024 || !file.exists()) return nullptr;
    static QFileIconProvider provider;  // user-interface thread only
    const QIcon icon = provider.icon(file);
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter p(&picture);
        icon.paint(&p, QRect(0, 0, size, size));
    }
    return CreateBitmap(size, size, 1, 32, picture.constBits());
}

}  // namespace osui
