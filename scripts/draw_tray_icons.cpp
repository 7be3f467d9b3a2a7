// Draws Velmora's tray animation and window icon: a globe with a lit band of
// longitude that sweeps from the left limb to the right one over seven
// frames. Writes frame-N-16.png and frame-N-32.png for N = 1..7, the window
// icon (frame 3) as velmora-48.png and velmora.svg, into the folder given.
//
//   g++ -std=c++20 -fPIC scripts/draw_tray_icons.cpp \
//       $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_tray_icons
//   QT_QPA_PLATFORM=offscreen /tmp/draw_tray_icons data/icons
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Everything is laid out on a 32-unit grid and scaled to the size drawn.
constexpr double kGrid = 32;
constexpr double kCentre = 16;
constexpr double kRadius = 13;
constexpr int kFrames = 7;
constexpr int kDesignFrame = 3;
constexpr double kPi = 3.14159265358979323846;

const QColor kOutline{0x0d, 0x2a, 0x5c};
const QColor kOceanLight{0x5c, 0xa8, 0xf2};
const QColor kOceanDark{0x16, 0x47, 0x99};
const QColor kGraticule{0xff, 0xff, 0xff, 0x66};
const QColor kBand{0xff, 0xd8, 0x4d};
// The ocean is lightest up and to the left, as if lit from there.
const QPointF kLightSpot{12, 11};
constexpr double kOceanRadius = kRadius * 1.3;
constexpr double kOutlineWidth = 2;
constexpr double kLineWidth = 1.25;
constexpr double kBandDegrees = 40;
// The band's middle moves from -60 to +60 degrees, 20 degrees a frame.
constexpr double kFirstMiddle = -60;
constexpr double kStepDegrees = 20;

// The lit band of `frame`: its two edges in degrees of longitude, 0 facing
// the viewer, -90 the left limb.
std::pair<double, double> bandOf(int frame) {
    const double middle = kFirstMiddle + (frame - 1) * kStepDegrees;
    return {middle - kBandDegrees / 2, middle + kBandDegrees / 2};
}

// Half-width of the ellipse that the meridian at `degrees` makes on screen.
double meridianHalfWidth(double degrees) {
    return kRadius * std::sin(degrees * kPi / 180);
}

struct Chord {
    QPointF from;
    QPointF to;
};

// The graticule's straight lines: the parallels at -40, 0 and +40 degrees
// and the meridian facing the viewer.
std::vector<Chord> graticuleChords() {
    std::vector<Chord> chords;
    for (double degrees : {-40.0, 0.0, 40.0}) {
        const double radians = degrees * kPi / 180;
        const double y = kCentre - kRadius * std::sin(radians);
        const double half = kRadius * std::cos(radians);
        chords.push_back({{kCentre - half, y}, {kCentre + half, y}});
    }
    chords.push_back({{kCentre, kCentre - kRadius}, {kCentre, kCentre + kRadius}});
    return chords;
}

// The meridians at -55 and +55 degrees make one ellipse of this half-width.
const double kMeridianHalfWidth = meridianHalfWidth(55);

QPainterPath bandPath(int frame) {
    const auto [left, right] = bandOf(frame);
    QPainterPath path;
    path.moveTo(kCentre, kCentre - kRadius);
    // Down the right edge, then up the left edge; each edge is half an ellipse.
    const double a = meridianHalfWidth(right);
    const double b = meridianHalfWidth(left);
    path.arcTo(QRectF(kCentre - std::abs(a), kCentre - kRadius, 2 * std::abs(a), 2 * kRadius), 90,
               a >= 0 ? -180 : 180);
    path.arcTo(QRectF(kCentre - std::abs(b), kCentre - kRadius, 2 * std::abs(b), 2 * kRadius), 270,
               b >= 0 ? 180 : -180);
    path.closeSubpath();
    return path;
}

