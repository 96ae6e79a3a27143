#pragma once

#include <QGroupBox>

namespace pinword {

// A group box drawn as the layout was designed: a thin frame with the caption
// set into its top line.
class Frame : public QGroupBox {
    Q_OBJECT

public:
    Frame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace pinword
