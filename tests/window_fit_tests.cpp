// Every text of the window fits its designed rectangle, whatever font DPI the
// desktop sets: CTest runs this at 96, 120, 144 and 192 DPI with Qt's high-DPI
// scaling off, where text grows against a layout that did not grow with it.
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

class WindowFitTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { pinword::SetUpJapaneseFonts(); }

    void everyTextFitsItsRectangle() {
        SettingsWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *client = window.centralWidget();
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
                check(frame, frame->title(),
                      pinword::Frame::CaptionRect(metrics, frame->title()).right() <
                              frame->width() - 2 &&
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
                check(
                    list, list->currentText(),
                    QFontMetrics(list->lineEdit()->font()).height() <= list->lineEdit()->height());
            } else if (auto *field = qobject_cast<QLineEdit *>(widget);
                       field != nullptr &&
                       qobject_cast<DropDownList *>(field->parent()) == nullptr) {
                check(field, field->text(),
                      metrics.horizontalAdvance(field->text()) <= field->contentsRect().width() &&
                          metrics.height() <= field->contentsRect().height());
            }
        }
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
    }
};

QTEST_MAIN(WindowFitTests)
#include "window_fit_tests.moc"
