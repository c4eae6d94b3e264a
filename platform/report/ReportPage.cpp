#include "platform/report/ReportPage.h"

#include <QFont>
#include <QImage>
#include <QSvgRenderer>
#include <QPainter>
#include <QPen>

#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/QtText.h"

namespace platform {

std::string ReportFontFamily(const ReportFont& font, bool* bold) {
    *bold = font.Bold;
    if (vb::EqualsText(font.Name, "Arial Black")) {
        // No free face has this weight; the bold of the regular face is narrower, so captions still fit.
        *bold = true;
        return "Liberation Sans";
    }
    if (vb::EqualsText(font.Name, "Arial Narrow")) return "Liberation Sans Narrow";
    return "Liberation Sans";
}

QFont ReportQFont(const ReportFont& font) {
    bool bold = false;
    QFont f(QString::fromStdString(ReportFontFamily(font, &bold)));
    f.setStyleHint(QFont::SansSerif);
    // Painter units are twips: one point is 20 of them.
    f.setPixelSize(std::max(1, static_cast<int>(font.Size * 20 + 0.5)));
    f.setBold(bold);
    f.setUnderline(font.Underline);
    f.setKerning(false);
    return f;
}

static QColor ReportPageColor(std::uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void ReportPage::Render(QPainter& painter) const {
    painter.save();
    for (const ReportDrawOp& op : Ops) {
        switch (op.kind) {
        case ReportDrawOp::Kind::Fill:
            painter.fillRect(QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1), ReportPageColor(op.color));
            break;
        case ReportDrawOp::Kind::Line: {
            QPen pen(ReportPageColor(op.color));
            pen.setWidthF(op.lineWidth);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            break;
        }
        case ReportDrawOp::Kind::Picture: {
            // A picture that cannot be read leaves its box empty rather than failing the page.
            const QRectF box(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1);
            const QString file = QString::fromStdString(op.text);
            if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
                QSvgRenderer svg(file);
                if (svg.isValid()) {
                    svg.setAspectRatioMode(Qt::KeepAspectRatio);
                    svg.render(&painter, box);
                }
            } else {
                QImage image(file);
                if (!image.isNull()) painter.drawImage(box, image);
            }
            break;
        }
        case ReportDrawOp::Kind::Text:
        case ReportDrawOp::Kind::PageNumber:
        case ReportDrawOp::Kind::PageCount: {
            painter.setFont(ReportQFont(op.font));
            painter.setPen(ReportPageColor(op.color));
            int flags = Qt::TextWordWrap | Qt::AlignTop;
            flags |= op.alignment == 1 ? Qt::AlignRight : op.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            painter.drawText(QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1), flags, ToQString(op.text));
            break;
        }
        }
    }
    painter.restore();
}

const ReportPage& ReportPages::Item(int index) const {
    if (index < 0 || index >= Count()) throw vb::VBError(9, "Subscript out of range");
    return mPages[static_cast<std::size_t>(index)];
}

void ReportPages::Insert(int index, ReportPage page) {
    if (index < 0 || index > Count()) throw vb::VBError(9, "Subscript out of range");
    mPages.insert(mPages.begin() + index, std::move(page));
}

} // namespace platform
