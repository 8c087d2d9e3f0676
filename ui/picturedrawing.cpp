/*
 * Draws each picture of the table into a transparent square image with antialiasing. DrawPicture
 * sizes the image from PictureSide, and drawPicture picks the drawer by the range the number falls
 * in: icons first, then bars, birds, the two cursors and last the program icon. Every drawer works
 * in the pixel coordinates of that square, 0 to 16 or 0 to 32, and uses the shared outline, paper
 * and arrow colours. Most shapes go through outlined, which sets pen and fill before each draw, so
 * a colour holds only until the next call changes it.
 */
#include "picturedrawing.h"

#include "pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>

namespace velk::ui {

namespace {

const QColor kOutline(40, 40, 40);
const QColor kPaper(255, 255, 250);
const QColor kArrowGreen(30, 150, 40);

// The image is filled with transparency first, so whatever the drawer leaves untouched stays
// see-through. The painter is ended before the return so that the image handed back carries all
// the painting.
QImage painted(int size, const std::function<void(QPainter&)>& draw) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return image;
}

// Sets the pen and the fill together for the shapes that follow. The pen always keeps the outline
// colour; only its width changes, 1 pixel unless given.
void outlined(QPainter& p, const QColor& fill, qreal width = 1.0) {
    p.setPen(QPen(kOutline, width));
    p.setBrush(fill);
}

// A short fat arrow pointing left (-1) or right (+1), centred on (x, y).
void drawArrow(QPainter& p, qreal x, qreal y, int direction, const QColor& colour) {
    // The polygon spans 8 pixels across and 8 tall around (x, y). The head runs between x and x −
    // 4·direction, and a shaft 3 pixels thick runs out to x + 4·direction, so the sign of
    // direction alone mirrors the shape.
    const qreal d = direction;
    QPolygonF arrow{{x - 4 * d, y},       {x, y - 4},   {x, y - 1.5}, {x + 4 * d, y - 1.5},
                    {x + 4 * d, y + 1.5}, {x, y + 1.5}, {x, y + 4}};
    outlined(p, colour, 0.8);
    p.drawPolygon(arrow);
}

void drawPage(QPainter& p, const QRectF& r) {
    // A sheet with its top right corner cut off 3 pixels each way, filled with paper.
    QPolygonF page{r.topLeft(),
                   {r.right() - 3, r.top()},
                   {r.right(), r.top() + 3},
                   r.bottomRight(),
                   r.bottomLeft()};
    outlined(p, kPaper);
    p.drawPolygon(page);
}

void drawTextLines(QPainter& p, const QRectF& r, std::initializer_list<QColor> colours) {
    qreal y = r.top();
    for (const QColor& c : colours) {
        p.setPen(QPen(c, 1.2));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        y += 2.5;
    }
}

void drawPerson(QPainter& p, const QPointF& head, qreal scale, const QColor& coat) {
    // The head is a circle of radius 2.6·scale. The shoulders hang from a neck 3.2·scale below the
    // head's centre and spread 5·scale each way and 6·scale down. With head (9, 4) and scale 1,
    // the neck is at (9, 7.2) and the shoulders end at y 13.2.
    outlined(p, QColor(250, 210, 170));
    p.drawEllipse(head, 2.6 * scale, 2.6 * scale);
    QPainterPath body;
    const QPointF neck = head + QPointF(0, 3.2 * scale);
    body.moveTo(neck + QPointF(-5 * scale, 6 * scale));
    body.quadTo(neck + QPointF(-5 * scale, 0), neck);
    body.quadTo(neck + QPointF(5 * scale, 0), neck + QPointF(5 * scale, 6 * scale));
    body.closeSubpath();
    outlined(p, coat);
    p.drawPath(body);
}

void drawClosedBook(QPainter& p, const QRectF& r, const QColor& cover) {
    outlined(p, kPaper);
    // The pages sit behind the cover, moved 2 right and 1 down. The cover is then drawn over them,
    // shrunk by the same amounts, so the pages show at its right and bottom edges.
    p.drawRect(r.adjusted(2, 1, 0, 0));
    outlined(p, cover);
    p.drawRect(r.adjusted(0, 0, -2, -1));
    p.setPen(QPen(cover.lighter(160), 1));
    p.drawLine(QPointF(r.left() + 2, r.top() + 1), QPointF(r.left() + 2, r.bottom() - 2));
}

void drawOpenBook(QPainter& p) {
    QPainterPath left;
    left.moveTo(8, 4);
    left.quadTo(4.5, 2.5, 1, 3.5);
    left.lineTo(1, 13);
    left.quadTo(4.5, 12, 8, 13.5);
    left.closeSubpath();
    // The right page is the left one mirrored by x to 16 − x, about the middle line x = 8, so the
    // two inner edges meet there.
    QPainterPath right = QTransform(-1, 0, 0, 1, 16, 0).map(left);
    outlined(p, kPaper);
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(120, 120, 160), 0.8));
    // Rules at y 6, 8 and 10 on each page, each dipping 0.4 pixels towards the middle.
    for (qreal y = 6; y < 12; y += 2) {
        p.drawLine(QPointF(2.5, y), QPointF(6.5, y + 0.4));
        p.drawLine(QPointF(9.5, y + 0.4), QPointF(13.5, y));
    }
}

