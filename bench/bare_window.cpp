// The yardstick for pinword's start-up: a Qt window of the same client size
// with the same one-menu menu bar, showing text in the same two Japanese
// fonts, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    auto *client = new QWidget(&window);
    client->setFixedSize(552, 326);
    auto *fixedPitch = new QLabel(QStringLiteral("すしあう　ひうきに　うさより　すいつか"), client);
    fixedPitch->setFont(QFont(QStringLiteral("IPAGothic"), 9));
    auto *proportional = new QLabel(QStringLiteral("コース"), client);
    proportional->setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    proportional->move(0, 24);
    window.setCentralWidget(client);
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("メニュー(&F)"));
    menu->addAction(QStringLiteral("クリップボードにコピー(&C)"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    menu->addSeparator();
    menu->addAction(QStringLiteral("オールリセット(&R)"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    menu->addSeparator();
    menu->addAction(QStringLiteral("バージョン情報(&A)"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("終了(&X)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return app.exec();
}
