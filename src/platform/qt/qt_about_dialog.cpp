/*
 * Builds the whole dialog in the constructor from positions in twips, which pixels() converts with
 * one factor for both directions. The labels start empty; the caller fills them, the caption and
 * the icons through the setters, which find the widgets by way of labels_ and iconPicture_. OK and
 * Escape both end in accept(), System Info only calls the events object, and the separator is
 * painted rather than being a widget.
 */
#include "platform/qt/qt_about_dialog.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace velmora::qt {

namespace {

// A fixed dialog frame: title and close button, nothing to minimize or
// maximize, no resizing.
constexpr Qt::WindowFlags kFrame = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                   Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Client size in twips: at 15 twips per pixel, 5730 by 3555 becomes 382 by 237 pixels.
constexpr int kClientWidth = 5730;
constexpr int kClientHeight = 3555;
// An icon's large image, the size the picture box takes.
constexpr int kIconPixels = 32;

// The separator: a grey line over a white one two pixels high.
constexpr int kSeparatorRight = 5654;
constexpr int kGreyLineLeft = 90;
constexpr int kGreyLineTop = 2445;
constexpr int kWhiteLineLeft = 105;
constexpr int kWhiteLineTop = 2460;
const QColor kGrey(128, 128, 128);

}  // namespace

QtAboutDialog::QtAboutDialog(float twipsPerPixel, IconPictures pictures, AboutWindowEvents& events)
    : QDialog(nullptr, kFrame), twipsPerPixel_(twipsPerPixel), pictures_(std::move(pictures)) {
    setObjectName("aboutDialog");
    setFixedSize(pixels(kClientWidth), pixels(kClientHeight));

    iconPicture_ = new QLabel(this);
    iconPicture_->setObjectName("iconPicture");
    iconPicture_->move(pixels(120), pixels(240));

    QLabel* title = addLabel(AboutLabel::Title, "titleLabel", {1080, 60, 3885, 480});
    QFont titleFont(title->font());
    titleFont.setFamily("MS Sans Serif");
    // The hint lets Qt choose another sans serif font where the named family is not installed.
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPointSizeF(13.5);
    title->setFont(titleFont);
    addLabel(AboutLabel::Version, "versionLabel", {1080, 540, 3885, 225});
    addLabel(AboutLabel::Copyright, "copyrightLabel", {1080, 840, 3885, 225});
    addLabel(AboutLabel::Description, "descriptionLabel", {1050, 1125, 3885, 1170});
    addLabel(AboutLabel::Disclaimer, "disclaimerLabel", {255, 2625, 3870, 825});
    for (const AboutLabel black :
         {AboutLabel::Title, AboutLabel::Description, AboutLabel::Disclaimer}) {
        QPalette palette = labels_[black]->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        labels_[black]->setPalette(palette);
    }

    okButton_ = addButton("okButton", "OK", {4245, 2625, 1260, 345});
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* sysInfoButton =
        addButton("sysInfoButton", "&System Info...", {4260, 3075, 1245, 345});
    // The events object is captured by reference, so it must outlive the dialog.
    connect(sysInfoButton, &QPushButton::clicked, this, [&events] { events.onSysInfoClick(); });
    setTabOrder(okButton_, sysInfoButton);
}

int QtAboutDialog::pixels(int twips) const {
    // Rounds to the nearest pixel: 5654 twips at 15 per pixel is 376.93 and gives 377, where a
    // plain cast would give 376.
    return static_cast<int>(std::lround(twips / twipsPerPixel_));
}

QRect QtAboutDialog::pixelRect(const Place& twips) const {
    return QRect(pixels(twips.left), pixels(twips.top), pixels(twips.width), pixels(twips.height));
}

// The dialog owns the widget as its parent; labels_ only points to it. Plain text format keeps
// markup characters in a text from being read as formatting.
QLabel* QtAboutDialog::addLabel(AboutLabel label, const char* name, const Place& place) {
    auto* widget = new QLabel(this);
    widget->setObjectName(name);
    widget->setGeometry(pixelRect(place));
    widget->setTextFormat(Qt::PlainText);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget->setWordWrap(true);
    labels_[label] = widget;
    return widget;
}

QPushButton* QtAboutDialog::addButton(const char* name, const char* text, const Place& place) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(pixelRect(place));
    return button;
}

void QtAboutDialog::setIcon(IconHandle icon) {
    setWindowIcon(pictures_(icon));
}

void QtAboutDialog::setPicture(IconHandle icon) {
    const QPixmap picture = pictures_(icon).pixmap(kIconPixels, kIconPixels);
    iconPicture_->setPixmap(picture);
    // The label has no layout to size it, so it takes the picture's size here, in logical rather
    // than device pixels for high-density screens.
    iconPicture_->resize(picture.deviceIndependentSize().toSize());
}

void QtAboutDialog::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void QtAboutDialog::setLabelText(AboutLabel label, const std::string& text) {
    // at() throws std::out_of_range for a label that the constructor did not add.
    labels_.at(label)->setText(QString::fromStdString(text));
}

void QtAboutDialog::keyPressEvent(QKeyEvent* event) {
    // OK is the cancel button too: Escape presses it rather than rejecting.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() goes through the button's connection to accept(), so exec() returns Accepted,
        // just as when OK is pressed.
        okButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QtAboutDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int right = pixels(kSeparatorRight);
    const int greyLeft = pixels(kGreyLineLeft);
    const int whiteLeft = pixels(kWhiteLineLeft);
    // Both ends are included, hence the + 1. At 15 twips per pixel the grey line runs from x 6 to
    // 377 in row 163, and the white one from x 7 to 377 in rows 164 and 165.
    painter.fillRect(QRect(greyLeft, pixels(kGreyLineTop), right - greyLeft + 1, 1), kGrey);
    painter.fillRect(QRect(whiteLeft, pixels(kWhiteLineTop), right - whiteLeft + 1, 2), Qt::white);
}

}  // namespace velmora::qt
