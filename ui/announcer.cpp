#include "announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace pinword {

Announcer::Announcer(QWidget *fallback) : QObject(fallback), fallback_(fallback) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        if (old != nullptr && old == speaking_) {
            Restore();
        }
    });
}

void Announcer::Say(const QString &text) {
    QWidget *focused = QApplication::focusWidget();
    QWidget *speaker =
        focused != nullptr && fallback_->window()->isAncestorOf(focused) ? focused : fallback_;
    if (speaker != speaking_) {
        Restore();
        speaking_ = speaker;
        ownDescription_ = speaker->accessibleDescription();
    }
    if (speaker->accessibleDescription() == text) {
        // The same words again (a second copy) are news again.
        QAccessibleEvent again(speaker, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&again);
    } else {
        speaker->setAccessibleDescription(text);
    }
}

void Announcer::Restore() {
    if (speaking_ != nullptr) {
        speaking_->setAccessibleDescription(ownDescription_);
    }
    speaking_ = nullptr;
}

}  // namespace pinword
