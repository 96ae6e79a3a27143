#pragma once

// Drives the window's controls the way a user does, for the window tests.
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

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

}  // namespace pinword::test_support