void drawOpen(QPainter& p) {
    // The darker back with its tab at the top left, then a lighter front slanted to the right over
    // it.
    outlined(p, QColor(200, 150, 20));
    p.drawPolygon(QPolygonF{{1, 3}, {6, 3}, {7.5, 5}, {14, 5}, {14, 13}, {1, 13}});
    outlined(p, QColor(250, 215, 80));
    p.drawPolygon(QPolygonF{{3.5, 7}, {15.5, 7}, {13.5, 13}, {1, 13}});
}

void drawBackup(QPainter& p) {
    outlined(p, QColor(40, 70, 170));
    p.drawPolygon(QPolygonF{{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}});
    outlined(p, QColor(200, 200, 210), 0.6);
    p.drawRect(QRectF(4.5, 1.5, 7, 4.5));
    p.setBrush(QColor(40, 70, 170));
    p.drawRect(QRectF(9, 2.5, 1.5, 2.5));
    outlined(p, kPaper, 0.6);
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
}

void drawReload(QPainter& p) {
    p.setPen(QPen(kArrowGreen, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // ring starts at 100°, just left of the top, and runs 280° round to 20°, leaving its gap at
    // the top right. The triangle then caps the ring's starting end.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 100 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kArrowGreen);
    p.drawPolygon(QPolygonF{{6, 0}, {10.5, 3}, {6, 6.5}});
}

void drawApply(QPainter& p) {
    // A tick of two strokes with its corner at (6.5, 12.5), in a darker shade of the arrow green,
    // with round ends.
    p.setPen(QPen(kArrowGreen.darker(130), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}});
}

void drawFindOfficer(QPainter& p) {
    drawPerson(p, {6, 4}, 0.9, QColor(60, 110, 190));
    // The person stands at the upper left at 0.9 scale. A half-transparent lens of radius 3 lies
    // over the lower right, with its handle running to (15, 14).
    p.setPen(QPen(kOutline, 1.6));
    p.setBrush(QColor(200, 230, 255, 180));
    p.drawEllipse(QPointF(10.5, 9.5), 3, 3);
    p.drawLine(QPointF(12.6, 11.6), QPointF(15, 14));
}

void drawEditManual(QPainter& p) {
    drawPage(p, QRectF(1.5, 1.5, 10, 13));
    drawTextLines(p, QRectF(3.5, 5, 6, 0), {Qt::gray, Qt::gray, Qt::gray});
    // save and restore fence off the move to (11, 9) and the 45° turn, so later shapes keep the
    // plain coordinates. In the turned frame the body runs from −7 to 2 along y, and the tip from
    // 2 to 5.
    p.save();
    p.translate(11, 9);
    p.rotate(45);
    outlined(p, QColor(250, 200, 40), 0.8);
    p.drawRect(QRectF(-1.8, -7, 3.6, 9));
    outlined(p, QColor(240, 170, 150), 0.8);
    p.drawPolygon(QPolygonF{{-1.8, 2}, {1.8, 2}, {0, 5}});
    p.restore();
}

// The letters on the pictures are strokes rather than text, so that a picture does not depend on
// the faces of the machine that draws it.
enum class Letter { T, R, Question, Info };

QPainterPath letterStrokes(Letter letter) {
    // Every letter lies on the 16-pixel grid around x = 8. moveTo starts a new stroke, so the T's
    // bar and stem and the R's leg are separate strokes of one path.
    QPainterPath path;
    switch (letter) {
    case Letter::T:
        path.moveTo(4.5, 4.5);
        path.lineTo(11.5, 4.5);
        path.moveTo(8, 4.5);
        path.lineTo(8, 12);
        break;
    case Letter::R:
        path.moveTo(5.5, 12);
        path.lineTo(5.5, 4.5);
        path.lineTo(8.5, 4.5);
        path.cubicTo(11, 4.5, 11, 8.5, 8.5, 8.5);
        path.lineTo(5.5, 8.5);
        path.moveTo(8, 8.5);
        path.lineTo(10.8, 12);
        break;
    case Letter::Question:
        path.moveTo(5.6, 6.2);
        path.cubicTo(5.6, 3, 10.6, 3, 10.6, 6.2);
        path.cubicTo(10.6, 8, 8, 8, 8, 10);
        break;
    case Letter::Info:
        path.moveTo(8, 7);
        path.lineTo(8, 12);
        break;
    }
    return path;
}

void drawLetter(QPainter& p, Letter letter, const QColor& colour) {
    p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letterStrokes(letter));
    // The dot for Question sits under the hook, at y 12, below the hook's end at 10. The dot for
    // Info sits over the stem, at 4.6, above the stem's top at 7.
    const bool dotted = letter == Letter::Question || letter == Letter::Info;
    if (dotted) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(8, letter == Letter::Info ? 4.6 : 12), 1.1, 1.1);
    }
}

