// From a step's key in the large view to the speech server receiving the
// kana, over 50 steps with the voice on: median and worst. Run beside a
// silent server of its own: bench/speech_step.sh.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "ui/big_view.h"
#include "ui/fonts.h"
#include "ui/read_aloud.h"

namespace {

// The server's log stamps each line "[Sun Dec 13 20:59:25 2026 : 798571]",
// local time and microseconds; the lines where a message has arrived whole.
std::vector<double> ReceivedAt(const QString &path) {
    static const QRegularExpression queued(
        QStringLiteral(R"(^\[.* (\d\d):(\d\d):(\d\d) \d+ : (\d+)\] .*Queueing message)"));
    std::vector<double> seconds;
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        return seconds;
    }
    for (const QString &line : QString::fromUtf8(log.readAll()).split(u'\n')) {
        const QRegularExpressionMatch m = queued.match(line);
        if (m.hasMatch()) {
            seconds.push_back(m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 +
                              m.captured(3).toInt() + m.captured(4).toInt() / 1e6);
        }
    }
    return seconds;
}

double SecondsOfDayNow() {
    const auto now = std::chrono::system_clock::now();
    const auto micro =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
        1000000;
    return QTime::currentTime().msecsSinceStartOfDay() / 1000 + micro / 1e6;
}

bool WaitFor(const QString &log, std::size_t count) {
    QElapsedTimer waited;
    waited.start();
    while (ReceivedAt(log).size() < count) {
        if (waited.elapsed() > 10000) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void Press(QWidget *view, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    pinword::SetUpJapaneseFonts();
    const QString log = qEnvironmentVariable("PINWORD_SPEECH_LOG");
    pinword::BigView view(u"すしあう\u3000ひうきに\u3000うさより\u3000すいつか");
    view.show();
    // The voice loads with the first S, which says the first kana.
    Press(&view, Qt::Key_S);
    if (!WaitFor(log, 1)) {
        std::fprintf(stderr, "the speech server received nothing\n");
        return 1;
    }
    std::vector<double> delays;
    std::vector<double> handled;
    for (int step = 0; step < 50; ++step) {
        // At a player's pace: the last kana said to its end first.
        QElapsedTimer waited;
        waited.start();
        while (pinword::ReadAloud::Instance().Speaking() && waited.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        const std::size_t before = ReceivedAt(log).size();
        const double pressed = SecondsOfDayNow();
        Press(&view, Qt::Key_Right);
        // The step handled and the text handed to the server's socket.
        handled.push_back((SecondsOfDayNow() - pressed) * 1000);
        if (!WaitFor(log, before + 1)) {
            std::fprintf(stderr, "step %d never reached the server\n", step + 1);
            return 1;
        }
        delays.push_back((ReceivedAt(log)[before] - pressed) * 1000);
    }
    std::sort(delays.begin(), delays.end());
    std::sort(handled.begin(), handled.end());
    std::printf("key handled in pinword, 50 steps: median %.2f ms, worst %.2f ms\n",
                (handled[24] + handled[25]) / 2, handled.back());
    std::printf("key to speech server, 50 steps: median %.2f ms, 90th %.2f ms, worst %.2f ms\n",
                (delays[24] + delays[25]) / 2, delays[44], delays.back());
    return 0;
}
