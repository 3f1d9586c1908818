#include "platform/ui/qt/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace velta::ui::qt {

namespace {

using Drawing = std::function<void(QPainter&)>;

// A triangle pointing left or right in the 16 x 16 square, at x.
void Arrow(QPainter& p, double x, bool right) {
    QPainterPath path;
    if (right) {
        path.moveTo(x, 3);
        path.lineTo(x + 6, 8);
        path.lineTo(x, 13);
    } else {
        path.moveTo(x + 6, 3);
        path.lineTo(x, 8);
        path.lineTo(x + 6, 13);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(0x20, 0x40, 0x90));
}

void Bar(QPainter& p, double x) {
    p.fillRect(QRectF(x, 3, 2, 10), QColor(0x20, 0x40, 0x90));
}

const std::map<std::string, Drawing>& Drawings() {
    static const std::map<std::string, Drawing> drawings = {
        {"first",
         [](QPainter& p) {
             Bar(p, 3);
             Arrow(p, 6, false);
         }},
        {"prior", [](QPainter& p) { Arrow(p, 5, false); }},
        {"next", [](QPainter& p) { Arrow(p, 5, true); }},
        {"last",
         [](QPainter& p) {
             Arrow(p, 4, true);
             Bar(p, 11);
         }},
        {"search",
         [](QPainter& p) {
             p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.6));
             p.setBrush(QColor(0xD0, 0xE8, 0xFF));
             p.drawEllipse(QRectF(2, 2, 8, 8));
             p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
         }},
        {"check",
         [](QPainter& p) {
             p.setPen(QPen(QColor(0x20, 0x80, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap));
             p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(6.5, 12), QPointF(13, 4)}));
         }},
        {"uncheck",
         [](QPainter& p) {
             p.setPen(QPen(QColor(0xB0, 0x20, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(4, 4), QPointF(12, 12));
             p.drawLine(QPointF(12, 4), QPointF(4, 12));
         }},
        {"open",
         [](QPainter& p) {
             p.setPen(QPen(QColor(0x80, 0x60, 0x10), 1));
             p.setBrush(QColor(0xF0, 0xC8, 0x50));
             QPainterPath path;
             path.moveTo(1.5, 3.5);
             path.lineTo(6, 3.5);
             path.lineTo(7.5, 5);
             path.lineTo(14.5, 5);
             path.lineTo(14.5, 13.5);
             path.lineTo(1.5, 13.5);
             path.closeSubpath();
             p.drawPath(path);
         }},
        {"invert",
         [](QPainter& p) {
             p.setPen(QPen(QColor(0x20, 0x40, 0x90), 1.6));
             p.drawRect(QRectF(2.5, 2.5, 11, 11));
             p.fillRect(QRectF(2.5, 2.5, 5.5, 11), QColor(0x20, 0x40, 0x90));
         }},
    };
    return drawings;
}

}  // namespace

QIcon GlyphIcon(const std::string& glyph) {
    const auto& drawings = Drawings();
    const auto it = drawings.find(glyph);
    if (it == drawings.end())
        return {};
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        it->second(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

std::string GlyphOfHint(const std::string& hint) {
    static const std::pair<const char*, const char*> kConventions[] = {
        {"pesquisa", "search"},        {"localiza", "search"},    {"procura", "search"},
        {"selecionar todos", "check"}, {"marcar todos", "check"}, {"desmarcar todos", "uncheck"},
        {"inverter sele", "invert"},
    };
    const QString text = QString::fromStdString(hint).trimmed().toLower();
    for (const auto& [start, glyph] : kConventions) {
        if (text.startsWith(QLatin1String(start)))
            return glyph;
    }
    return {};
}

}  // namespace velta::ui::qt
