#include "platform/qt/qt_about_dialog.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "about/about_layout.h"

namespace velmora::qt {

namespace {

// A fixed dialog frame: title and close button, nothing to minimize or
// maximize, no resizing.
constexpr Qt::WindowFlags kFrame = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                   Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// An icon's large image, the size the picture box takes.
constexpr int kIconPixels = 32;

}  // namespace

QtAboutDialog::QtAboutDialog(float twipsPerPixel, IconPictures pictures, AboutWindowEvents& events)
    : QDialog(nullptr, kFrame), twipsPerPixel_(twipsPerPixel), pictures_(std::move(pictures)) {
    setObjectName("aboutDialog");
    setFixedSize(pixels(kAboutClientWidth), pixels(kAboutClientHeight));

    QPushButton* sysInfoButton = nullptr;
    for (const AboutControl& control : kAboutControls) {
        QWidget* widget = nullptr;
        switch (control.kind) {
            case AboutControlKind::Picture:
                iconPicture_ = new QLabel(this);
                iconPicture_->move(pixels(control.place.left), pixels(control.place.top));
                widget = iconPicture_;
                break;
            case AboutControlKind::Label:
                widget = addLabel(control.label, control.place);
                break;
            case AboutControlKind::OkButton:
                okButton_ = addButton(control.caption, control.place);
                okButton_->setDefault(true);
                connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
                widget = okButton_;
                break;
            case AboutControlKind::SysInfoButton:
                sysInfoButton = addButton(control.caption, control.place);
                connect(sysInfoButton, &QPushButton::clicked, this,
                        [&events] { events.onSysInfoClick(); });
                widget = sysInfoButton;
                break;
        }
        widget->setObjectName(control.name);
        if (control.blackText) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            widget->setPalette(palette);
        }
    }
    QLabel* title = labels_.at(AboutLabel::Title);
    QFont titleFont(title->font());
    titleFont.setFamily(kAboutTitleFont.family);
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPointSizeF(kAboutTitleFont.points);
    title->setFont(titleFont);
    setTabOrder(okButton_, sysInfoButton);
}

int QtAboutDialog::pixels(int twips) const {
    return aboutPixels(twips, twipsPerPixel_);
}

QRect QtAboutDialog::pixelRect(const TwipsRect& twips) const {
    return QRect(pixels(twips.left), pixels(twips.top), pixels(twips.width), pixels(twips.height));
}

QLabel* QtAboutDialog::addLabel(AboutLabel label, const TwipsRect& place) {
    auto* widget = new QLabel(this);
    widget->setGeometry(pixelRect(place));
    widget->setTextFormat(Qt::PlainText);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget->setWordWrap(true);
    labels_[label] = widget;
    return widget;
}

QPushButton* QtAboutDialog::addButton(const char* caption, const TwipsRect& place) {
    auto* button = new QPushButton(caption, this);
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
    const int right = pixels(kAboutSeparatorRightTwips);
    for (const SeparatorLine& line : kAboutSeparator) {
        const int left = pixels(line.leftTwips);
        painter.fillRect(QRect(left, pixels(line.topTwips), right - left + 1, line.pixelsHigh),
                         QColor(line.red, line.green, line.blue));
    }
}

}  // namespace velmora::qt
