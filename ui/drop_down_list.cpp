#include "drop_down_list.h"

#include <QLineEdit>
#include <QSignalBlocker>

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

    connect(this, &QComboBox::currentIndexChanged, this, &DropDownList::Click);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DropDownList::TextTyped);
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
