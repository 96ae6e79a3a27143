#pragma once

#include <QObject>
#include <QString>

class QTextToSpeech;

namespace pinword {

// The large view's voice: Qt TextToSpeech through speech-dispatcher, in a
// Japanese voice or not at all. Made the first time the view asks for it, so
// that start-up never waits for a speech server.
class ReadAloud : public QObject {
    Q_OBJECT

public:
    static ReadAloud &Instance();

    bool HasJapaneseVoice() const { return japanese_; }
    // Says text at once, cutting off what was being said.
    void Say(const QString &text);
    void Stop();
    bool Speaking() const;

    // What is said for one kana: katakana, which a voice reads as the kana
    // (a lone は as "ha", not the particle), and words for the unknown check
    // character.
    static QString Spoken(QStringView kana);

signals:
    // An utterance came to its end; not sent for one cut off.
    void Finished();

private:
    explicit ReadAloud(QObject *parent);

    QTextToSpeech *speech_ = nullptr;
    bool japanese_ = false;
    bool cutting_ = false;
};

}  // namespace pinword
