#pragma once

#include <QComboBox>

namespace pinword {

// A drop-down list whose face is an editable text field. Choosing an item
// (mouse, keyboard, the wheel once it has focus) or setting ListIndex raises
// Click when the index changes; typing into the field makes ListIndex -1 and
// raises nothing. The field shows the beginning of a long item.
class DropDownList : public QComboBox {
    Q_OBJECT

public:
    DropDownList(const QStringList &items, const QString &designedText, const QFont &font,
                 QWidget *parent);

    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index) { setCurrentIndex(index); }

signals:
    void Click();

protected:
    // The wheel chooses only in the list that has focus: a scroll over the
    // window never changes a rule unseen.
    void wheelEvent(QWheelEvent *event) override;
    // Without focus the field shows an item's beginning; with it, the cursor
    // waits at the end for typing.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void TextTyped();
};

}  // namespace pinword