void drawLetterPage(QPainter& p, Letter letter, const QColor& colour) {
    // The letters, drawn on the same grid, fall inside this page, which runs from x 2.5 to 13.5.
    drawPage(p, QRectF(2.5, 0.5, 11, 15));
    drawLetter(p, letter, colour);
}

void drawSection(QPainter& p, int direction) {
    drawClosedBook(p, QRectF(3.5, 1.5, 10, 12), QColor(170, 40, 40));
    // The arrow sits at the book's lower left for a direction below zero and at its lower right
    // otherwise; direction also mirrors the arrow itself.
    drawArrow(p, direction < 0 ? 4.5 : 11.5, 12, direction, kArrowGreen);
}

void drawHelp(QPainter& p, Letter sign) {
    // The sign is drawn in white over a blue disc that fills nearly the whole square.
    outlined(p, QColor(40, 90, 200));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    drawLetter(p, sign, Qt::white);
}

void drawExit(QPainter& p) {
    outlined(p, QColor(150, 100, 50));
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    outlined(p, QColor(110, 70, 30));
    // A darker leaf along the frame's left side, whose lower corner reaches y 16, the square's
    // bottom edge.
    p.drawPolygon(QPolygonF{{1.5, 1.5}, {6, 3}, {6, 16}, {1.5, 14.5}});
    drawArrow(p, 11.5, 8, +1, QColor(220, 50, 40));
}

