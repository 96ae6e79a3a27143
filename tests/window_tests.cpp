#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <memory>

#include "engine/password_engine.h"
#include "ui/drop_down_list.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "window_driver.h"

using pinword::DropDownList;
using pinword::Form1;
using pinword::PasswordFor;
using pinword::test_support::ChooseWithMouse;
using pinword::test_support::Click;
using R = pinword::TournamentRules;

namespace {

const QString kDefaultPassword = QStringLiteral("すしあう　ひうきに　うさより　すいつか");

QString Expected(const R &rules) { return QString::fromStdU16String(PasswordFor(rules)); }

}  // namespace

class WindowTests : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Form1> window;

    template <typename T>
    T *Control(const char *name) {
        T *control = window->findChild<T *>(QString::fromLatin1(name));
        if (control == nullptr) {
            qFatal("no control %s", name);
        }
        return control;
    }
    QLineEdit *Password() { return Control<QLineEdit>("Password"); }
    DropDownList *List(const char *name) { return Control<DropDownList>(name); }
    QRadioButton *Option(const char *name) { return Control<QRadioButton>(name); }
    QCheckBox *Check(const char *name) { return Control<QCheckBox>(name); }

    // Opens the list with its arrow button and clicks the item.

    void TypeInto(DropDownList *list, const QString &text) {
        list->setFocus();
        QTest::keyClicks(list, text);
    }

    void PressInWindow(QKeySequence keys) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keySequence(target, keys);
    }

