#include "read_aloud.h"

#include <QCoreApplication>
#include <QTextToSpeech>
#include <QThread>
#include <QTimer>
#include <QVoice>

#include "engine/spoken.h"
#include "qt_text.h"

namespace pinword {

namespace {

// How long a speech server may take to answer before the view says it has
// no voice: the window itself never waits for it.
constexpr int kLoadingMilliseconds = 3000;

}  // namespace

// The speech engine, on the voice's own thread: every call to the server is
// made there.
class Voice : public QObject {
    Q_OBJECT

public slots:
    void Load() {
        if (QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) {
            // Where the system's language has no voice it starts in an error
            // that a Japanese locale then clears; without a server it has no
            // locales.
            speech_ = new QTextToSpeech(QStringLiteral("speechd"), this);
            // Only a Japanese voice: another language would read kana as
            // noise or not at all.
            for (const QLocale &locale : speech_->availableLocales()) {
                if (locale.language() == QLocale::Japanese) {
                    speech_->setLocale(locale);
                    break;
                }
            }
            if (speech_->locale().language() == QLocale::Japanese) {
                for (const QVoice &voice : speech_->availableVoices()) {
                    if (voice.locale().language() == QLocale::Japanese) {
                        speech_->setVoice(voice);
                        japanese_ = true;
                        break;
                    }
                }
            }
            connect(speech_, &QTextToSpeech::stateChanged, this,
                    [this](QTextToSpeech::State state) {
                        emit Speaking(state == QTextToSpeech::Speaking);
                        if (state == QTextToSpeech::Ready) {
                            if (!cutting_) {
                                emit Finished();
                            }
                            cutting_ = false;
                        }
                    });
        }
        emit Loaded(japanese_);
    }

    void Say(const QString &text) {
        if (!japanese_) {
            return;
        }
        Stop();
        speech_->say(text);
    }

    void Stop() {
        if (japanese_ && speech_->state() == QTextToSpeech::Speaking) {
            cutting_ = true;
            speech_->stop();
        }
    }

signals:
    void Loaded(bool japanese);
    void Speaking(bool speaking);
    void Finished();

private:
    QTextToSpeech *speech_ = nullptr;
    bool japanese_ = false;
    bool cutting_ = false;
};

ReadAloud &ReadAloud::Instance() {
    static ReadAloud *instance = new ReadAloud(QCoreApplication::instance());
    return *instance;
}

ReadAloud::ReadAloud(QObject *parent) : QObject(parent) {}

// A thread still waiting on a server that never answered ends with the
// program: ending it by force would unwind through Qt's event loop, and
// closing its engine would wait on the server too.
ReadAloud::~ReadAloud() {
    if (thread_ == nullptr) {
        return;
    }
    thread_->quit();
    if (thread_->wait(1000)) {
        delete voice_;
        return;
    }
    thread_->setParent(nullptr);
}

void ReadAloud::Load() {
    if (status_ != Status::Unloaded) {
        return;
    }
    status_ = Status::Loading;
    thread_ = new QThread(this);
    voice_ = new Voice;
    voice_->moveToThread(thread_);
    connect(voice_, &Voice::Loaded, this, &ReadAloud::Loaded);
    connect(voice_, &Voice::Speaking, this, [this](bool speaking) { speaking_ = speaking; });
    connect(voice_, &Voice::Finished, this, &ReadAloud::Finished);
    thread_->start();
    QMetaObject::invokeMethod(voice_, &Voice::Load, Qt::QueuedConnection);
    QTimer::singleShot(kLoadingMilliseconds, this, [this] {
        if (status_ == Status::Loading) {
            status_ = Status::Unavailable;
            emit StatusChanged();
        }
    });
}

void ReadAloud::Loaded(bool japanese) {
    if (status_ != Status::Loading) {
        return;
    }
    status_ = japanese ? Status::Japanese : Status::Unavailable;
    emit StatusChanged();
}

void ReadAloud::Say(const QString &text) {
    if (voice_ != nullptr && status_ != Status::Unavailable) {
        // The voice's own state says it speaks only once the server has it.
        QMetaObject::invokeMethod(
            voice_, [voice = voice_, text] { voice->Say(text); }, Qt::QueuedConnection);
    }
}

void ReadAloud::Stop() {
    if (voice_ != nullptr && status_ != Status::Unavailable) {
        QMetaObject::invokeMethod(voice_, &Voice::Stop, Qt::QueuedConnection);
    }
}

QString ReadAloud::Spoken(QStringView kana) {
    return ToQString(pinword::Spoken(kana.toString().toStdU16String()));
}

}  // namespace pinword

#include "read_aloud.moc"