void drawItems(QPainter& p) {
    QPainterPath bag;
    // The sack's outline is two curves from its neck at y 5 down to a bottom at y 15. A neck band
    // and a red line at y 5 are drawn over it.
    bag.moveTo(6, 5);
    bag.cubicTo(0, 8, 0, 15, 8, 15);
    bag.cubicTo(16, 15, 16, 8, 10, 5);
    bag.closeSubpath();
    outlined(p, QColor(190, 140, 70));
    p.drawPath(bag);
    outlined(p, QColor(160, 110, 50));
    p.drawPolygon(QPolygonF{{5, 1.5}, {11, 1.5}, {10, 5}, {6, 5}});
    p.setPen(QPen(QColor(200, 40, 40), 1.4));
    p.drawLine(QPointF(5.5, 5), QPointF(10.5, 5));
}

void drawIcon(QPainter& p, Icon icon) {
    // Each case returns straight after drawing, so no case runs into the next. A value outside
    // Icon matches none and leaves the image transparent.
    switch (icon) {
    case Icon::Open:
        return drawOpen(p);
    case Icon::Backup:
        return drawBackup(p);
    case Icon::Reload:
        return drawReload(p);
    case Icon::Apply:
        return drawApply(p);
    case Icon::PreviousOfficer:
        drawPerson(p, {9, 4}, 1.0, QColor(60, 110, 190));
        return drawArrow(p, 4.5, 12, -1, kArrowGreen);
    case Icon::NextOfficer:
        drawPerson(p, {7, 4}, 1.0, QColor(60, 110, 190));
        return drawArrow(p, 11.5, 12, +1, kArrowGreen);
    case Icon::FindOfficer:
        return drawFindOfficer(p);
    case Icon::EditManual:
        return drawEditManual(p);
    case Icon::ExportText:
        return drawLetterPage(p, Letter::T, Qt::black);
    case Icon::ExportRich:
        return drawLetterPage(p, Letter::R, QColor(200, 30, 30));
    case Icon::PreviousSection:
        return drawSection(p, -1);
    case Icon::NextSection:
        return drawSection(p, +1);
    case Icon::Help:
        return drawHelp(p, Letter::Question);
    case Icon::About:
        return drawHelp(p, Letter::Info);
    case Icon::Exit:
        return drawExit(p);
    case Icon::ItemsTab:
        return drawItems(p);
    case Icon::OfficerTab:
        return drawPerson(p, {8, 4}, 1.1, QColor(180, 50, 50));
    case Icon::ManualTab:
        return drawOpenBook(p);
    }
}

QColor barColour(BarPicture picture) {
    // Yellow, and any value not named in the switch, comes out as the yellow.
    switch (picture) {
    case BarPicture::Red:
        return QColor(210, 20, 20);
    case BarPicture::Blue:
        return QColor(20, 50, 210);
    case BarPicture::Yellow:
        break;
    }
    return QColor(225, 190, 0);
}

void drawProgramIcon(QPainter& p) {
    outlined(p, QColor(150, 20, 20), 1.5);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(QPen(QColor(230, 190, 60), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4.5, 4.5, 23, 23));
    // The same strokes are drawn twice about the centre (16, 16), turned −45° and +45°. Each set
    // is a light stroke from 10 above the centre to 6 below it, a gold bar 7 wide across its lower
    // end, and a stub down to 10 below. save and restore undo each turn.
    for (int direction : {-1, +1}) {
        p.save();
        p.translate(16, 16);
        p.rotate(45 * direction);
        p.setPen(QPen(QColor(235, 235, 245), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -10), QPointF(0, 6));
        p.setPen(QPen(QColor(230, 190, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-3.5, 6), QPointF(3.5, 6));
        p.drawLine(QPointF(0, 6), QPointF(0, 10));
        p.restore();
    }
}

// A 16x16 strip shaded from top to bottom, lightest in its upper third.
void drawBar(QPainter& p, BarPicture picture) {
    const QColor base = barColour(picture);
    // PictureSide of a bar's place is 16, so the gradient covers the full height of the image. The
    // stop at 0.3 gives the bright band near the top, and darker(160) shades the bottom.
    const int side = PictureSide(PictureOf(picture));
    QLinearGradient shade(0, 0, 0, side);
    shade.setColorAt(0.0, base.lighter(125));
    shade.setColorAt(0.3, base.lighter(175));
    shade.setColorAt(1.0, base.darker(160));
    p.fillRect(QRect(0, 0, side, side), shade);
}

void drawBird(QPainter& p, Bird bird) {
    // Bird::Red is red and every other value blue. The tail, body and head share one fill, the
    // wing is a darker oval over the body, and the beak and eye face the right edge.
    const QColor body = bird == Bird::Red ? QColor(215, 30, 30) : QColor(30, 60, 215);
    outlined(p, body, 0.6);
    p.drawPolygon(QPolygonF{{0.5, 5}, {5, 8}, {0.5, 11}});
    p.drawEllipse(QRectF(3, 6, 9, 6.5));
    p.drawEllipse(QRectF(9, 2.5, 5.5, 5.5));
    outlined(p, body.darker(140), 0.6);
    p.drawEllipse(QRectF(4.5, 7.5, 5, 3));
    outlined(p, QColor(250, 190, 30), 0.5);
    p.drawPolygon(QPolygonF{{14.2, 4.3}, {16, 5.3}, {14.2, 6.2}});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12.3, 4.5), 0.9, 0.9);
}

