#include "drop_down_list.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace pinword {

DropDownList::DropDownList(const QStringList &items, const QString &designedText, const QFont &font,
                           QWidget *parent)
    : QComboBox(parent) {
    // The font comes first, so that the text is laid out once, in it.
    setFont(font);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would choose items while the user types.
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    addItems(items);
    // Created showing its designed text with no item chosen.
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(-1);
    }
    setEditText(designedText);

    // Tab or a click gives focus; the wheel does not.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (hasFocus()) {
            lineEdit()->end(false);
        } else {
            lineEdit()->home(false);
        }
    });
    connect(this, &QComboBox::currentIndexChanged, this, &DropDownList::Click);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DropDownList::TextTyped);
}

void DropDownList::focusInEvent(QFocusEvent *event) {
    QComboBox::focusInEvent(event);
    if (!lineEdit()->hasSelectedText()) {
        lineEdit()->end(false);
    }
}

void DropDownList::focusOutEvent(QFocusEvent *event) {
    QComboBox::focusOutEvent(event);
    lineEdit()->home(false);
}

void DropDownList::wheelEvent(QWheelEvent *event) {
    if (hasFocus()) {
        QComboBox::wheelEvent(event);
    } else {
        event->ignore();
    }
}

void DropDownList::TextTyped() {
    if (currentIndex() == -1) {
        return;
    }
    // Leaving the chosen item clears the field; keep what the user typed.
    QLineEdit *field = lineEdit();
    const QString typed = field->text();
    const int cursor = field->cursorPosition();
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(-1);
    }
    field->setText(typed);
    field->setCursorPosition(cursor);
}

}  // namespace pinword
