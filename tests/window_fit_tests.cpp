// Every text of the window fits its designed rectangle, in each Japanese font
// the package accepts and at the font DPIs desktops set: CTest runs this once
// for each font, alone in a fontconfig setup of its own (PINWORD_FIT_FAMILIES
// names its fixed and proportional families), at 96 and 144 DPI with Qt's
// high-DPI scaling off, where text grows against a layout that did not grow.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "ui/drop_down_list.h"
#include "ui/fonts.h"
#include "ui/frame.h"
#include "ui/settings_window.h"
#include "ui/twips.h"

using pinword::DropDownList;
using pinword::SettingsWindow;

namespace {

// The texts that do not fit their rectangles, each with its widget's name and size.
QStringList Misfits(QWidget *client) {
    QStringList misfits;
    const auto check = [&](QWidget *widget, const QString &text, bool fits) {
        if (!fits) {
            misfits << QStringLiteral("%1 \"%2\" in %3x%4")
                           .arg(widget->objectName(), text)
                           .arg(widget->width())
                           .arg(widget->height());
        }
    };
    for (QWidget *widget : client->findChildren<QWidget *>()) {
        const QFontMetrics metrics(widget->font());
        if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
            // The caption sits in the band above the frame's controls,
            // with the frame's top border showing beside it.
            check(
                frame, frame->title(),
                pinword::Frame::CaptionRect(metrics, frame->title()).right() < frame->width() - 2 &&
                    metrics.height() <= pinword::Pixels(240));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // The text beside the indicator, or inside the button's face.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QStyle::SubElement contents =
                qobject_cast<QCheckBox *>(button)      ? QStyle::SE_CheckBoxContents
                : qobject_cast<QRadioButton *>(button) ? QStyle::SE_RadioButtonContents
                                                       : QStyle::SE_PushButtonContents;
            const QRect room = button->style()->subElementRect(contents, &option, button);
            check(button, button->text(),
                  metrics.horizontalAdvance(button->text()) <= room.width() &&
                      metrics.height() <= room.height());
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            // Where the label draws its text, inside what of it the window shows.
            const QRect drawn = QStyle::alignedRect(
                label->layoutDirection(), label->alignment(),
                QSize(metrics.horizontalAdvance(label->text()), metrics.height()),
                label->contentsRect());
            const QRect shown = client->rect().translated(-label->pos());
            check(label, label->text(), shown.contains(drawn));
        } else if (auto *list = qobject_cast<DropDownList *>(widget)) {
            check(list, list->currentText(),
                  QFontMetrics(list->lineEdit()->font()).height() <= list->lineEdit()->height());
        } else if (auto *field = qobject_cast<QLineEdit *>(widget);
                   field != nullptr && qobject_cast<DropDownList *>(field->parent()) == nullptr) {
            check(field, field->text(),
                  metrics.horizontalAdvance(field->text()) <= field->contentsRect().width() &&
                      metrics.height() <= field->contentsRect().height());
        }
    }
    return misfits;
}

}  // namespace

class WindowFitTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { pinword::SetUpJapaneseFonts(); }

    // The run has the font it is meant to try, not a stand-in.
    void theFontUnderTestIsTheOneUsed() {
        const QStringList families =
            qEnvironmentVariable("PINWORD_FIT_FAMILIES").split(u',', Qt::SkipEmptyParts);
        if (families.size() != 2) {
            QSKIP("PINWORD_FIT_FAMILIES names no fixed and proportional family");
        }
        QCOMPARE(QFontInfo(pinword::GothicFont(9)).family(), families.at(0));
        QCOMPARE(QFontInfo(pinword::PGothicFont(9)).family(), families.at(1));
    }

    void everyTextFitsItsRectangle() {
        SettingsWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList misfits = Misfits(window.centralWidget());
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
    }

    // A control of each kind with a pixel less than its text needs, across
    // or down, is caught, and fits again at its designed size.
    void aRectangleMadeTooSmallIsCaught() {
        SettingsWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *client = window.centralWidget();
        for (const char *name : {"Mirror", "Tee(0)", "PassCopy", "Password"}) {
            auto *widget = client->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(widget != nullptr, name);
            const QString text = widget->property("text").toString();
            const QString named = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(name), text);
            const QSize designed = widget->size();
            const QFontMetrics metrics(widget->font());
            for (const QSize tooSmall :
                 {QSize(metrics.horizontalAdvance(text) - 1, designed.height()),
                  QSize(designed.width(), metrics.height() - 1)}) {
                widget->resize(tooSmall);
                const QString misfits = Misfits(client).join(u'\n');
                QVERIFY2(misfits.contains(named),
                         qPrintable(named + QStringLiteral(" fits in %1x%2")
                                                .arg(tooSmall.width())
                                                .arg(tooSmall.height())));
            }
            widget->resize(designed);
            QVERIFY2(Misfits(client).isEmpty(), qPrintable(Misfits(client).join(u'\n')));
        }
    }
};

QTEST_MAIN(WindowFitTests)
#include "window_fit_tests.moc"
