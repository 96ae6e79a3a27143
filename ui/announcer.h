#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

namespace pinword {

// Tells a screen reader what changed, whatever has focus: a notification,
// which screen readers speak as it is shown. It is a widget the eye does not
// see; what is seen is shown elsewhere.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Said at once: a copy, a save, a read.
    void Say(const QString &text);
    // Said once changes stop, so that a screen reader first says the control
    // the user changed and quick changes are said once.
    void SaySoon(const QString &text);

    static constexpr int kSoonMilliseconds = 500;

private:
    QTimer soon_;
    QString soonText_;
};

}  // namespace pinword
