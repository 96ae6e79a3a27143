#pragma once

#include <QObject>
#include <QString>

class QThread;

namespace pinword {

class Voice;

// The large view's voice: Qt TextToSpeech through speech-dispatcher, in a
// Japanese voice or not at all. Loaded the first time the view asks for it,
// so that start-up never waits for a speech server, and run on a thread of
// its own, so that a server that never answers cannot stop the window.
class ReadAloud : public QObject {
    Q_OBJECT

public:
    enum class Status { Unloaded, Loading, Japanese, Unavailable };

    static ReadAloud &Instance();
    ~ReadAloud() override;

    // Starts loading the voice; what is said meanwhile waits for it, in order.
    void Load();
    Status State() const { return status_; }
    // Says text at once, cutting off what was being said.
    void Say(const QString &text);
    void Stop();
    bool Speaking() const { return speaking_; }

    // What is said for kana of the password (see pinword::Spoken).
    static QString Spoken(QStringView kana);

signals:
    // Loading ended: a Japanese voice, or none.
    void StatusChanged();
    // An utterance came to its end; not sent for one cut off.
    void Finished();

private:
    explicit ReadAloud(QObject *parent);
    void Loaded(bool japanese);

    QThread *thread_ = nullptr;
    Voice *voice_ = nullptr;
    Status status_ = Status::Unloaded;
    bool speaking_ = false;
};

}  // namespace pinword