QImage drawFrame(int frame, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kGrid, size / kGrid);

    QRadialGradient ocean(kLightSpot, kOceanRadius);
    ocean.setColorAt(0, kOceanLight);
    ocean.setColorAt(1, kOceanDark);
    const QRectF globe(kCentre - kRadius, kCentre - kRadius, 2 * kRadius, 2 * kRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ocean);
    painter.drawEllipse(globe);

    QPainterPath clip;
    clip.addEllipse(globe);
    painter.setClipPath(clip);
    painter.setPen(QPen(kGraticule, kLineWidth));
    painter.setBrush(Qt::NoBrush);
    for (const Chord& chord : graticuleChords()) {
        painter.drawLine(chord.from, chord.to);
    }
    painter.drawEllipse(QRectF(kCentre - kMeridianHalfWidth, kCentre - kRadius,
                               2 * kMeridianHalfWidth, 2 * kRadius));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBand);
    painter.drawPath(bandPath(frame));
    painter.setClipping(false);

    painter.setPen(QPen(kOutline, kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(globe);
    return image;
}

QString svgColour(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

QString svgOf(int frame) {
    const QString centre = QString("cx=\"%1\" cy=\"%1\"").arg(kCentre);
    const auto [left, right] = bandOf(frame);
    const double a = meridianHalfWidth(right);
    const double b = meridianHalfWidth(left);
    QString svg;
    QTextStream out(&svg);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
           "viewBox=\"0 0 32 32\">\n"
        << "  <defs>\n"
        << "    <radialGradient id=\"ocean\" cx=\"" << kLightSpot.x() << "\" cy=\""
        << kLightSpot.y() << "\" r=\"" << kOceanRadius << "\" gradientUnits=\"userSpaceOnUse\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << svgColour(kOceanLight) << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << svgColour(kOceanDark) << "\"/>\n"
        << "    </radialGradient>\n"
        << "    <clipPath id=\"globe\"><circle " << centre << " r=\"" << kRadius
        << "\"/></clipPath>\n"
        << "  </defs>\n"
        << "  <circle " << centre << " r=\"" << kRadius << "\" fill=\"url(#ocean)\"/>\n"
        << "  <g clip-path=\"url(#globe)\">\n"
        << "    <g fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"" << kGraticule.alphaF()
        << "\" stroke-width=\"" << kLineWidth << "\">\n";
    for (const Chord& chord : graticuleChords()) {
        out << "      <line x1=\"" << chord.from.x() << "\" y1=\"" << chord.from.y() << "\" x2=\""
            << chord.to.x() << "\" y2=\"" << chord.to.y() << "\"/>\n";
    }
    out << "      <ellipse " << centre << " rx=\"" << kMeridianHalfWidth << "\" ry=\"" << kRadius
        << "\"/>\n";
    out << "    </g>\n"
        << "    <path fill=\"" << svgColour(kBand) << "\" d=\"M " << kCentre << ' '
        << kCentre - kRadius << " A " << std::abs(a) << ' ' << kRadius << " 0 0 "
        << (a >= 0 ? 1 : 0) << ' ' << kCentre << ' ' << kCentre + kRadius << " A " << std::abs(b)
        << ' ' << kRadius << " 0 0 " << (b >= 0 ? 0 : 1) << ' ' << kCentre << ' '
        << kCentre - kRadius << " Z\"/>\n"
        << "  </g>\n"
        << "  <circle " << centre << " r=\"" << kRadius << "\" fill=\"none\" stroke=\""
        << svgColour(kOutline) << "\" stroke-width=\"" << kOutlineWidth << "\"/>\n"
        << "</svg>\n";
    return svg;
}

bool save(const QImage& image, const QDir& folder, const QString& name) {
    if (image.save(folder.filePath(name))) {
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool saved = true;
    for (int frame = 1; frame <= kFrames; ++frame) {
        for (int size : {16, 32}) {
            saved &= save(drawFrame(frame, size), folder,
                          QString("frame-%1-%2.png").arg(frame).arg(size));
        }
    }
    saved &= save(drawFrame(kDesignFrame, 48), folder, "velmora-48.png");
    QFile svg(folder.filePath("velmora.svg"));
    saved &= svg.open(QIODevice::WriteOnly | QIODevice::Text) &&
             svg.write(svgOf(kDesignFrame).toUtf8()) > 0;
    return saved ? 0 : 1;
}