private slots:
    void initTestCase() {
        pinword::SetUpJapaneseFonts();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    }

    void init() {
        window = std::make_unique<Form1>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QApplication::clipboard()->clear();
    }

    void cleanup() { window.reset(); }

    void loadShowsTheDefaultRulesAndTheirPassword() {
        QCOMPARE(Password()->text(), kDefaultPassword);
        QCOMPARE(window->CurrentRules(), R{});
        QCOMPARE(List("Course")->currentText(), QStringLiteral("01)さくら山温泉Ｃ.Ｃ."));
        QCOMPARE(List("Chara")->currentText(), QStringLiteral("キャラ限定なし"));
        QCOMPARE(List("Cup")->count(), 16);
        QCOMPARE(List("Cup")->itemText(1), QStringLiteral("パターン01（134 425 355 315 533 251）"));
        QCOMPARE(List("WindFix")->itemText(15), QStringLiteral("パターン15"));
        QVERIFY(Option("Season(1)")->isChecked());
        QCOMPARE(QApplication::focusWidget(), Control<QPushButton>("PassCopy"));
        QCOMPARE(
            window->windowTitle(),
            QStringLiteral("ＢＲＡＭＢＬＥ「オリジナル全国大会参加パスワード」生成支援ツール"));
        QVERIFY(!window->windowIcon().isNull());
    }

    void clientAreaIsTheDesignedFixedSize() {
        QCOMPARE(window->centralWidget()->size(), QSize(552, 326));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(Control<QPushButton>("PassCopy")->geometry(), QRect(480, 8, 65, 33));
        QCOMPARE(Password()->geometry(), QRect(8, 8, 465, 33));
        QCOMPARE(Check("Banker")->geometry(), QRect(184, 40, 169, 17));
        QCOMPARE(Check("Banker")->parentWidget()->geometry(), QRect(8, 240, 537, 65));
    }

    void designedFontsResolveToTheirJapaneseSubstitutes() {
        const QFontInfo password(Password()->font());
        QCOMPARE(password.family(), QStringLiteral("IPAGothic"));
        QCOMPARE(password.pointSizeF(), 18.0);
        QCOMPARE(QFontInfo(Control<QPushButton>("PassCopy")->font()).family(),
                 QStringLiteral("IPAPGothic"));
        QCOMPARE(QFontInfo(Check("Tree")->font()).pointSizeF(), 9.0);
    }

    void eachKindOfControlRecomposes() {
        ChooseWithMouse(List("Course"), 11);
        QCOMPARE(Password()->text(), Expected(R{.Course = 11}));

        List("Cup")->setFocus();
        QTest::keyClick(List("Cup"), Qt::Key_Down);
        QTest::keyClick(List("Cup"), Qt::Key_Down);
        QCOMPARE(List("Cup")->ListIndex(), 2);
        QCOMPARE(Password()->text(), Expected(R{.Course = 11, .Cup = 2}));

        Click(Option("Season(3)"));
        QVERIFY(!Option("Season(1)")->isChecked());
        QCOMPARE(Password()->text(), Expected(R{.Course = 11, .Season = 3, .Cup = 2}));

        Click(Check("Rough"));
        QCOMPARE(Password()->text(), Expected(R{.Course = 11, .Season = 3, .Cup = 2, .Rough = 1}));

        Click(Check("Rough"));
        Click(Option("Tee(1)"));
        Click(Option("Weather(1)"));
        Click(Option("WindSpeed(1)"));
        QCOMPARE(Password()->text(),
                 Expected(R{
                     .Course = 11, .Tee = 1, .Season = 3, .Weather = 1, .Cup = 2, .WindSpeed = 1}));
    }

    void choosingTheChosenItemChangesNothing() {
        QSignalSpy composed(Password(), &QLineEdit::textChanged);
        ChooseWithMouse(List("WindFix"), 0);
        QCOMPARE(composed.count(), 0);
        QCOMPARE(Password()->text(), kDefaultPassword);
    }

    void typingIntoAListDefersTheRecomposition() {
        DropDownList *course = List("Course");
        TypeInto(course, QStringLiteral("x"));
        QCOMPARE(course->ListIndex(), -1);
        QVERIFY(course->currentText().endsWith(u'x'));
        QCOMPARE(Password()->text(), kDefaultPassword);
        QCOMPARE(course->count(), 12);

        // Enter adds nothing to the list.
        QTest::keyClick(course, Qt::Key_Return);
        QCOMPARE(course->count(), 12);
        QCOMPARE(course->ListIndex(), -1);

        Click(Option("Weather(1)"));
        QCOMPARE(Password()->text(), Expected(R{.Course = -1, .Weather = 1}));
        QVERIFY(Password()->text().startsWith(u'？'));

        ChooseWithMouse(course, 0);
        QCOMPARE(course->currentText(), QStringLiteral("01)さくら山温泉Ｃ.Ｃ."));
        QCOMPARE(Password()->text(), Expected(R{.Weather = 1}));
    }

    void ctrlRResetsEveryRule() {
        ChooseWithMouse(List("Course"), 8);
        TypeInto(List("Cup"), QStringLiteral("9"));
        Click(Option("Tee(1)"));
        Click(Option("Season(0)"));
        Click(Option("Weather(2)"));
        Click(Option("WindSpeed(1)"));
        for (const char *name :
             {"Mirror", "Senior", "BackSpin", "BigCup", "Rough", "Banker", "Tree"}) {
            Click(Check(name));
        }
        QVERIFY(Password()->text() != kDefaultPassword);

        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(window->CurrentRules(), R{});
        QCOMPARE(Password()->text(), kDefaultPassword);
        QCOMPARE(List("Cup")->currentText(), QStringLiteral("ランダム"));
    }

    void resetRecomposesAsEachControlReturns() {
        Click(Option("Weather(2)"));
        Click(Check("Mirror"));
        QSignalSpy composed(Password(), &QLineEdit::textChanged);
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(composed.count(), 2);
        // After the weather returns the mirror rule still holds; then it goes too.
        QCOMPARE(composed.at(0).at(0).toString(), Expected(R{.Mirror = 1}));
        QCOMPARE(composed.at(1).at(0).toString(), kDefaultPassword);
    }

    void copyPutsTheShownTextOnTheClipboard() {
        Click(Option("Weather(1)"));
        Click(Control<QPushButton>("PassCopy"));
        QCOMPARE(QApplication::clipboard()->text(), Expected(R{.Weather = 1}));
        QCOMPARE(QApplication::clipboard()->text().size(), 19);

        // Ctrl+C from inside the password field copies all of it, not the selection.
        QApplication::clipboard()->clear();
        Password()->setFocus();
        Password()->setSelection(0, 2);
        QTest::keySequence(Password(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(QApplication::clipboard()->text(), Expected(R{.Weather = 1}));
    }

    void ctrlCFromAListFieldCopiesThePassword() {
        DropDownList *cup = List("Cup");
        cup->setFocus();
        cup->lineEdit()->selectAll();
        QTest::keySequence(cup, QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(QApplication::clipboard()->text(), kDefaultPassword);
    }

    void typedPasswordIsCopiedUntilTheNextRecomposition() {
        Password()->setFocus();
        Password()->selectAll();
        QTest::keyClicks(Password(), QStringLiteral("abc"));
        QTest::keyClick(Password(), Qt::Key_Escape);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
        QCOMPARE(window->CurrentRules(), R{});

        Click(Check("Tree"));
        QCOMPARE(Password()->text(), Expected(R{.Tree = 1}));
        window->findChild<QAction *>(QStringLiteral("copy"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), Expected(R{.Tree = 1}));
    }

    void versionBoxShowsTheFiveLines() {
        const QStringList lines = Form1::VersionText().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], window->windowTitle() + QStringLiteral("\u3000\u3000"));
        QCOMPARE(lines[1], QStringLiteral("\u3000\u3000version 2005.01.05\u3000（夏＆色物なし＆"
                                          "カップ風固定ランダム対応バージョン）\u3000\u3000"));
        QVERIFY(lines[2].isEmpty());
        QVERIFY(lines[3].startsWith(QStringLiteral("* プログラム作成者 ")));
        QVERIFY(lines[3].contains(QStringLiteral("(E-mail:")));
        QVERIFY(lines[4].startsWith(QStringLiteral("* Special Thanks To ")));

        QString shownTitle, shownText;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            shownTitle = box->windowTitle();
            shownText = box->text();
            shownIcon = box->icon();
            QCOMPARE(box->buttons().size(), 1);
            box->button(QMessageBox::Ok)->click();
        });
        window->findChild<QAction *>(QStringLiteral("version"))->trigger();
        QCOMPARE(shownTitle, QStringLiteral("バージョン情報"));
        QCOMPARE(shownText, Form1::VersionText());
        QCOMPARE(shownIcon, QMessageBox::Information);
    }

    void disabledControlsCannotBeChanged() {
        QWidget *const disabled[] = {List("Chara"),
                                     List("Club"),
                                     List("Ball"),
                                     List("TourName"),
                                     Control<QLineEdit>("TourNo"),
                                     Control<QScrollBar>("TourNoScroll")};
        for (QWidget *control : disabled) {
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
            QCOMPARE(control->focusPolicy(), Qt::NoFocus);
            QTest::mouseClick(control, Qt::LeftButton);
            QTest::keyClick(control, Qt::Key_Down);
            QTest::keyClicks(control, QStringLiteral("7"));
        }
        QTest::mouseClick(Control<QScrollBar>("TourNoScroll"), Qt::LeftButton, {}, QPoint(8, 14));
        QVERIFY(!List("Chara")->view()->isVisible());
        QCOMPARE(window->CurrentRules(), R{});
        QCOMPARE(Control<QLineEdit>("TourNo")->text(), QStringLiteral("1"));
        QCOMPARE(List("Chara")->currentText(), QStringLiteral("キャラ限定なし"));

        // Tab walks past them.
        QWidget *focus = Control<QPushButton>("PassCopy");
        focus->setFocus();
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            for (QWidget *control : disabled) {
                QVERIFY(QApplication::focusWidget() != control);
            }
        }
    }

    void tabFollowsTheDesignedOrder() {
        Control<QPushButton>("PassCopy")->setFocus();
        const QStringList expected = {"Password", "Course", "Tee(0)"};
        for (const QString &name : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
    }

    void everyControlHasAnAccessibleName() {
        for (QWidget *widget : window->centralWidget()->findChildren<QWidget *>()) {
            if (qobject_cast<QGroupBox *>(widget) || qobject_cast<QLabel *>(widget) ||
                widget->objectName().isEmpty() || widget->objectName().startsWith(u'q')) {
                continue;
            }
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
        QCOMPARE(List("Cup")->accessibleName(), QStringLiteral("カップ位置"));
        QCOMPARE(Check("Tree")->accessibleName(), QStringLiteral("木に当てると＋２打"));
    }

    void menuHoldsTheCommandsInOrder() {
        auto *menu = window->findChild<QMenu *>(QStringLiteral("menu"));
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), QStringLiteral("メニュー(&F)"));
        QStringList names;
        for (QAction *action : menu->actions()) {
            names << action->objectName();
        }
        QCOMPARE(names, QStringList({"copy", "cep0", "reset", "cep1", "version", "cep2", "exit"}));
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("クリップボードにコピー(&C)"));
        QCOMPARE(menu->actions().at(6)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    void ctrlQClosesTheWindow() {
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(WindowTests)
#include "window_tests.moc"
