#pragma once

// Drives the window's controls the way a user does, for the window tests.
#include <QAbstractItemView>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/drop_down_list.h"

namespace pinword::test_support {

// Clicks a button or box on its caption's near end.
inline void Click(QWidget *widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
}

// Opens the list with its arrow button and clicks the item.
inline void ChooseWithMouse(DropDownList *list, int index) {
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    // The popup ignores a release that comes within a double-click interval of
    // its opening; the tests shorten that interval.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const QPoint centre = view->visualRect(item).center();
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTRY_VERIFY(!view->isVisible());
}

// Types text as key presses that carry it, for text beyond Latin-1.
inline void TypeText(QWidget *widget, const QString &text) {
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Answers every message box that opens while it lives, remembering what
// each said; inspect, when set, looks at the box while it is on screen.
class MessageBoxes : public QObject {
public:
    struct Shown {
        QMessageBox::Icon icon;
        QString title;
        QString text;
    };

    MessageBoxes() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &MessageBoxes::Answer);
        timer_.start();
    }

    QList<Shown> shown;
    std::function<void(QMessageBox *)> inspect;

private:
    void Answer() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        shown.append({box->icon(), box->windowTitle(), box->text()});
        if (inspect) {
            inspect(box);
        }
        box->buttons().constFirst()->click();
    }

    QTimer timer_;
};

}  // namespace pinword::test_support