// "NewCursor": an arrow, its point at the top left.
void drawArrowCursor(QPainter& p) {
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(255, 215, 70));
    // Half-pixel coordinates put the 1-pixel outline on whole pixels, so the point lands on the
    // top-left pixel.
    p.drawPolygon(QPolygonF{
        {0.5, 0.5}, {0.5, 17}, {4.5, 13.2}, {7.4, 19.8}, {10.2, 18.6}, {7.4, 12.2}, {12.5, 12.2}});
}

// "NewCursor2": a pointing hand, its finger at the top.
void drawHandCursor(QPainter& p) {
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(255, 240, 215));
    QPainterPath palm;
    palm.addRoundedRect(QRectF(5.5, 9.5, 12, 11), 3, 3);
    QPainterPath finger;
    finger.addRoundedRect(QRectF(5.5, 0.5, 4, 13), 2, 2);
    QPainterPath knuckles;
    for (qreal x : {9.5, 12.2, 14.9}) {
        knuckles.addRoundedRect(QRectF(x, 7.5, 3, 6), 1.5, 1.5);
    }
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(1.5, 11.5, 6, 3.5), 1.7, 1.7);
    // The parts are united into one path before drawing. A single outline then runs round the
    // whole hand, and no edges show where finger, knuckles, palm and thumb overlap.
    p.drawPath(palm.united(finger).united(knuckles).united(thumb));
}

void drawPicture(QPainter& p, int picture) {
    // Each range starts where the one before ends: places below PictureOf(BarPicture::Red), which
    // is 18, are icons, and place 18 + n is BarPicture n. The birds and the cursors are offset the
    // same way.
    if (picture < PictureOf(BarPicture::Red)) {
        return drawIcon(p, static_cast<Icon>(picture));
    }
    if (picture < PictureOf(Bird::Red)) {
        return drawBar(p, static_cast<BarPicture>(picture - PictureOf(BarPicture::Red)));
    }
    if (picture < kArrowCursorPicture) {
        return drawBird(p, static_cast<Bird>(picture - PictureOf(Bird::Red)));
    }
    if (picture == kArrowCursorPicture) {
        return drawArrowCursor(p);
    }
    if (picture == kHandCursorPicture) {
        return drawHandCursor(p);
    }
    // Every number from kProgramIconPicture up falls through to the program icon.
    drawProgramIcon(p);
}

} // namespace

QImage DrawPicture(int picture) {
    // Pictures below the arrow cursor get a 16-pixel square, the rest 32. The lambda keeps its own
    // copy of the number for the drawing.
    return painted(PictureSide(picture), [picture](QPainter& p) { drawPicture(p, picture); });
}

} // namespace velk::ui
