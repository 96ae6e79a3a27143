#pragma once

#include <QFontMetrics>
#include <QGroupBox>
#include <QRect>

namespace pinword {

// A group box drawn as the layout was designed: a thin frame with the caption
// set into its top line.
class Frame : public QGroupBox {
    Q_OBJECT

public:
    Frame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

    // Where the caption is drawn, over the frame's top line.
    static QRect CaptionRect(const QFontMetrics &metrics, const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace pinword
