/*
 * Checks the settings window end to end through the keys, clicks and accessibility interfaces a
 * user or a screen reader would use. The checks cover composing, copying, reading a password back,
 * the menu, the large view, the code view, the card image and the save dialog. Before each test,
 * init builds a fresh window and a MessageBoxes answerer, and cleanup destroys both, so every test
 * starts from the default rules and an empty clipboard. PressAndHandle drives a dialog by polling
 * until it is on screen and then handing it to a callback that closes it. Tests that need a speech
 * server or an accessibility bus skip unless their environment variables say such a server or bus
 * is running.
 */
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QWindow>
#include <functional>
#include <memory>

#include "build_settings.h"
#include "engine/alphabet.h"
#include "engine/password_engine.h"
#include "engine/rule_lists.h"
#include "engine/texts.h"
#include "engine/tournament.h"
#include "rule_sets.h"
#include "scanner.h"
#include "ui/announcer.h"
#include "ui/big_view.h"
#include "ui/card_image.h"
#include "ui/drop_down_list.h"
#include "ui/fonts.h"
#include "ui/qr_view.h"
#include "ui/read_aloud.h"
#include "ui/settings_window.h"
#include "ui/translations.h"
#include "window_driver.h"

using pinword::Announcement;
using pinword::BigView;
using pinword::DropDownList;
using pinword::PasswordFor;
using pinword::QrView;
using pinword::SettingsWindow;
using pinword::test_support::ChooseWithMouse;
using pinword::test_support::Click;
using pinword::test_support::MessageBoxes;
using pinword::test_support::TypeText;
using R = pinword::TournamentRules;

namespace {

// The composition of the default rules R{}: four groups of four kana separated by U+3000, 19
// characters in all.
const QString kDefaultPassword = QStringLiteral("すしあう　ひうきに　うさより　すいつか");

// Rules for which pinword knows no check character: the game's is kept.
const R kNoCheckCharacterKnown{.Course = 3,
                               .Tee = 1,
                               .Season = 3,
                               .Weather = 1,
                               .Cup = 5,
                               .WindFix = 9,
                               .Mirror = 1,
                               .Banker = 1};

// The engine's composed password for rules, as the window must show it.
QString Expected(const R &rules) { return QString::fromStdU16String(PasswordFor(rules)); }

// Replaces slot 1, where the check character stands, and keeps the remaining 18 characters.
QString WithFirst(QChar first, const QString &password) { return first + password.mid(1); }

// The password as a player might write it: katakana, no separators.
QString AsKatakana(const QString &password) {
    // Each alphabet letter becomes the katakana at the same index of kKatakanaForms, so the two
    // tables must stay in step; U+3000 separators are dropped and any other character passes
    // through.
    QString text;
    for (QChar c : password) {
        const auto *kana =
            std::find(pinword::kAlphabet.begin(), pinword::kAlphabet.end(), c.unicode());
        if (kana != pinword::kAlphabet.end()) {
            text += QChar(pinword::kKatakanaForms[kana - pinword::kAlphabet.begin()]);
        } else if (c != QChar(0x3000)) {
            text += c;
        }
    }
    return text;
}

// What a phone's scanner reads from a picture: Debian's zbarimg.
QString ScannedText(const QImage &image) {
    // The directory and the saved picture are removed when this returns, after the scan has
    // finished reading them.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scanned.png"));
    if (!image.save(path)) {
        // A picture that cannot be saved gives a text no expected value matches, so the comparison
        // fails with this reason visible.
        return QStringLiteral("(not saved)");
    }
    return pinword::test_support::ScannedText(path);
}

}  // namespace

// One test class; init and cleanup give each slot a fresh window and MessageBoxes, and the private
// helpers drive them.
class WindowTests : public QObject {
    Q_OBJECT

private:
    // Recreated for each test in init, destroyed in cleanup.
    std::unique_ptr<SettingsWindow> window;
    // Answers every box that opens during a test and records its icon, title and text for the
    // checks.
    std::unique_ptr<MessageBoxes> boxes;

    // A name with no control stops the whole run through qFatal, rather than letting a null
    // pointer crash a later step.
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

