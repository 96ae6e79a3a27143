#include "announcer.h"

#include "accessible_interfaces.h"

namespace pinword {

Announcer::Announcer(QWidget *parent) : QWidget(parent) {
    // The notification's role comes from the interfaces installed here.
    InstallAccessibleInterfaces();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
    soon_.setSingleShot(true);
    soon_.setInterval(kSoonMilliseconds);
    connect(&soon_, &QTimer::timeout, this, [this] { Say(soonText_); });
}

// Showing it again is news again, also for the same words.
void Announcer::Say(const QString &text) {
    soon_.stop();
    hide();
    setAccessibleName(text);
    show();
}

void Announcer::SaySoon(const QString &text) {
    soonText_ = text;
    soon_.start();
}

}  // namespace pinword
