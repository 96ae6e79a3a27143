#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace pinword {

// Tells a screen reader what changed. A screen reader speaks a changed
// description of the control that has focus (Qt offers no announcement
// here); the control's own description comes back as focus leaves it.
class Announcer : public QObject {
    Q_OBJECT

public:
    // fallback: the control that speaks when nothing in the window has focus.
    explicit Announcer(QWidget *fallback);

    void Say(const QString &text);

private:
    void Restore();

    QWidget *fallback_;
    QPointer<QWidget> speaking_;
    QString ownDescription_;
};

}  // namespace pinword
