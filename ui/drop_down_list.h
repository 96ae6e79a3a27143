#pragma once

#include <QComboBox>

namespace pinword {

// A drop-down list whose face is an editable text field. Choosing an item
// (mouse, keyboard, wheel) or setting ListIndex raises Click when the index
// changes; typing into the field makes ListIndex -1 and raises nothing.
class DropDownList : public QComboBox {
    Q_OBJECT

public:
    DropDownList(const QStringList &items, const QString &designedText, const QFont &font,
                 QWidget *parent);

    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index) { setCurrentIndex(index); }

signals:
    void Click();

private slots:
    void TextTyped();
};

}  // namespace pinword
