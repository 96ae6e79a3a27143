#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace pinword {
namespace {

QAccessibleInterface *AsNotification(const QString &className, QObject *object) {
    if (className == QLatin1String(Announcer::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    }
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(AsNotification);
        return true;
    }();
    Q_UNUSED(installed);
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