    // What a door handed over, its separators taken out; empty for nothing.
    QString HandOver(const QString &door) {
        // The caller sets the clipboard to "before". Dialog doors read their dialog and reject it.
        // The other doors leave their result on the clipboard, which is used only when the dialog
        // read gave nothing and the clipboard no longer says "before". An unknown door name gives
        // an empty string.
        QString handed;
        // A templated lambda, called with an explicit .operator()<T>, because T cannot be deduced
        // from a lambda passed where a std::function<QString(T *)> is expected.
        const auto dialog = [&]<typename T>(QKeySequence keys,
                                            const std::function<QString(T *)> &read) {
            PressAndHandle<T>(keys, [&](T *view) {
                handed = read(view);
                // Rejecting closes the dialog, which lets the key press that opened it return.
                view->reject();
            });
        };
        if (door == QStringLiteral("announce")) {
            PressInWindow(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        } else if (door == QStringLiteral("copyImage")) {
            CopyThroughTheMenu("copyImage");
            const QImage image = QApplication::clipboard()->image();
            // The image door returns at once with what a scan reads, and a null clipboard image
            // gives an empty string.
            return image.isNull() ? QString() : ScannedText(image).remove(QChar(0x3000));
        } else if (door == QStringLiteral("qr")) {
            dialog.operator()<QrView>(QKeySequence(Qt::CTRL | Qt::Key_K), [](QrView *view) {
                // The label's text followed by what a scan of the view reads; the callers only
                // check that the result contains the password, so either part may carry it.
                return view->findChild<QLabel *>(QStringLiteral("QrPassword"))->text() +
                       ScannedText(view->grab().toImage());
            });
        } else if (door == QStringLiteral("saveImage")) {
            dialog.operator()<QFileDialog>(
                QKeySequence(Qt::CTRL | Qt::Key_S), [](QFileDialog *files) {
                    // The save dialog hands over its suggested file name, which holds the
                    // password.
                    return QFileInfo(files->selectedFiles().value(0)).fileName();
                });
        } else if (door == QStringLiteral("big")) {
            dialog.operator()<BigView>(QKeySequence(Qt::CTRL | Qt::Key_B), [](BigView *view) {
                QString kana;
                // The large view's sixteen labels, kana1 to kana16.
                for (int i = 1; i <= 16; ++i) {
                    kana += view->findChild<QLabel *>(QStringLiteral("kana%1").arg(i))->text();
                }
                return kana;
            });
        }
        if (handed.isEmpty() && QApplication::clipboard()->text() != QStringLiteral("before")) {
            handed = QApplication::clipboard()->text();
        }
        // Separators are removed, so callers compare the result against text without U+3000.
        return handed.remove(QChar(0x3000));
    }

    // Replaces the password box's text as a paste from the clipboard does.
    void PasteIntoPassword(const QString &text) {
        // Pasted through the clipboard rather than set with setText, so the box sees what a user's
        // paste does.
        QApplication::clipboard()->setText(text);
        Password()->setFocus();
        QTest::keySequence(Password(), QKeySequence::SelectAll);
        QTest::keySequence(Password(), QKeySequence::Paste);
        // A failing QCOMPARE returns from this helper only; the calling test then goes on with a
        // failure already recorded.
        QCOMPARE(Password()->text(), text);
    }

    // Ctrl+L, the read shortcut, sent to the box.
    void ReadWithCtrlL() { QTest::keySequence(Password(), QKeySequence(Qt::CTRL | Qt::Key_L)); }
    // Enter in the box, the other way to read.
    void ReadWithEnter() { QTest::keyClick(Password(), Qt::Key_Return); }

    // Focus first, so the key clicks reach the list's editable field.
    void TypeInto(DropDownList *list, const QString &text) {
        list->setFocus();
        QTest::keyClicks(list, text);
    }

    void CopyThroughTheMenu(const char *item) {
        // Triggers the action directly, without opening the menu, so no menu popup has to be
        // driven.
        window->findChild<QAction *>(QString::fromLatin1(item))->trigger();
    }

    // Presses keys in the window and hands the first dialog of type T that
    // opens, once it is on screen, to act, which must close it.
    template <typename T>
    void PressAndHandle(QKeySequence keys, const std::function<void(T *)> &act) {
        // A 5 ms poll, started before the key press, so it runs in the event loop that turns while
        // the dialog is open.
        QTimer poll;
        poll.setInterval(5);
        // Captures poll and act by reference; both outlive the dialog because the function returns
        // only after the key press does.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            // On screen first: a busy machine may take a while to map it.
            if (dialog != nullptr && dialog->windowHandle() != nullptr &&
                dialog->windowHandle()->isExposed()) {
                // Stopped before act, so act runs once even though act's own waiting turns the
                // event loop again.
                poll.stop();
                act(dialog);
            }
        });
        poll.start();
        PressInWindow(keys);
    }

    void PressInWindow(QKeySequence keys) {
        // Shortcuts need the window active; the offscreen platform gives
        // activation back to it after a dialog only when asked.
        if (!window->isActiveWindow()) {
            // QVERIFY returns from this helper on failure, and the keys are then not sent.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }
        // Keys go to the focused widget, as a real press would, so widget-context shortcuts and
        // per-control handling apply.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keySequence(target, keys);
    }

private slots:
    void initTestCase() {
        // Fonts before any window, so every control is built with them.
        pinword::SetUpJapaneseFonts();
        // Qt's own Japanese translations, which the save dialog test expects its buttons and
        // labels to use.
        QVERIFY(pinword::LoadQtJapanese());
        // A 1 ms double-click interval keeps ChooseWithMouse's wait after opening a popup short.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    }

    void init() {
        // A fresh window per test, so no rule, typed text or kept check character carries over.
        window = std::make_unique<SettingsWindow>();
        window->show();
        // Without a window manager (a bare X server) activation is asked for.
        window->activateWindow();
        // Shortcuts in the tests need the window active.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Cleared so a copy test sees only its own result.
        QApplication::clipboard()->clear();
        // Created after the window, so it answers only boxes this test opens.
        boxes = std::make_unique<MessageBoxes>();
    }

    void cleanup() {
        // The window before the answerer, so a box opened while the window closes is still
        // answered.
        window.reset();
        boxes.reset();
    }

    void loadShowsTheDefaultRulesAndTheirPassword() {
        // The box opens with the default composition, all rules at R{}, and focus on the copy
        // button.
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
        // The client area's designed size; equal minimum and maximum sizes keep the window from
        // being resized.
        QCOMPARE(window->centralWidget()->size(), QSize(552, 326));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(Control<QPushButton>("PassCopy")->geometry(), QRect(480, 8, 65, 33));
        QCOMPARE(Password()->geometry(), QRect(8, 8, 465, 33));
        QCOMPARE(Check("Banker")->geometry(), QRect(184, 40, 169, 17));
        // The frames stand where they were designed in the client area.
        const QWidget *novelty = Check("Banker")->parentWidget();
        // The frame's origin mapped into the client area, so the check holds whatever frames stand
        // in between.
        QCOMPARE(QRect(novelty->mapTo(window->centralWidget(), QPoint()), novelty->size()),
                 QRect(8, 240, 537, 65));
    }

    void designedFontsResolveToTheirJapaneseSubstitutes() {
        // The box's font must resolve to its substitute family at 18 points, and the checkboxes'
        // at 9.
        const QFontInfo password(Password()->font());
        QCOMPARE(password.family(), QStringLiteral("IPAGothic"));
        QCOMPARE(password.pointSizeF(), 18.0);
        QCOMPARE(QFontInfo(Control<QPushButton>("PassCopy")->font()).family(),
                 QStringLiteral("IPAPGothic"));
        QCOMPARE(QFontInfo(Check("Tree")->font()).pointSizeF(), 9.0);
    }

    void eachKindOfControlRecomposes() {
        // Item 11, the last of the twelve courses.
        ChooseWithMouse(List("Course"), 11);
        QCOMPARE(Password()->text(), Expected(R{.Course = 11}));

        List("Cup")->setFocus();
        // Two Down presses from item 0 land on item 2; the password must follow.
        QTest::keyClick(List("Cup"), Qt::Key_Down);
        QTest::keyClick(List("Cup"), Qt::Key_Down);
        QCOMPARE(List("Cup")->ListIndex(), 2);
        QCOMPARE(Password()->text(), Expected(R{.Course = 11, .Cup = 2}));

        // A radio click unchecks the group's other button and recomposes.
        Click(Option("Season(3)"));
        QVERIFY(!Option("Season(1)")->isChecked());
        QCOMPARE(Password()->text(), Expected(R{.Course = 11, .Season = 3, .Cup = 2}));

        Click(Check("Rough"));
        QCOMPARE(Password()->text(), Expected(R{.Course = 11, .Season = 3, .Cup = 2, .Rough = 1}));

        // Rough clicked a second time returns to 0, so it is left out of the next Expected.
        Click(Check("Rough"));
        Click(Option("Tee(1)"));
        Click(Option("Weather(1)"));
        Click(Option("WindSpeed(1)"));
        QCOMPARE(Password()->text(),
                 Expected(R{
                     .Course = 11, .Tee = 1, .Season = 3, .Weather = 1, .Cup = 2, .WindSpeed = 1}));
    }

    void choosingTheChosenItemChangesNothing() {
        // Counts textChanged; choosing WindFix's item 0, already chosen, must emit none.
        QSignalSpy composed(Password(), &QLineEdit::textChanged);
        ChooseWithMouse(List("WindFix"), 0);
        QCOMPARE(composed.count(), 0);
        QCOMPARE(Password()->text(), kDefaultPassword);
    }

    void typingIntoAListDefersTheRecomposition() {
        DropDownList *course = List("Course");
        // A typed "x" leaves the list at index -1 and the box unchanged; the item count stays 12.
        TypeInto(course, QStringLiteral("x"));
        QCOMPARE(course->ListIndex(), -1);
        QVERIFY(course->currentText().endsWith(u'x'));
        QCOMPARE(Password()->text(), kDefaultPassword);
        QCOMPARE(course->count(), 12);

        // Enter adds nothing to the list.
        QTest::keyClick(course, Qt::Key_Return);
        QCOMPARE(course->count(), 12);
        QCOMPARE(course->ListIndex(), -1);

        // The next rule change recomposes, with the typed Course counting as -1.
        Click(Option("Weather(1)"));
        QCOMPARE(Password()->text(), Expected(R{.Course = -1, .Weather = 1}));
        QVERIFY(Password()->text().startsWith(u'？'));

        // Choosing an item ends the typed state, and the recomposition uses Course 0 again.
        ChooseWithMouse(course, 0);
        QCOMPARE(course->currentText(), QStringLiteral("01)さくら山温泉Ｃ.Ｃ."));
        QCOMPARE(Password()->text(), Expected(R{.Weather = 1}));
    }

    void ctrlRResetsEveryRule() {
        ChooseWithMouse(List("Course"), 8);
        // Every kind of control is moved, including a typed list, so the reset is shown to undo
        // each kind.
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
        // The Cup field's typed text is gone, replaced by item 0's text.
        QCOMPARE(List("Cup")->currentText(), QStringLiteral("ランダム"));
    }

    void resetRecomposesAsEachControlReturns() {
        Click(Option("Weather(2)"));
        Click(Check("Mirror"));
        QSignalSpy composed(Password(), &QLineEdit::textChanged);
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_R));
        // Two textChanged signals, not one, because the reset recomposes as each control returns,
        // and Weather returns before Mirror.
        QCOMPARE(composed.count(), 2);
        // After the weather returns the mirror rule still holds; then it goes too.
        QCOMPARE(composed.at(0).at(0).toString(), Expected(R{.Mirror = 1}));
        QCOMPARE(composed.at(1).at(0).toString(), kDefaultPassword);
    }

    void copyPutsTheShownTextOnTheClipboard() {
        Click(Option("Weather(1)"));
        Click(Control<QPushButton>("PassCopy"));
        QCOMPARE(QApplication::clipboard()->text(), Expected(R{.Weather = 1}));
        // 19 characters: sixteen kana and three separators.
        QCOMPARE(QApplication::clipboard()->text().size(), 19);

        // Ctrl+C from inside the password field copies all of it, not the selection.
        QApplication::clipboard()->clear();
        Password()->setFocus();
        // A two-character selection in the box; Ctrl+C must still copy the whole text.
        Password()->setSelection(0, 2);
        QTest::keySequence(Password(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(QApplication::clipboard()->text(), Expected(R{.Weather = 1}));
    }

    void ctrlCFromAListFieldCopiesThePassword() {
        DropDownList *cup = List("Cup");
        cup->setFocus();
        // Even with the list field's own text selected, Ctrl+C copies the password.
        cup->lineEdit()->selectAll();
        QTest::keySequence(cup, QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(QApplication::clipboard()->text(), kDefaultPassword);
    }

    void typedPasswordIsCopiedUntilTheNextRecomposition() {
        Password()->setFocus();
        Password()->selectAll();
        // Typed over the whole box; Esc then copies the typed text, and no rule moves.
        QTest::keyClicks(Password(), QStringLiteral("abc"));
        QTest::keyClick(Password(), Qt::Key_Escape);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
        QCOMPARE(window->CurrentRules(), R{});

        // A rule change replaces the typed text with the composition, and the copy action then
        // copies that.
        Click(Check("Tree"));
        QCOMPARE(Password()->text(), Expected(R{.Tree = 1}));
        window->findChild<QAction *>(QStringLiteral("copy"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), Expected(R{.Tree = 1}));
    }

    void versionBoxShowsTheFiveLines() {
        // VersionText separates its lines with CRLF.
        const QStringList lines = SettingsWindow::VersionText().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 5);
        // The title padded with two ideographic spaces.
        QCOMPARE(lines[0], window->windowTitle() + QStringLiteral("\u3000\u3000"));
        QCOMPARE(lines[1], QStringLiteral("\u3000\u3000version 2005.01.05\u3000（夏＆色物なし＆"
                                          "カップ風固定ランダム対応バージョン）\u3000\u3000"));
        QVERIFY(lines[2].isEmpty());
        QVERIFY(lines[3].startsWith(QStringLiteral("* プログラム作成者 ")));
        // A credit left empty leaves out its part: no "(E-mail:)", no "<>".
        const QString contact = QString::fromStdU16String(std::u16string(PINWORD_CONTACT));
        // PINWORD_CONTACT comes from the build settings; when empty, neither the "(E-mail:" part
        // nor the angle brackets appear.
        QCOMPARE(lines[3].contains(QStringLiteral("(E-mail:")), !contact.isEmpty());
        QVERIFY(!lines[3].contains(QStringLiteral("(E-mail:)")));
        QVERIFY(!SettingsWindow::CopyrightText().contains(QStringLiteral("<>")));
        QCOMPARE(SettingsWindow::CopyrightText().contains(u'<'), !contact.isEmpty());
        QVERIFY(lines[4].startsWith(QStringLiteral("* Special Thanks To ")));

        // Each line fits on one line of the box.
        QStringList overflowing;
        // Runs while the box is on screen, before MessageBoxes clicks its first button; a failing
        // QVERIFY or QCOMPARE inside returns from the lambda only, with the failure recorded.
        boxes->inspect = [&](QMessageBox *box) {
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label != nullptr);
            const QFontMetrics metrics(label->font());
            for (const QString &line : lines) {
                // Each line is measured against the label's contents width; an overflowing line is
                // collected so the failure lists them all.
                if (metrics.horizontalAdvance(line) > label->contentsRect().width()) {
                    overflowing << line;
                }
            }
            QCOMPARE(box->buttons().size(), 1);
        };
        // MessageBoxes answers the box from its timer, so trigger returns with one box recorded.
        window->findChild<QAction *>(QStringLiteral("version"))->trigger();
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].title, QStringLiteral("バージョン情報"));
        QCOMPARE(boxes->shown[0].text, SettingsWindow::VersionText());
        QCOMPARE(boxes->shown[0].icon, QMessageBox::Information);
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(u'\n')));
    }

    void disabledControlsCannotBeChanged() {
        // The six fixed controls: four lists, the tour number field and its scroll bar.
        QWidget *const disabled[] = {List("Chara"),
                                     List("Club"),
                                     List("Ball"),
                                     List("TourName"),
                                     Control<QLineEdit>("TourNo"),
                                     Control<QScrollBar>("TourNoScroll")};
        for (QWidget *control : disabled) {
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
            // NoFocus keeps clicks and Tab from giving them focus.
            QCOMPARE(control->focusPolicy(), Qt::NoFocus);
            QTest::mouseClick(control, Qt::LeftButton);
            QTest::keyClick(control, Qt::Key_Down);
            QTest::keyClicks(control, QStringLiteral("7"));
        }
        // A second click at a point inside the scroll bar rather than its centre; the tour number
        // must stay "1".
        QTest::mouseClick(Control<QScrollBar>("TourNoScroll"), Qt::LeftButton, {}, QPoint(8, 14));
        // No popup opened for the fixed Chara list.
        QVERIFY(!List("Chara")->view()->isVisible());
        QCOMPARE(window->CurrentRules(), R{});
        QCOMPARE(Control<QLineEdit>("TourNo")->text(), QStringLiteral("1"));
        QCOMPARE(List("Chara")->currentText(), QStringLiteral("キャラ限定なし"));

        // Tab walks past them.
        QWidget *focus = Control<QPushButton>("PassCopy");
        // The walk starts from the copy button.
        focus->setFocus();
        // Forty Tab presses go more than twice around the sixteen stops of the designed order.
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            for (QWidget *control : disabled) {
                QVERIFY(QApplication::focusWidget() != control);
            }
        }
    }

    void tabFollowsTheDesignedOrderEnteringAGroupAtItsSelectedButton() {
        // Weather(2) checked, so the Tab walk must enter that group at Weather(2) rather than
        // Weather(0).
        Click(Option("Weather(2)"));
        Control<QPushButton>("PassCopy")->setFocus();
        const QStringList expected = {"Password",   "Course", "Tee(0)",       "Season(1)",
                                      "Weather(2)", "Cup",    "WindSpeed(0)", "WindFix",
                                      "Mirror",     "Senior", "BackSpin",     "BigCup",
                                      "Rough",      "Banker", "Tree",         "PassCopy"};
        for (const QString &name : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Back into 季節 from behind: its selected button still.
        Option("Weather(2)")->setFocus();
        // Shift+Tab from Weather back into the season group.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Season(1)"));
        // The arrow keys move within the group, and the selection with them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        // The arrow moves focus to Season(2) and checks it.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Season(2)"));
        QVERIFY(Option("Season(2)")->isChecked());
    }

    void everyMenuItemHasItsOwnAccessKey() {
        QStringList keys;
        for (QAction *action : window->findChild<QMenu *>(QStringLiteral("menu"))->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            // The key is the letter after the first '&', upper-cased so "c" and "C" count as the
            // same key.
            const qsizetype at = action->text().indexOf(u'&');
            QVERIFY2(at >= 0, qPrintable(action->text()));
            const QString key = action->text().mid(at + 1, 1).toUpper();
            // A second item with a key already seen fails, naming that item.
            QVERIFY2(!keys.contains(key), qPrintable(action->text()));
            keys << key;
        }
    }

    void theWheelChangesOnlyTheListWithFocus() {
        DropDownList *course = List("Course");
        // One wheel notch down (an angle delta of -120), sent directly to the list's centre.
        const auto scroll = [course] {
            const QPointF at(course->width() / 2.0, course->height() / 2.0);
            QWheelEvent wheel(at, course->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(course, &wheel);
        };
        Control<QPushButton>("PassCopy")->setFocus();
        scroll();
        // Without focus the list ignores the wheel: the index and the password stay.
        QCOMPARE(course->ListIndex(), 0);
        QCOMPARE(Password()->text(), kDefaultPassword);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("PassCopy"));
        course->setFocus();
        scroll();
        // With focus the same notch moves to item 1 and recomposes.
        QCOMPARE(course->ListIndex(), 1);
        QCOMPARE(Password()->text(), Expected(R{.Course = 1}));
    }

    // A screen reader that builds a line from attribute runs, as Orca
    // does, gets the whole text of every line edit, and the true selection.
    void lineEditsGiveTheirWholeTextAndTrueSelection() {
        // The Course list's own line edit is given focus, so both edits are checked while that one
        // is focused.
        QLineEdit *list = List("Course")->lineEdit();
        list->setFocus();
        for (QLineEdit *edit : {Password(), list}) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(edit);
            QVERIFY(face != nullptr);
            QAccessibleTextInterface *text = face->textInterface();
            QVERIFY2(text != nullptr, qPrintable(edit->objectName()));
            QCOMPARE(face->role(), QAccessible::EditableText);
            QCOMPARE(face->text(QAccessible::Value), edit->text());
            QCOMPARE(face->text(QAccessible::Name), edit->accessibleName());
            const int count = text->characterCount();
            QCOMPARE(count, edit->text().size());
            // Runs joined from the first character: where they end is where
            // the line the screen reader speaks ends.
            int joinedEnd = 0;
            // Each step jumps to the end of the last run, or one past the offset when a run ends
            // at or before it, so the loop ends even on a run that does not advance. A single run
            // covering the whole text ends it after one step.
            for (int offset = 0; offset < count; offset = std::max(joinedEnd, offset + 1)) {
                int start = -1;
                int end = -1;
                text->attributes(offset, &start, &end);
                // Each run must contain the offset it was asked about.
                QVERIFY2(start <= offset && offset < end, qPrintable(QString::number(offset)));
                joinedEnd = end;
            }
            // The runs joined from 0 must cover the whole text, so a reader that builds the line
            // this way reads all of it.
            QCOMPARE(text->text(0, joinedEnd), edit->text());
            int lineStart = -1;
            int lineEnd = -1;
            // The line at the last character must be the whole text.
            QCOMPARE(text->textAtOffset(count - 1, QAccessible::LineBoundary, &lineStart, &lineEnd),
                     edit->text());

            // A selection as start and length; the interface reports start and end, so {2, 3} must
            // come back as 2 to 5.
            struct Selection {
                int start, length;
            };
            // A selection in the middle, the whole text and another span; all three lie within
            // both texts.
            for (const Selection &selection :
                 {Selection{6, 1}, Selection{0, count}, Selection{2, 3}}) {
                edit->setSelection(selection.start, selection.length);
                int start = -1;
                int end = -1;
                QCOMPARE(text->selectionCount(), 1);
                text->selection(0, &start, &end);
                QCOMPARE(start, selection.start);
                QCOMPARE(end, selection.start + selection.length);
            }
            edit->deselect();
            // After deselect no selection is reported, and the cursor agrees with the edit's.
            QCOMPARE(text->selectionCount(), 0);
            QCOMPARE(text->cursorPosition(), edit->cursorPosition());
        }
        // The fixed lists' fields keep their description.
        QCOMPARE(QAccessible::queryAccessibleInterface(List("Chara")->lineEdit())
                     ->text(QAccessible::Description),
                 QStringLiteral("固定"));
    }

    // A box's text is its description, so that a screen reader says it as
    // the box opens whatever its settings.
    void messageBoxesCarryTheirTextAsDescription() {
        QStringList described;
        // Each box on screen must be an alert whose name is its title; its description is
        // collected for the checks below.
        boxes->inspect = [&](QMessageBox *box) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(face->role(), QAccessible::AlertMessage);
            QCOMPARE(face->text(QAccessible::Name), box->windowTitle());
            described << face->text(QAccessible::Description);
            // Its label belongs to the box: the text is said once, as the
            // box's description, not again as a label of its own.
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            // The label's relations must lead back to the box, so a reader treats the label as
            // part of it.
            const auto related = QAccessible::queryAccessibleInterface(label)->relations();
            QVERIFY(!related.isEmpty());
            QCOMPARE(related.constFirst().first->object(), box);
        };
        // setText puts a faulty password in the box without a paste; Ctrl+L then reads it and
        // opens one warning.
        Password()->setText(QStringLiteral("マシアヒ ヒウギナ ウサシフ スラツカ"));
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_L));
        // QTRY because MessageBoxes answers from a timer.
        QTRY_COMPARE(boxes->shown.size(), 1);
        QVERIFY2(described.value(0).contains(
                     QStringLiteral("7文字目の「ギ」は、パスワードに使われない文字です")),
                 qPrintable(described.value(0)));
        // The description and the box's text are the same string.
        QCOMPARE(described.value(0), boxes->shown.at(0).text);
        // The version box is a second box with a different text, checked the same way.
        CopyThroughTheMenu("version");
        QTRY_COMPARE(boxes->shown.size(), 2);
        QCOMPARE(described.value(1), SettingsWindow::VersionText());
    }

    // Each menu item advertises its access key (in the menu bar with Alt,
    // which opens the menu; in the menu alone, which chooses the item) and
    // its shortcut; nothing that does nothing in the window.
    void menuItemsAdvertiseTheKeysThatWork() {
        auto *bar = window->menuBar();
        QAccessibleInterface *barFace = QAccessible::queryAccessibleInterface(bar);
        // The menu bar holds a single item, the menu.
        QCOMPARE(barFace->childCount(), 1);
        // The key bindings of an item's first action, joined with '|', or an empty string when it
        // has no action.
        const auto binding = [](QAccessibleInterface *item) {
            QAccessibleActionInterface *actions = item->actionInterface();
            return actions == nullptr || actions->actionNames().isEmpty()
                       ? QString()
                       : actions->keyBindingsForAction(actions->actionNames().constFirst())
                             .join(u'|');
        };
        // The menu title's binding: Alt+F, with no shortcut after the ";;".
        QCOMPARE(binding(barFace->child(0)), QStringLiteral("Alt+F;;"));
        auto *menu = window->findChild<QMenu *>(QStringLiteral("menu"));
        QAccessibleInterface *menuFace = QAccessible::queryAccessibleInterface(menu);
        // One binding per item: the access key, then ";;", then the shortcut or nothing; the
        // version and image-copy items have no shortcut.
        const QMap<QString, QString> expected{
            {"copy", "C;;Ctrl+C"},      {"announce", "N;;Ctrl+Shift+C"},
            {"read", "L;;Ctrl+L"},      {"big", "B;;Ctrl+B"},
            {"qr", "Q;;Ctrl+K"},        {"copyImage", "I;;"},
            {"saveImage", "S;;Ctrl+S"}, {"reset", "R;;Ctrl+R"},
            {"version", "A;;"},         {"exit", "X;;Ctrl+Q"},
        };
        QStringList seen;
        for (int i = 0; i < menuFace->childCount(); ++i) {
            QAccessibleInterface *item = menuFace->child(i);
            auto *action = qobject_cast<QAction *>(item->object());
            QVERIFY(action != nullptr);
            if (action->isSeparator()) {
                QCOMPARE(item->role(), QAccessible::Separator);
                continue;
            }
            // Each non-separator item must be a menu item whose parent is the menu and whose name
            // is its text without '&'.
            QCOMPARE(item->role(), QAccessible::MenuItem);
            QCOMPARE(item->parent()->object(), menu);
            QCOMPARE(item->text(QAccessible::Name), QString(action->text()).remove(u'&'));
            // An item whose object name is not in the map gets an empty expected string, which
            // fails against any binding.
            QCOMPARE(binding(item), expected.value(action->objectName()));
            // No item advertises Alt, since inside the open menu the letter alone chooses the
            // item.
            QVERIFY2(!binding(item).contains(QStringLiteral("Alt")), qPrintable(action->text()));
            seen << action->objectName();
        }
        // Every expected item was seen, none left out.
        QCOMPARE(seen.size(), expected.size());
        // Alt with an item's access key does nothing in the window.
        PressInWindow(QKeySequence(Qt::ALT | Qt::Key_A));
        // Alt+A is the version item's access key; no box means it did nothing in the window.
        QVERIFY(boxes->shown.isEmpty());
    }

    void namesSayWhatEachControlIs() {
        // The copy button's accessible name is longer than its caption.
        QCOMPARE(Control<QPushButton>("PassCopy")->accessibleName(),
                 QStringLiteral("パスワードをコピー"));
        QCOMPARE(Control<QPushButton>("PassCopy")->text(), QStringLiteral("コピー"));
        for (const char *name : {"Chara", "Club", "Ball", "TourName", "TourNo", "TourNoScroll"}) {
            // Looked up as plain widgets, since they are of different kinds; each one's parent is
            // taken to be its frame.
            QWidget *fixed = Control<QWidget>(name);
            QVERIFY2(fixed->accessibleDescription().contains(QStringLiteral("固定")), name);
            auto *frame = qobject_cast<QGroupBox *>(fixed->parentWidget());
            // The frame's name is its title followed by an ideographic space and the fixed mark.
            QCOMPARE(frame->accessibleName(), frame->title() + QStringLiteral("　固定"));
            // For the lists only, the editable field carries the title as its name and the fixed
            // mark as its description; the field and the scroll bar skip this part.
            if (auto *list = qobject_cast<QComboBox *>(fixed)) {
                QCOMPARE(list->lineEdit()->accessibleName(), frame->title());
                QCOMPARE(list->lineEdit()->accessibleDescription(), QStringLiteral("固定"));
            }
        }
        // Lists show the beginning of a long item.
        ChooseWithMouse(List("Course"), 4);
        Control<QPushButton>("PassCopy")->setFocus();
        // After focus leaves, the cursor rests at 0, so the start of the long item stays in view.
        QCOMPARE(List("Course")->lineEdit()->cursorPosition(), 0);
    }

    // Accessibility events flow only where a screen reader's bus is running:
    // CTest runs these tests again under tests/a11y/with_atspi.sh, which
    // expects them to.
    static bool ExpectAccessibility() {
        // Turns Qt's accessibility on and reports whether the run promises a bus; the tests that
        // call this wait up to 10 s when it is promised, and otherwise skip unless it is already
        // active.
        QAccessible::setActive(true);
        return qEnvironmentVariableIsSet("PINWORD_EXPECT_ACCESSIBILITY");
    }

    void aScreenReaderHearsWhatChanged() {
        if (ExpectAccessibility()) {
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        } else if (!QAccessible::isActive()) {
            QSKIP("no accessibility bus here; run under tests/a11y/with_atspi.sh");
        }
        // What a screen reader is told: each notification as it is shown.
        static QStringList heard;
        // heard is static because installUpdateHandler takes a plain function pointer, which only
        // a capture-less lambda converts to; it is cleared so each run starts empty.
        heard.clear();
        const QAccessible::UpdateHandler previous =
            QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
                // Only an Announcer shown counts. One without the notification role is recorded as
                // a marker text, so the comparison fails with that text visible.
                auto *notice = qobject_cast<pinword::Announcer *>(event->object());
                if (event->type() == QAccessible::ObjectShow && notice != nullptr) {
                    const bool notification =
                        QAccessible::queryAccessibleInterface(notice)->role() ==
                        QAccessible::Notification;
                    heard << (notification ? notice->accessibleName()
                                           : QStringLiteral("(not a notification)"));
                }
            });
        // The guard puts the previous handler back however the test leaves, including the early
        // return of a failing QTRY.
        const auto restore =
            qScopeGuard([previous] { QAccessible::installUpdateHandler(previous); });
        QStringList said;

        Option("Tee(0)")->setFocus();
        // Right in the Tee group moves to Tee(1) and checks it: one change, one announcement of
        // the new password.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        said << Expected(R{.Tee = 1});
        QTRY_COMPARE(heard, said);
        // Several changes at once are said once.
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_R));
        // Ctrl+R changes several controls, but only the final default password is announced.
        said << kDefaultPassword;
        QTRY_COMPARE(heard, said);
        // A copy is announced with a fixed message rather than the password.
        Click(Control<QPushButton>("PassCopy"));
        said << QStringLiteral("コピーしました");
        QTRY_COMPARE(heard, said);
        // The same words again are said again.
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_C));
        // The same message again must still be heard a second time.
        said << QStringLiteral("コピーしました");
        QTRY_COMPARE(heard, said);
        // A romanised password read with Enter announces that it was read, with the course it
        // names.
        PasteIntoPassword(QStringLiteral("mashiahi hiukina usashifu suratsuka"));
        ReadWithEnter();
        said << QStringLiteral("パスワードを読み込みました。コース: ") +
                    QString::fromStdU16String(std::u16string(pinword::items::kCourse[11]));
        QTRY_COMPARE(heard, said);
        // Quick changes are said once they stop, once.
        Option("Tee(0)")->setFocus();
        // Right then Left returns to Tee(0); the burst is announced once, with the password it
        // leaves.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        said << Password()->text();
        QTRY_COMPARE(heard, said);
    }

    void everyControlHasAnAccessibleName() {
        // Every named control in the client area is checked, except frames, labels, unnamed
        // widgets and those whose object names begin with 'q'.
        for (QWidget *widget : window->centralWidget()->findChildren<QWidget *>()) {
            if (qobject_cast<QGroupBox *>(widget) || qobject_cast<QLabel *>(widget) ||
                widget->objectName().isEmpty() || widget->objectName().startsWith(u'q')) {
                continue;
            }
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
        // The Cup list's name is its frame's title.
        QCOMPARE(List("Cup")->accessibleName(), QStringLiteral("カップ位置"));
        QCOMPARE(Check("Tree")->accessibleName(), QStringLiteral("木に当てると＋２打"));
    }

    void menuHoldsTheCommandsInOrder() {
        auto *menu = window->findChild<QMenu *>(QStringLiteral("menu"));
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), QStringLiteral("メニュー(&F)"));
        QStringList names;
        // Separators are actions too, named cep0 to cep2 between the groups.
        for (QAction *action : menu->actions()) {
            names << action->objectName();
        }
        QCOMPARE(names,
                 QStringList({"copy", "announce", "read", "big", "qr", "copyImage", "saveImage",
                              "cep0", "reset", "cep1", "version", "cep2", "exit"}));
        // Items at 0 to 6 checked by text, and those with shortcuts by shortcut; item 12 is the
        // exit item.
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("クリップボードにコピー(&C)"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("告知文をコピー(&N)"));
        QCOMPARE(menu->actions().at(1)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QCOMPARE(menu->actions().at(2)->text(), QStringLiteral("パスワードを読み込む(&L)"));
        QCOMPARE(menu->actions().at(2)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(menu->actions().at(3)->text(), QStringLiteral("大きく表示(&B)"));
        QCOMPARE(menu->actions().at(3)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
        QCOMPARE(menu->actions().at(4)->text(), QStringLiteral("QRコードを表示(&Q)"));
        QCOMPARE(menu->actions().at(4)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        QCOMPARE(menu->actions().at(5)->text(), QStringLiteral("画像をコピー(&I)"));
        QCOMPARE(menu->actions().at(6)->text(), QStringLiteral("画像を保存(&S)..."));
        QCOMPARE(menu->actions().at(6)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(menu->actions().at(12)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // No two items share a shortcut.
        QList<QKeySequence> shortcuts;
        // No two items share a shortcut; items without one are skipped.
        for (QAction *action : menu->actions()) {
            if (!action->shortcut().isEmpty()) {
                QVERIFY2(!shortcuts.contains(action->shortcut()), qPrintable(action->text()));
                shortcuts << action->shortcut();
            }
        }
    }

    void readingAMatchingPasswordShowsItsRules() {
        const R rules{.Course = 11, .Tee = 1, .Weather = 2, .WindSpeed = 1};
        // Typed text in Course before the read; the read must replace it with the item the
        // password names.
        TypeInto(List("Course"), QStringLiteral("x"));
        // Spaces around it, katakana and no separators: the read must accept all three and show
        // the canonical composition.
        PasteIntoPassword(QStringLiteral("  ") + AsKatakana(Expected(rules)) + u' ');
        ReadWithEnter();
        QCOMPARE(window->CurrentRules(), rules);
        // Item 11's text, not the typed "x".
        QCOMPARE(List("Course")->currentText(), QStringLiteral("12)川奈ホテルＧ.Ｃ."));
        QVERIFY(Option("Weather(2)")->isChecked());
        QCOMPARE(Password()->text(), Expected(rules));
        QVERIFY(boxes->shown.isEmpty());
        Click(Control<QPushButton>("PassCopy"));
        QCOMPARE(QApplication::clipboard()->text(), Expected(rules));
    }

    // A link that pinword wrote, from any host, reads as the tournament it
    // opens, its season included; a broken one shows the defaults, as its
    // message says.
    void readingALinkOpensItsTournament() {
        // Season 2, which a bare password cannot tell apart from 0, comes from the link's season
        // part.
        const R autumn{.Course = 11, .Season = 2, .Cup = 5};
        // As pinword-cli link --url https://example.org/pw/ --course 12
        // --season autumn --cup 5 writes it.
        PasteIntoPassword(QStringLiteral(
            "https://example.org/pw/#p=?shiatsu-hishikina-usashifu-suhatsuka&s=autumn"));
        // The link reads as its tournament, season included, with no box.
        ReadWithEnter();
        QCOMPARE(window->CurrentRules(), autumn);
        QCOMPARE(Password()->text(), Expected(autumn));
        QVERIFY(boxes->shown.isEmpty());

        // A link with a broken password: one box, and the defaults shown.
        PasteIntoPassword(QStringLiteral("https://example.org/pw/#p=xyz"));
        ReadWithEnter();
        QCOMPARE(boxes->shown.size(), 1);
        QVERIFY(boxes->shown[0].text.endsWith(QStringLiteral("初期設定の大会を表示します。")));
        QCOMPARE(window->CurrentRules(), R{});
        QCOMPARE(Password()->text(), kDefaultPassword);
    }

    void readingKeepsACheckCharacterPinwordDoesNotKnow() {
        const R rules = kNoCheckCharacterKnown;
        // The composition with its first character replaced, as the game might show it for rules
        // whose check character pinword does not know.
        const QString fromTheGame = WithFirst(u'ま', Expected(rules));
        QVERIFY(Expected(rules).startsWith(u'□'));
        Password()->setFocus();
        Password()->selectAll();
        // Sent as key events carrying each character, since these kana have no key codes.
        TypeText(Password(), fromTheGame);
        ReadWithCtrlL();
        QCOMPARE(window->CurrentRules(), rules);
        QCOMPARE(Password()->text(), fromTheGame);
        QVERIFY(boxes->shown.isEmpty());
        // The copy carries the kept first character too.
        window->findChild<QAction *>(QStringLiteral("copy"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), fromTheGame);

        // The next rule change recomposes as usual.
        Click(Check("Tree"));
        // Tree on changes slots 2 to 16, so the composition returns.
        R withTree = rules;
        withTree.Tree = 1;
        QCOMPARE(Password()->text(), Expected(withTree));

        // A placeholder read back stays a placeholder, even for rules with a check character.
        PasteIntoPassword(WithFirst(u'□', kDefaultPassword));
        // Read through the menu action rather than a key.
        window->findChild<QAction *>(QStringLiteral("read"))->trigger();
        QCOMPARE(window->CurrentRules(), R{});
        QCOMPARE(Password()->text(), WithFirst(u'□', kDefaultPassword));
    }

    void readingAWrongCheckCharacterWarnsAndCorrectsIt() {
        const R rules{.Course = 11, .Tee = 1, .Weather = 2, .WindSpeed = 1};
        // The composition starts with ま, so は in its place is a wrong check character.
        QVERIFY(Expected(rules).startsWith(u'ま'));
        PasteIntoPassword(WithFirst(u'は', Expected(rules)));
        ReadWithEnter();
        QCOMPARE(window->CurrentRules(), rules);
        // The box is corrected to the composition, and one warning names both characters.
        QCOMPARE(Password()->text(), Expected(rules));
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].icon, QMessageBox::Warning);
        QVERIFY(boxes->shown[0].text.contains(QStringLiteral("「は」")));
        QVERIFY(boxes->shown[0].text.contains(QStringLiteral("「ま」")));
        Click(Control<QPushButton>("PassCopy"));
        QCOMPARE(QApplication::clipboard()->text(), Expected(rules));
    }

    void readingSpringOrAutumnChoosesSpringAndSaysSo() {
        const R autumn{.Course = 4, .Season = 2, .Rough = 1};
        const R spring{.Course = 4, .Season = 0, .Rough = 1};
        // Both seasons compose to one password, so a read cannot tell them apart; Season(3) is
        // chosen first, so the read visibly moves the season to 0.
        QCOMPARE(Expected(autumn), Expected(spring));
        Click(Option("Season(3)"));
        PasteIntoPassword(Expected(autumn));
        ReadWithCtrlL();
        QCOMPARE(window->CurrentRules(), spring);
        QVERIFY(Option("Season(0)")->isChecked());
        // One information box saying the password may also be autumn.
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].icon, QMessageBox::Information);
        QVERIFY(boxes->shown[0].text.contains(u'秋'));
    }

    void readingThePasswordShownChangesNothing() {
        Click(Check("Mirror"));
        Click(Option("Weather(1)"));
        // Spies on the box and one control of each kind.
        QSignalSpy passwordChanged(Password(), &QLineEdit::textChanged);
        QSignalSpy courseChosen(List("Course"), &DropDownList::Click);
        QSignalSpy mirrorClicked(Check("Mirror"), &QCheckBox::toggled);
        QSignalSpy weatherClicked(Option("Weather(1)"), &QRadioButton::toggled);
        Password()->setFocus();
        // Reading the box's own composition with both keys must emit nothing and open no box.
        ReadWithCtrlL();
        ReadWithEnter();
        QCOMPARE(passwordChanged.count(), 0);
        QCOMPARE(courseChosen.count(), 0);
        QCOMPARE(mirrorClicked.count(), 0);
        QCOMPARE(weatherClicked.count(), 0);
        QVERIFY(boxes->shown.isEmpty());
    }

    // The messages themselves are the engine's, pinned in its tests: here,
    // that the window shows the engine's answer and selects what it names.
    void readingAFaultyPasswordChangesNothingAndPointsAtTheFault_data() {
        // Rows: a password with a non-kana character, and an empty box.
        QTest::addColumn<QString>("text");
        QTest::newRow("not a kana") << QStringLiteral("すしあう　ひXきに　うさより　すいつか");
        QTest::newRow("empty") << QString();
    }

    void readingAFaultyPasswordChangesNothingAndPointsAtTheFault() {
        QFETCH(QString, text);
        // std::get throws std::bad_variant_access should the engine accept the text, failing the
        // row.
        const auto fault =
            std::get<pinword::ReadBackFault>(pinword::ReadBack(text.toStdU16String()));
        const QString says = QString::fromStdU16String(fault.message);
        const auto selectionStart = static_cast<int>(fault.selectionStart);
        // The span the window must select; for the empty row the length is 0, and only the cursor
        // position is checked.
        const QString selected = text.mid(selectionStart, static_cast<int>(fault.selectionLength));
        // Cup item 3, Rough on and a typed WindFix, so the read is shown to leave a chosen item, a
        // checkbox and a typed field as they were.
        ChooseWithMouse(List("Cup"), 3);
        Click(Check("Rough"));
        TypeInto(List("WindFix"), QStringLiteral("7"));
        const R before = window->CurrentRules();
        const QString windFixText = List("WindFix")->currentText();
        // The empty row clears the box instead of pasting.
        if (text.isEmpty()) {
            Password()->setFocus();
            Password()->clear();
        } else {
            PasteIntoPassword(text);
        }
        // Created after the paste, so it counts only what the read does.
        QSignalSpy passwordChanged(Password(), &QLineEdit::textChanged);
        ReadWithCtrlL();

        QCOMPARE(window->CurrentRules(), before);
        QCOMPARE(List("WindFix")->currentText(), windFixText);
        QCOMPARE(Password()->text(), text);
        QCOMPARE(passwordChanged.count(), 0);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes->shown[0].text, says);
        QCOMPARE(window->focusWidget(), Password());
        QCOMPARE(Password()->selectedText(), selected);
        // With nothing selected the cursor must stand where the fault starts.
        QCOMPARE(selected.isEmpty() ? Password()->cursorPosition() : Password()->selectionStart(),
                 selectionStart);
    }

    void ctrlShiftCCopiesTheAnnouncement() {
        const R rules{.Course = 3, .Season = 3, .Weather = 1, .Cup = 5, .Mirror = 1};
        // The box holds these rules' password with a check character from the game.
        const QString fromTheGame = QStringLiteral("ま") + Expected(rules).mid(1);
        // Read with Enter so the rules follow and the game's first character is kept.
        PasteIntoPassword(fromTheGame);
        ReadWithEnter();
        QCOMPARE(window->CurrentRules(), rules);
        // Focus in a list, to show the shortcut works from there.
        List("Course")->setFocus();
        PressInWindow(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        const QString announcement = QApplication::clipboard()->text();
        // Announcement builds the text from the rules, the box's text and PINWORD_PAGE_URL from
        // the build settings.
        QCOMPARE(announcement, QString::fromStdU16String(Announcement(
                                   rules, fromTheGame.toStdU16String(), PINWORD_PAGE_URL)));
        // The box's text stands on a line of its own.
        QVERIFY(announcement.contains(u'\n' + fromTheGame + u'\n'));
        QCOMPARE(boxes->shown.size(), 0);

        // Pasted back whole into another window, it reads as those rules.
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(window->CurrentRules(), R{});
        // The whole announcement, pasted into a reset window, reads back as the rules and keeps
        // the game's first character.
        PasteIntoPassword(announcement);
        ReadWithEnter();
        QCOMPARE(window->CurrentRules(), rules);
        QCOMPARE(Password()->text(), fromTheGame);
        QCOMPARE(boxes->shown.size(), 0);
    }

    void bigViewGivesTheCurrentKanaFocusOneEventAStep() {
        if (ExpectAccessibility()) {
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        } else if (!QAccessible::isActive()) {
            QSKIP("no accessibility bus here; run under tests/a11y/with_atspi.sh");
        }
        Click(Check("Mirror"));
        const QString shown = Password()->text().remove(QChar(0x3000));
        QStringList focused;
        int renamed = 0;
        bool currentIsFocused = false;
        // Focus events are counted from the first step on, after kana1 has taken focus.
        PressAndHandle<BigView>(QKeySequence(Qt::CTRL | Qt::Key_B), [&](BigView *view) {
            // The first kana takes focus once the view is the active window;
            // from then on, the steps.
            const bool ready = QTest::qWaitFor(
                [view] { return view->findChild<QLabel *>(QStringLiteral("kana1"))->hasFocus(); },
                10000);
            // Statics, because the update handler is a plain function pointer that cannot capture;
            // they point at this test's locals only while the handler is installed.
            static QStringList *events = nullptr;
            static int *names = nullptr;
            events = &focused;
            names = &renamed;
            const QAccessible::UpdateHandler previous =
                QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
                    auto *label = qobject_cast<QLabel *>(event->object());
                    if (label == nullptr) {
                        return;
                    }
                    if (event->type() == QAccessible::Focus) {
                        events->append(label->accessibleName());
                    } else if (event->type() == QAccessible::NameChanged) {
                        ++*names;
                    }
                });
            if (ready) {
                // Right, Space, Left: kana2, kana3, back to kana2, each step one Focus event and
                // no NameChanged.
                QTest::keyClick(view, Qt::Key_Right);
                QTest::keyClick(view, Qt::Key_Space);
                QTest::keyClick(view, Qt::Key_Left);
            }
            // The previous handler returns before Esc closes the view.
            QAccessible::installUpdateHandler(previous);
            // After those steps kana2 is current, and its accessible state must say focused.
            currentIsFocused = QAccessible::queryAccessibleInterface(
                                   view->findChild<QLabel *>(QStringLiteral("kana2")))
                                   ->state()
                                   .focused;
            QTest::keyClick(view, Qt::Key_Escape);
        });
        QCOMPARE(focused, QStringList({QStringLiteral("2文字目　") + shown[1],
                                       QStringLiteral("3文字目　") + shown[2],
                                       QStringLiteral("2文字目　") + shown[1]}));
        QCOMPARE(renamed, 0);
        QVERIFY(currentIsFocused);
    }

    // Orca names a label's role after its name ("…　ひ label") at every step;
    // a filler's it does not.
    void bigViewKanaAreSaidWithoutARoleName() {
        Click(Check("Mirror"));
        const QString shown = Password()->text().remove(QChar(0x3000));
        QStringList said;
        QList<QAccessible::Role> roles;
        PressAndHandle<BigView>(QKeySequence(Qt::CTRL | Qt::Key_B), [&](BigView *view) {
            for (int i = 1; i <= 16; ++i) {
                QAccessibleInterface *kana = QAccessible::queryAccessibleInterface(
                    view->findChild<QLabel *>(QStringLiteral("kana%1").arg(i)));
                said << kana->text(QAccessible::Name);
                roles << kana->role();
            }
            QTest::keyClick(view, Qt::Key_Escape);
        });
        QStringList expected;
        for (int i = 0; i < 16; ++i) {
            expected << QString::number(i + 1) + QStringLiteral("文字目　") + shown[i];
        }
        QCOMPARE(said, expected);
        // Each kana reports the Client role rather than a label's.
        QCOMPARE(roles, QList<QAccessible::Role>(16, QAccessible::Client));
    }

    void bigViewOpensStepsAndCloses() {
        Click(Check("Mirror"));
        const QString shown = Password()->text();
        QStringList seen;
        bool fullScreen = false;
        bool closeFocused = false;
        // A zero-delay timer, queued before Ctrl+B, runs once the event loop turns, which the test
        // expects to find the view already open and modal.
        QTimer::singleShot(0, this, [&] {
            auto *view = qobject_cast<BigView *>(QApplication::activeModalWidget());
            QVERIFY(view != nullptr);
            // The view must open full screen.
            fullScreen = view->windowState().testFlag(Qt::WindowFullScreen);
            const auto current = [view] {
                for (QLabel *kana : view->findChildren<QLabel *>()) {
                    if (kana->property("current").toBool()) {
                        return kana->objectName() + u'=' + kana->text();
                    }
                }
                return QString();
            };
            // current() gives the name and text of the label whose "current" property is set, or
            // an empty string when none is.
            seen << current();
            QTest::keyClick(view, Qt::Key_Right);
            seen << current();
            // A click in the view steps forward, from kana2 to kana3.
            QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
            seen << current();
            QTest::keyClick(view, Qt::Key_Left);
            seen << current();
            // Enter steps on where a kana has focus, and closes on 閉じる, which Tab reaches.
            QVERIFY(QTest::qWaitFor(
                [view] { return view->isAncestorOf(QApplication::focusWidget()); }));
            // Enter on a focused kana steps, kana2 to kana3; Tab then reaches the close button and
            // Enter closes.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            seen << current();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            closeFocused =
                QApplication::focusWidget()->objectName() == QStringLiteral("BigViewClose");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_B));
        QVERIFY(fullScreen);
        QCOMPARE(
            seen,
            QStringList({QStringLiteral("kana1=") + shown[0], QStringLiteral("kana2=") + shown[1],
                         QStringLiteral("kana3=") + shown[2], QStringLiteral("kana2=") + shown[1],
                         QStringLiteral("kana3=") + shown[2]}));
        QVERIFY(closeFocused);
        // Closed, with no modal widget left.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Opens the large view with Ctrl+B; returns the 16 kana it shows, or
    // nothing where no view opened.
    QString BigViewKana() {
        // Empty when no view opened, since the callback never ran.
        QString kana;
        PressAndHandle<BigView>(QKeySequence(Qt::CTRL | Qt::Key_B), [&](BigView *view) {
            for (int i = 1; i <= 16; ++i) {
                kana += view->findChild<QLabel *>(QStringLiteral("kana%1").arg(i))->text();
            }
            QTest::keyClick(view, Qt::Key_Escape);
        });
        return kana;
    }

    void bigViewReadsTheBoxFirst() {
        const R rules{.Course = 11, .Tee = 1, .Weather = 2, .WindSpeed = 1};
        PasteIntoPassword(QStringLiteral("mashiahi hiukina usashifu suratsuka"));
        // The box holds a romanised paste; Ctrl+B reads it first, so the view shows the
        // composition and the rules follow.
        QCOMPARE(BigViewKana(), Expected(rules).remove(QChar(0x3000)));
        QCOMPARE(window->CurrentRules(), rules);
        QCOMPARE(Password()->text(), Expected(rules));
        QVERIFY(boxes->shown.isEmpty());

        // As the read-back, with its messages: a check character kept.
        const QString spring = QStringLiteral("ましあつ　ひしけく　うさより　すはつか");
        // The katakana form of a password with a kept check character; the read keeps it and opens
        // one information box.
        PasteIntoPassword(AsKatakana(spring));
        QCOMPARE(BigViewKana(), QString(spring).remove(QChar(0x3000)));
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].icon, QMessageBox::Information);
    }

    void bigViewDoesNotOpenOnAFaultyBox() {
        const R before = window->CurrentRules();
        // A faulty last kana: no view, the rules as they were, one warning, and the bad characters
        // selected.
        PasteIntoPassword(QStringLiteral("sushiau hiukini usayori suitsuxa"));
        QCOMPARE(BigViewKana(), QString());
        QCOMPARE(window->CurrentRules(), before);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].icon, QMessageBox::Warning);
        QVERIFY(boxes->shown[0].text.contains(QStringLiteral("16文字目の「xa」")));
        QCOMPARE(Password()->selectedText(), QStringLiteral("xa"));
    }

    void bigViewOfTheShownPasswordOpensAtOnce() {
        Click(Check("Mirror"));
        QSignalSpy passwordChanged(Password(), &QLineEdit::textChanged);
        // When the box already shows the composition, no text change and no box.
        QCOMPARE(BigViewKana(), Password()->text().remove(QChar(0x3000)));
        QCOMPARE(passwordChanged.count(), 0);
        QVERIFY(boxes->shown.isEmpty());
    }

    // What the speech server of tests/speech_test.sh was given, in order.
    static QStringList Said() {
        // The log named by PINWORD_SPEECH_LOG; an unset or unreadable path gives an empty list.
        QFile log(qEnvironmentVariable("PINWORD_SPEECH_LOG"));
        QStringList said;
        if (log.open(QIODevice::ReadOnly)) {
            // Captures the text between the pipes of each queued message, in the order logged.
            static const QRegularExpression queued(
                QStringLiteral("Queueing message \\|(.*)\\| with priority"));
            for (const QString &line : QString::fromUtf8(log.readAll()).split(u'\n')) {
                const QRegularExpressionMatch match = queued.match(line);
                if (match.hasMatch()) {
                    said << match.captured(1);
                }
            }
        }
        return said;
    }

    static bool BesideASpeechServer(const char *language) {
        // The language the speech wrapper script set up, or no match when it is unset.
        return qEnvironmentVariable("PINWORD_SPEECH_LANGUAGE") == QLatin1String(language);
    }

    // A password whose check character is unknown, shown in the large view.
    QString OpenWithAnUnknownCheckCharacter() {
        // Only pastes the composition; the large view later reads it. Returns the sixteen kana
        // with slot 1 the □ mark.
        const R rules = kNoCheckCharacterKnown;
        PasteIntoPassword(Expected(rules));
        return Expected(rules).remove(QChar(0x3000));
    }

    // Sent after the view closed: the server has everything sent before it.
    // Only a marker after `from` counts: an earlier test's is still in the log.
    static QStringList SaidUpToAMarker(qsizetype from) {
        // Sent after the view closed, so everything the view sent is logged before it. Waits up to
        // 10 s, then returns what came after from up to the marker; an empty list means nothing
        // was said after from.
        const QString marker = QStringLiteral("オワリ");
        pinword::ReadAloud::Instance().Say(marker);
        if (!QTest::qWaitFor([&] { return Said().mid(from).contains(marker); }, 10000)) {
            return {QStringLiteral("(the marker never arrived)")};
        }
        const QStringList said = Said().mid(from);
        // The marker is known to be in the list, so indexOf finds it.
        return said.first(said.indexOf(marker));
    }

    void bigViewReadsEachStepAloud() {
        if (!BesideASpeechServer("ja")) {
            QSKIP("needs a speech server; run under tests/speech_test.sh ja");
        }
        const QString kana = OpenWithAnUnknownCheckCharacter();
        QVERIFY(kana.startsWith(u'□'));
        const qsizetype before = Said().size();
        bool offAtStart = false;
        bool focusBefore = false;
        bool focusStayed = false;
        qsizetype afterClosing = -1;
        PressAndHandle<BigView>(QKeySequence(Qt::CTRL | Qt::Key_B), [&](BigView *view) {
            auto *toggle = view->findChild<QPushButton *>(QStringLiteral("BigViewReadAloud"));
            // The read-aloud toggle must be checkable and off as the view opens.
            offAtStart = toggle->isCheckable() && !toggle->isChecked();
            auto *first = view->findChild<QLabel *>(QStringLiteral("kana1"));
            focusBefore = QTest::qWaitFor([first] { return first->hasFocus(); }, 10000);
            // S switches reading on and says the current slot: the □ is said as kSpokenUnknown.
            // Then Right, Space, Enter, Left and a click say kana 2, 3, 4, 3 and 4, six entries in
            // all.
            QTest::keyClick(view, Qt::Key_S);
            QTest::keyClick(view, Qt::Key_Right);
            QTest::keyClick(view, Qt::Key_Space);
            QTest::keyClick(view, Qt::Key_Return);
            QTest::keyClick(view, Qt::Key_Left);
            QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
            // The voice says the steps: focus, which a screen reader says, keeps still.
            focusStayed = first->hasFocus();
            // Waits for the six; a shortfall is logged, and the comparison below then fails.
            if (!QTest::qWaitFor([&] { return Said().size() >= before + 6; }, 10000)) {
                qWarning() << "the server was given" << Said().mid(before);
            }
            // Off again: a step is not said.
            QTest::mouseClick(toggle, Qt::LeftButton);
            // After the toggle is clicked off, a step adds nothing, so afterClosing stays at
            // before + 6.
            QTest::keyClick(view, Qt::Key_Right);
            afterClosing = Said().size();
            QTest::keyClick(view, Qt::Key_Escape);
        });
        QVERIFY(offAtStart);
        QVERIFY(focusBefore);
        QVERIFY(focusStayed);
        const QStringList steps = Said().mid(before, 6);
        QCOMPARE(
            steps,
            QStringList({QString::fromStdU16String(std::u16string(pinword::texts::kSpokenUnknown)),
                         AsKatakana(kana.mid(1, 1)), AsKatakana(kana.mid(2, 1)),
                         AsKatakana(kana.mid(3, 1)), AsKatakana(kana.mid(2, 1)),
                         AsKatakana(kana.mid(3, 1))}));
        // Nothing after the sixth, up to the marker sent after closing.
        QCOMPARE(SaidUpToAMarker(before + 6), QStringList());
        QCOMPARE(afterClosing, before + 6);
    }

    void bigViewReadsAllInFourGroupsAndAStepStopsIt() {
        if (!BesideASpeechServer("ja")) {
            QSKIP("needs a speech server; run under tests/speech_test.sh ja");
        }
        const QString kana = OpenWithAnUnknownCheckCharacter();
        const qsizetype before = Said().size();
        QList<int> marks;
        int afterStep = -1;
        qsizetype stoppedAt = -1;
        PressAndHandle<BigView>(QKeySequence(Qt::CTRL | Qt::Key_B), [&](BigView *view) {
            QTest::keyClick(view, Qt::Key_Right);  // read from the start all the same
            // A reads all in four groups: first the unknown mark and kana 2 to 4, then 5 to 8, 9
            // to 12 and 13 to 16.
            QTest::keyClick(view, Qt::Key_A);
            // The mark is on each group as it is said.
            for (int group = 1; group <= 4; ++group) {
                if (!QTest::qWaitFor([&] { return Said().size() >= before + group; }, 10000)) {
                    break;
                }
                // The current slot as each group is said: 0, 4, 8 and 12.
                marks << view->Current();
            }
            // A step during the reading stops it and steps from where it stood.
            QTest::keyClick(view, Qt::Key_A);
            // The second A reads again from the first group, the fifth entry; Space then stops it
            // and steps from 0 to 1, saying nothing more.
            if (!QTest::qWaitFor([&] { return Said().size() >= before + 5; }, 10000)) {
                qWarning() << "the server was given" << Said().mid(before);
            }
            QTest::keyClick(view, Qt::Key_Space);
            afterStep = view->Current();
            stoppedAt = Said().size();
            QTest::keyClick(view, Qt::Key_Escape);
        });
        const QString unknown =
            QString::fromStdU16String(std::u16string(pinword::texts::kSpokenUnknown));
        QCOMPARE(
            Said().mid(before, 5),
            QStringList({unknown + u'、' + AsKatakana(kana.mid(1, 3)), AsKatakana(kana.mid(4, 4)),
                         AsKatakana(kana.mid(8, 4)), AsKatakana(kana.mid(12, 4)),
                         unknown + u'、' + AsKatakana(kana.mid(1, 3))}));
        QCOMPARE(marks, QList<int>({0, 4, 8, 12}));
        QCOMPARE(afterStep, 1);
        QCOMPARE(stoppedAt, before + 5);
        // Nothing more once the view closed, the second group included.
        QCOMPARE(SaidUpToAMarker(before + 5), QStringList());
    }

    void bigViewNeverSpeaksInAnotherLanguage() {
        // A server that never answers leaves the window to carry on all the same.
        if (!BesideASpeechServer("en") && !BesideASpeechServer("none") &&
            !BesideASpeechServer("hung")) {
            // Runs only beside a server with an English voice, none at all, or one that never
            // answers.
            QSKIP("needs tests/speech_test.sh en, none or hung");
        }
        OpenWithAnUnknownCheckCharacter();
        QString text;
        bool enabled = true;
        int current = -1;
        PressAndHandle<BigView>(QKeySequence(Qt::CTRL | Qt::Key_B), [&](BigView *view) {
            auto *toggle = view->findChild<QPushButton *>(QStringLiteral("BigViewReadAloud"));
            auto *readAll = view->findChild<QPushButton *>(QStringLiteral("BigViewReadAll"));
            // The voice loads on its own thread as the view opens; the view
            // says it has none before anything is pressed.
            if (!QTest::qWaitFor([toggle] { return !toggle->isEnabled(); }, 10000)) {
                // The warning is logged and the checks below still run.
                qWarning() << "the view never said it has no voice";
            }
            text = toggle->text();
            QTest::keyClick(view, Qt::Key_S);
            QTest::keyClick(view, Qt::Key_A);
            QTest::keyClick(view, Qt::Key_Space);
            // After S, A and Space, both buttons are still disabled and the toggle is not checked.
            enabled = toggle->isEnabled() || readAll->isEnabled() || toggle->isChecked();
            current = view->Current();
            QTest::keyClick(view, Qt::Key_Escape);
        });
        QCOMPARE(text, QString::fromStdU16String(std::u16string(pinword::texts::kNoJapaneseVoice)));
        QVERIFY(!enabled);
        // Space still steps, from 0 to 1, without a voice.
        QCOMPARE(current, 1);
        // Nothing reached the log.
        QCOMPARE(Said(), QStringList());
    }

    void aKeptCheckCharacterStaysWhileSlotsTwoToSixteenStay() {
        const QString fromTheGame = QStringLiteral("ましあつ　ひしけく　うさより　すはつか");
        PasteIntoPassword(fromTheGame);
        ReadWithEnter();
        QVERIFY(Option("Season(0)")->isChecked());
        // The read chose spring; autumn composes slots 2 to 16 the same, so the kept ま stays, and
        // it stays on the return to spring as well.
        Click(Option("Season(2)"));
        QCOMPARE(Password()->text(), fromTheGame);
        Click(Option("Season(0)"));
        QCOMPARE(Password()->text(), fromTheGame);
        PressInWindow(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        // The announcement carries the kept text too.
        QVERIFY(QApplication::clipboard()->text().contains(u'\n' + fromTheGame + u'\n'));
        // Another rule changes slots 2 to 16: the rules' own first character.
        Click(Check("Mirror"));
        // Mirror changes slots 2 to 16, so the box shows the rules' own composition.
        QCOMPARE(Password()->text(), Expected(window->CurrentRules()));
        QCOMPARE(Password()->text().front(), QChar(u'□'));
        Click(Check("Mirror"));
        // Mirror off again does not bring ま back: the kept character is gone once its slots
        // changed.
        QCOMPARE(Password()->text().front(), QChar(u'□'));
    }

    void qrViewShowsTheCodeAndThePassword() {
        const R rules{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1};
        const QString fromTheGame = QStringLiteral("ましあつ　ひしけく　うさより　すはつか");
        PasteIntoPassword(fromTheGame);
        ReadWithEnter();
        // Autumn after the read; the rules must match the season 2 row.
        Click(Option("Season(2)"));
        QCOMPARE(window->CurrentRules(), rules);
        QString scanned, password, carries;
        int modulePixels = 0;
        PressAndHandle<QrView>(QKeySequence(Qt::CTRL | Qt::Key_K), [&](QrView *view) {
            modulePixels = view->ModulePixels();
            password = view->findChild<QLabel *>(QStringLiteral("QrPassword"))->text();
            const auto *said = view->findChild<QLabel *>(QStringLiteral("QrCarries"));
            carries = said != nullptr && said->isVisible() ? said->text() : QString();
            scanned = ScannedText(view->grab().toImage());
            QTest::keyClick(view, Qt::Key_Escape);
        });
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(password, fromTheGame);
        // At least 4 pixels a module when the code view opens normally.
        QVERIFY(modulePixels >= 4);
        // Without a page address the code carries the announcement.
        QCOMPARE(scanned, QString::fromStdU16String(pinword::QrText(
                              rules, fromTheGame.toStdU16String(), PINWORD_PAGE_URL)));
        // The box's text, kept character included, stands on its own line in the scanned text.
        QVERIFY(scanned.contains(u'\n' + fromTheGame + u'\n'));
        QCOMPARE(carries,
                 QString::fromStdU16String(std::u16string(pinword::texts::kQrCarriesAnnouncement)));
    }

    // The view fits the room it opens in, title bar left out, with whole
    // pixels a module; the code, quiet zone included, still scans.
    void qrViewFitsTheScreenItOpensOn_data() {
        QTest::addColumn<QSize>("room");
        // Rooms in device-independent pixels: 1366x768 at 1.25 gives 1093 by 614, less 32 for a
        // title bar and 40 for a panel.
        QTest::newRow("1366x768 at scale 1.25, a panel") << QSize(1093, 614 - 32 - 40);
        QTest::newRow("1920x1080 at scale 2") << QSize(960, 540 - 40);
        QTest::newRow("a large screen") << QSize(2560, 1400);
        QTest::newRow("a small one") << QSize(640, 400);
    }

    void qrViewFitsTheScreenItOpensOn() {
        QFETCH(QSize, room);
        // Every rule on, composed with an empty page address.
        const R every = pinword::test_support::kEveryRule;
        const std::u16string text = pinword::QrText(every, PasswordFor(every), u"");
        // The optional is dereferenced; the rows assume the text makes a code.
        const pinword::QrCode code = *pinword::MakeQrCode(text);
        QrView view(code, PasswordFor(every), pinword::texts::kQrCarriesLink, window.get(), room);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY2(view.width() <= room.width() && view.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(view.width()).arg(view.height())));
        auto *square = view.findChild<QWidget *>(QStringLiteral("QrCode"));
        // Whole pixels a module: the square's width is the module count times ModulePixels.
        QCOMPARE(square->width(), code.Size() * view.ModulePixels());
        QVERIFY(view.ModulePixels() >= 2);
        // The grabbed square, quiet zone included, must scan back to the text.
        QCOMPARE(ScannedText(square->grab().toImage()), QString::fromStdU16String(text));
    }

    void theCardFitsItsTextsAndItsCodeScans_data() {
        QTest::addColumn<R>("rules");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("page");
        // kEveryRule with Season 3, the winter row.
        R winter = pinword::test_support::kEveryRule;
        winter.Season = 3;
        QTest::newRow("□ password, every novelty rule") << winter << QString() << QString();
        QTest::newRow("every rule, spring or autumn")
            << pinword::test_support::kEveryRule << QString() << QString();
        QTest::newRow("a kept check character, spring or autumn")
            << R{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1}
            << QStringLiteral("ましあつ　ひしけく　うさより　すはつか")
            << QStringLiteral("https://example.org/pinword/");
        QTest::newRow("the longest course name, a long address")
            << R{.Course = 4, .Season = 0, .Weather = 1, .Cup = 15} << QString()
            << QStringLiteral("https://players.example.org/tournaments/golf/pinword/index.html");
    }

    void theCardFitsItsTextsAndItsCodeScans() {
        QFETCH(R, rules);
        QFETCH(QString, box);
        QFETCH(QString, page);
        // An empty box column means the rules' own composition.
        const std::u16string boxText = box.isEmpty() ? PasswordFor(rules) : box.toStdU16String();
        const pinword::Card card = *pinword::TournamentCard(rules, boxText, page.toStdU16String());
        QList<QRect> drawn;
        const QImage image = pinword::DrawCard(card, &drawn);
        // The card is 1200 by 675, with one drawn rectangle per text.
        QCOMPARE(image.size(), QSize(1200, 675));
        QCOMPARE(drawn.size(), static_cast<qsizetype>(card.texts.size()));
        // A 24-pixel margin: texts must lie within x 24 to 1176 and y 24 to 651.
        const QRect inside(24, 24, 1200 - 48, 675 - 48);
        const QRect code(card.qrLeft, card.qrTop, card.qrSize, card.qrSize);
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            const QString text =
                QString::fromStdU16String(card.texts[static_cast<std::size_t>(i)].text);
            QVERIFY2(inside.contains(drawn[i]), qPrintable(text));
            QVERIFY2(!drawn[i].intersects(code), qPrintable(text));
            // No text drawn shorter than 14 pixels.
            QVERIFY2(drawn[i].height() >= 14, qPrintable(text));
        }
        // The password drawn is the one a phone reads from the code beside it.
        const QString scanned = ScannedText(image);
        QCOMPARE(scanned, QString::fromStdU16String(card.qrText));
        const auto read = pinword::ReadReceived(scanned.toStdU16String());
        QVERIFY(std::holds_alternative<pinword::ReadBackRules>(read));
        QCOMPARE(std::get<pinword::ReadBackRules>(read).rules, rules);
        // texts[1] is the password drawn, which must equal the text the scan reads back.
        QCOMPARE(QString::fromStdU16String(card.texts[1].text),
                 QString::fromStdU16String(std::get<pinword::ReadBackRules>(read).readText));
    }

    // A page address too long for any code: every door that hands a code
    // over says so with the engine's one message, and hands nothing over.
    void aLinkTooLongForACodeSaysSoEverywhere() {
        // 2400 'a's make the address too long for any code.
        window->SetPageAddress(u"https://example.org/" + std::u16string(2400, u'a'));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_K));
        CopyThroughTheMenu("copyImage");
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_S));
        // One warning each from Ctrl+K, image copy and Ctrl+S, all with the engine's message.
        QTRY_COMPARE(boxes->shown.size(), 3);
        for (const auto &shown : boxes->shown) {
            QCOMPARE(shown.icon, QMessageBox::Warning);
            QCOMPARE(shown.text,
                     QString::fromStdU16String(std::u16string(pinword::texts::kQrTooLong)));
        }
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        // No card while the address is too long; a short address brings it back.
        QVERIFY(window->CardImage().isNull());
        window->SetPageAddress(u"https://example.org/");
        QVERIFY(!window->CardImage().isNull());
    }

    // Every door that hands the tournament over readies it first: an unread
    // paste is read, as Enter reads it; a list's typed item text chooses that
    // item; text that is no item stops the hand-over at its list; a faulty
    // text hands over nothing.
    void everyHandOverReadsTheBoxFirst_data() {
        QTest::addColumn<QString>("door");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typedIntoCup");
        QTest::addColumn<bool>("thenAnotherRule");
        QTest::addColumn<bool>("readWithEnter");
        const QString fromTheGame = QStringLiteral("ましあつ　ひしけく　うさより　すはつか");
        const QString twelve = QStringLiteral("ましあひ　ひうきな　うさしふ　すらつか");
        const QString faulty = QStringLiteral("すしあう　ひXきに　うさより　すいつか");
        const QString patternFive = QStringLiteral("パターン05（113 413 115 215 134 245）");
        // (コピー and Ctrl+C copy the box's text as it stands, as designed.)
        for (const char *door : {"announce", "qr", "copyImage", "saveImage", "big"}) {
            // Seven cases for each of five doors, 35 rows in all.
            QTest::addRow("%s, an unread paste", door)
                << door << twelve << QString() << false << false;
            QTest::addRow("%s, a faulty text", door)
                << door << faulty << QString() << false << false;
            QTest::addRow("%s, a kept check character", door)
                << door << fromTheGame << QString() << false << true;
            QTest::addRow("%s, no item typed", door)
                << door << QString() << QStringLiteral("xyz") << false << false;
            QTest::addRow("%s, no item typed, then another rule", door)
                << door << QString() << QStringLiteral("xyz") << true << false;
            QTest::addRow("%s, an item's text typed", door)
                << door << QString() << patternFive << false << false;
            QTest::addRow("%s, an item's text typed, then another rule", door)
                << door << QString() << patternFive << true << false;
        }
    }

    void everyHandOverReadsTheBoxFirst() {
        QFETCH(QString, door);
        QFETCH(QString, box);
        QFETCH(QString, typedIntoCup);
        QFETCH(bool, thenAnotherRule);
        QFETCH(bool, readWithEnter);
        // Mirror on and off: the rules are back at the defaults after a change.
        Click(Check("Mirror"));
        Click(Check("Mirror"));
        R expected{};
        if (!typedIntoCup.isEmpty()) {
            // Pasted over the field's text, as a user pastes it.
            List("Cup")->setFocus();
            // The field's whole text selected, then replaced by a Ctrl+V paste, so the list holds
            // typed text at index -1.
            List("Cup")->lineEdit()->selectAll();
            QApplication::clipboard()->setText(typedIntoCup);
            QTest::keyClick(List("Cup")->lineEdit(), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(List("Cup")->currentText(), typedIntoCup);
            QCOMPARE(List("Cup")->ListIndex(), -1);
            // patternFive is Cup item 5's text, so choosing it gives Cup 5; the "xyz" rows stop
            // before this value is used.
            expected.Cup = 5;
        }
        if (thenAnotherRule) {
            Click(Option("Tee(1)"));
            expected.Tee = 1;
        }
        if (!box.isEmpty()) {
            PasteIntoPassword(box);
        }
        if (readWithEnter) {
            ReadWithEnter();
            QCOMPARE(Password()->text(), box);
        }
        const QString shownBefore = Password()->text();
        QApplication::clipboard()->setText(QStringLiteral("before"));

        // The door opens with the clipboard at "before", so HandOver can tell whether it copied.
        const QString handedOver = HandOver(door);

        if (typedIntoCup == QStringLiteral("xyz")) {
            // Which list holds no item, focus there with its text selected,
            // and nothing handed over.
            QCOMPARE(boxes->shown.size(), 1);
            // The message names the Cup list; focus goes there with the typed text selected, and
            // nothing is handed over.
            QCOMPARE(boxes->shown[0].text,
                     QStringLiteral("「カップ位置」の欄に、リストにない文字が入力されています。\n"
                                    "リストから項目を選んでください。"));
            QCOMPARE(window->focusWidget(), List("Cup"));
            QCOMPARE(List("Cup")->lineEdit()->selectedText(), typedIntoCup);
            QCOMPARE(handedOver, QString());
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
            QCOMPARE(Password()->text(), shownBefore);
            return;
        }
        // The box's text as it stood before the door decides whether a fault was expected.
        const auto read = pinword::ReadBack(shownBefore.toStdU16String());
        if (!box.isEmpty() && std::holds_alternative<pinword::ReadBackFault>(read)) {
            // The fault, its characters selected, and nothing handed over.
            QCOMPARE(boxes->shown.size(), 1);
            // The fault row's non-kana character is selected, and nothing reaches the clipboard.
            QCOMPARE(boxes->shown[0].text,
                     QString::fromStdU16String(std::get<pinword::ReadBackFault>(read).message));
            QCOMPARE(Password()->selectedText(), QStringLiteral("X"));
            QCOMPARE(handedOver, QString());
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
            return;
        }
        if (!box.isEmpty()) {
            // A paste that reads replaces the expected rules with those it names.
            expected = std::get<pinword::ReadBackRules>(read).rules;
        }
        // The box, the controls and what was handed over agree; only a read
        // with Enter said anything (that the season may be autumn).
        QCOMPARE(boxes->shown.size(), readWithEnter ? 1 : 0);
        // The controls hold the expected rules, and Cup shows its item's text rather than typed
        // text.
        QCOMPARE(window->CurrentRules(), expected);
        QCOMPARE(List("Cup")->currentText(),
                 QString::fromStdU16String(std::u16string(pinword::items::kCup[expected.Cup])));
        // A check character from the game stays where these rules show □.
        QCOMPARE(Password()->text(), readWithEnter ? box : Expected(expected));
        // What was handed over contains the box's text without separators.
        QVERIFY2(handedOver.contains(QString(Password()->text()).remove(QChar(0x3000))),
                 qPrintable(handedOver));
    }

    void theCardGoesToTheClipboardAndToAFile() {
        Click(Check("Mirror"));
        QApplication::clipboard()->clear();
        CopyThroughTheMenu("copyImage");
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(1200, 675));

        QTemporaryDir dir;
        QString suggested;
        PressAndHandle<QFileDialog>(QKeySequence(Qt::CTRL | Qt::Key_S), [&](QFileDialog *dialog) {
            // The name the dialog suggests, recorded before the directory changes.
            suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            // Saved under the name it suggests, in a folder of the test's.
            dialog->setDirectory(dir.path());
            // Queued, so accept runs after the callback returns and after the directory change.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        // The suggested name is "pinword-", then the password without separators, then ".png".
        QCOMPARE(suggested, QStringLiteral("pinword-") + Password()->text().remove(QChar(0x3000)) +
                                QStringLiteral(".png"));
        const QImage saved(dir.filePath(suggested));
        QCOMPARE(saved.size(), QSize(1200, 675));
        QVERIFY(boxes->shown.isEmpty());
    }

    // Qt's own file dialog speaks Japanese, and a name typed without ".png"
    // gets it.
    void theSaveDialogIsJapaneseAndAddsPng() {
        // Opened as the first time: Qt keeps the list's column widths of the
        // last dialog.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
            .remove(QStringLiteral("FileDialog/treeViewHeader"));
        QTemporaryDir dir;
        QStringList buttons;
        QStringList labels;
        bool listed = false;
        QString suggested;
        int nameRunEnd = -1;
        QString folderType;
        QStringList cut;
        PressAndHandle<QFileDialog>(QKeySequence(Qt::CTRL | Qt::Key_S), [&](QFileDialog *dialog) {
            // Every push button and label text, collected to check their language.
            for (const QAbstractButton *button : dialog->findChildren<QPushButton *>()) {
                buttons << button->text();
            }
            for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                labels << label->text();
            }
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
            dialog->setDirectory(dir.path());
            // The list as it opens: the folder's type in Japanese, and no
            // column narrower than what it shows.
            auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            // The dialog's list; its model is a QFileSystemModel.
            auto *model = qobject_cast<QFileSystemModel *>(list->model());
            const QModelIndex sub = model->index(dir.filePath(QStringLiteral("sub")));
            // Waits until the listing shows the one folder made.
            listed = QTest::qWaitFor([&] { return model->rowCount(list->rootIndex()) == 1; });
            folderType = model->type(sub);
            // Column 0, the name, is skipped; every other column must be at least as wide as its
            // contents and its header need.
            for (int column = 1; column < model->columnCount(); ++column) {
                const int needed =
                    std::max(static_cast<QAbstractItemView *>(list)->sizeHintForColumn(column),
                             list->header()->sectionSizeHint(column));
                if (list->header()->sectionSize(column) < needed) {
                    cut << model->headerData(column, Qt::Horizontal).toString();
                }
            }
            // Typed over the suggested name, as a user types it.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // The suggested name reaches a screen reader whole, ".png" and all.
            QAccessibleTextInterface *nameText =
                QAccessible::queryAccessibleInterface(name)->textInterface();
            // The run at the last character must end at the text's length, so the whole name,
            // ".png" included, reaches a reader.
            int runStart = -1;
            nameText->attributes(static_cast<int>(name->text().size()) - 1, &runStart, &nameRunEnd);
            suggested = name->text();
            name->selectAll();
            // "taikai" typed without an extension must be saved as taikai.png.
            QTest::keyClicks(name, QStringLiteral("taikai"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        QVERIFY2(buttons.filter(QStringLiteral("保存")).size() == 1,
                 qPrintable(buttons.join(u',')));
        QVERIFY2(buttons.filter(QStringLiteral("Save")).isEmpty(), qPrintable(buttons.join(u',')));
        QVERIFY2(!labels.contains(QStringLiteral("Look in:")), qPrintable(labels.join(u',')));
        QVERIFY(listed);
        QVERIFY(suggested.endsWith(QStringLiteral(".png")));
        QCOMPARE(nameRunEnd, suggested.size());
        // The folder's type is Qt's own translated word, not the English one.
        QCOMPARE(folderType, QCoreApplication::translate("QFileDialog", "Folder"));
        QVERIFY(folderType != QStringLiteral("Folder"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u',')));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("taikai.png")});
        QCOMPARE(QImage(dir.filePath(QStringLiteral("taikai.png"))).size(), QSize(1200, 675));
    }

    // What a copy or a save did is shown by the password, not only spoken.
    void copiesAndSavesAreShownByThePassword() {
        // The tooltip's text while it is visible, else an empty string.
        const auto shown = [] { return QToolTip::isVisible() ? QToolTip::text() : QString(); };
        Click(window->findChild<QPushButton *>(QStringLiteral("PassCopy")));
        // Each copy or save shows its own message by the password.
        QTRY_COMPARE(shown(), QStringLiteral("コピーしました"));
        PressInWindow(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QTRY_COMPARE(shown(), QStringLiteral("告知文をコピーしました"));
        CopyThroughTheMenu("copyImage");
        QTRY_COMPARE(shown(), QStringLiteral("画像をコピーしました"));
        QTemporaryDir dir;
        PressAndHandle<QFileDialog>(QKeySequence(Qt::CTRL | Qt::Key_S), [&](QFileDialog *dialog) {
            dialog->setDirectory(dir.path());
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        QTRY_COMPARE(shown(), QStringLiteral("画像を保存しました"));
        // It goes by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 10000);
    }

    void ctrlQClosesTheWindow() {
        // Ctrl+Q hides the window.
        PressInWindow(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(WindowTests)
#include "window_tests.moc"
