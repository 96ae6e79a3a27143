#include "read_aloud.h"

#include <QCoreApplication>
#include <QTextToSpeech>
#include <QVoice>

#include "engine/spoken.h"
#include "qt_text.h"

namespace pinword {

ReadAloud &ReadAloud::Instance() {
    static ReadAloud *instance = new ReadAloud(QCoreApplication::instance());
    return *instance;
}

ReadAloud::ReadAloud(QObject *parent) : QObject(parent) {
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) {
        return;
    }
    // Where the system's language has no voice it starts in an error that a
    // Japanese locale then clears; without a server it has no locales.
    speech_ = new QTextToSpeech(QStringLiteral("speechd"), this);
    // Only a Japanese voice: another language would read kana as noise or
    // not at all.
    for (const QLocale &locale : speech_->availableLocales()) {
        if (locale.language() == QLocale::Japanese) {
            speech_->setLocale(locale);
            break;
        }
    }
    if (speech_->locale().language() != QLocale::Japanese) {
        return;
    }
    for (const QVoice &voice : speech_->availableVoices()) {
        if (voice.locale().language() == QLocale::Japanese) {
            speech_->setVoice(voice);
            japanese_ = true;
            break;
        }
    }
    connect(speech_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Ready) {
            if (!cutting_) {
                emit Finished();
            }
            cutting_ = false;
        }
    });
}

void ReadAloud::Say(const QString &text) {
    if (!japanese_) {
        return;
    }
    Stop();
    speech_->say(text);
}

void ReadAloud::Stop() {
    if (japanese_ && speech_->state() == QTextToSpeech::Speaking) {
        cutting_ = true;
        speech_->stop();
    }
}

bool ReadAloud::Speaking() const {
    return japanese_ && speech_->state() == QTextToSpeech::Speaking;
}

QString ReadAloud::Spoken(QStringView kana) {
    return ToQString(pinword::Spoken(kana.toString().toStdU16String()));
}

}  // namespace pinword
