// A seeded random walk of user actions on the real window. After every action
// the password must be what the engine composes for the rules on screen (or
// the text the user typed into it), copies must carry exactly that text, the
// disabled controls must not move, and a password read back must either show
// its rules on the controls or, when it is faulty, move nothing. Replay a failure with
// PINWORD_MODEL_SEED=<seed>; walk ten times as far with PINWORD_LONG_WALKS=1.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <array>
#include <map>
#include <memory>
#include <random>

#include "engine/alphabet.h"
#include "engine/decode.h"
#include "engine/password_engine.h"
#include "engine/tournament.h"
#include "ui/drop_down_list.h"
#include "ui/fonts.h"
#include "ui/settings_window.h"
#include "window_driver.h"

using pinword::DropDownList;
using pinword::SettingsWindow;
using pinword::TournamentRules;
using pinword::test_support::ChooseWithMouse;
using pinword::test_support::Click;
using pinword::test_support::MessageBoxes;

namespace {

// Enough to reach each kind of action, in each order that matters, many times
// over; the long walk is for hunting faults that need rarer sequences.
constexpr int kActions = 2000;
// Chosen over kActions only when PINWORD_LONG_WALKS parses as a nonzero integer, so an unset or
// non-numeric value keeps the short walk.
constexpr int kLongActions = 20000;
// Used when PINWORD_MODEL_SEED is unset or does not parse as an unsigned integer; initTestCase
// prints whichever seed it chose with qInfo so the same walk can be run again.
constexpr std::uint32_t kDefaultSeed = 20261213;

// The three enabled lists a walk may choose from, step through with arrows or type into; Act picks
// among them with Pick(3), so the count must match, and each name is also a key of typedIntoList.
const std::array<const char *, 3> kLists = {"Course", "Cup", "WindFix"};
// Act aims at these with Pick(4) and DisabledState records each one's text and index, so every
// entry must name an existing DropDownList or List returns null.
const std::array<const char *, 4> kDisabledLists = {"Chara", "Club", "Ball", "TourName"};
// Act picks one with Pick(7); each name is a QCheckBox's object name that Control looks up.
const std::array<const char *, 7> kChecks = {"Mirror", "Senior", "BackSpin", "BigCup",
                                             "Rough",  "Banker", "Tree"};
// A radio-button group: its buttons are named "name(i)" for i from 0 to buttons - 1, which is how
// Act builds "Tee(1)" or "Season(3)".
struct Group {
    const char *name;
    int buttons;
};
// The button counts match the ranges ReceivedPassword draws for the same rules: Tee 2, Season 4,
// Weather 3, WindSpeed 2.
const std::array<Group, 4> kGroups = {
    {{"Tee", 2}, {"Season", 4}, {"Weather", 3}, {"WindSpeed", 2}}};

// Holds the handler that qInstallMessageHandler replaced in initTestCase; QuietOffscreenNotes
// passes every message it keeps on to it, so the filter must not be installed before this is set.
QtMessageHandler testMessageHandler = nullptr;

// The offscreen platform says on every window that it cannot do what only a
// real screen does; those lines would drown the test's own.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext &context,
                         const QString &message) {
    // Only warnings with exactly this prefix are dropped; every other warning and every other
    // message type still reaches the previous handler.
    if (type == QtWarningMsg &&
        message.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    testMessageHandler(type, context, message);
}

// The model's reference password: the engine's composition for the rules, converted from its
// UTF-16 string.
QString ComposedText(const TournamentRules &rules) {
    return QString::fromStdU16String(pinword::PasswordFor(rules));
}

// The model's own account of a kept check character: where pinword knows
// none for the new rules, a first character the box held (a kana, □ or ？)
// stays while the box showed the new password's other 18 characters.
QString KeptCheckCharacter(const QString &composed, const QString &box) {
    // True for the two marks the engine can put first where it composes no check character.
    const auto isMark = [](QChar c) {
        return c == QChar(pinword::kPlaceholder) || c == QChar(pinword::kFallback);
    };
    // A first character the box may keep: either mark, or any letter of kAlphabet.
    const auto isCheck = [&isMark](QChar c) {
        return isMark(c) || std::find(pinword::kAlphabet.begin(), pinword::kAlphabet.end(),
                                      c.unicode()) != pinword::kAlphabet.end();
    };
    // All four conditions must hold to keep the old first character. The new password must start
    // with a mark, the box must be the same length, every character after the first must match,
    // and the box's first character must be a check character. For example, a composed "□"
    // followed by 18 characters, against a box that holds "ま" and the same 18, gives "ま" and those
    // 18. A box that differs anywhere after the first gives the composition unchanged.
    if (!isMark(composed.front()) || box.size() != composed.size() ||
        box.mid(1) != composed.mid(1) || !isCheck(box.front())) {
        return composed;
    }
    // Only slot 1 is taken from the box; the rest is the new composition.
    return box.front() + composed.mid(1);
}

}  // namespace

// One slot runs the whole walk. Act and ReadBack update the model fields as they act, the loop
// updates them again after a rule change, and the loop then compares the window with what the
// model expects.
class WindowModelTests : public QObject {
    Q_OBJECT

private:
    // Owned here so it is created after initTestCase has set fonts and the double-click interval,
    // and destroyed in cleanupTestCase.
    std::unique_ptr<SettingsWindow> window;
    // Seeded once; every Pick draws from it in order, so a seed replays the same walk only while
    // the sequence of Pick calls stays the same. An added or removed Pick changes every later
    // action for that seed.
    std::mt19937 random;
    std::uint32_t seed = kDefaultSeed;
    // Counts from 1; Where reports it with the seed so a failure names the step to replay.
    int actionNumber = 0;
    // Set by each action before it acts, so a failure raised inside the action already names it.
    QString actionName;

    // The model: what the user has done that the controls alone do not say.
    std::map<QString, bool> typedIntoList;
    // The rules the box must show composed whenever passwordTyped is false; reset on every rule
    // change and every successful read.
    TournamentRules composedFrom;
    // When true the box must hold typedPassword verbatim. Typing over the box sets it, as do a
    // faulty read, a read whose check verdict is Unknown, and every rule change the loop sees,
    // which stores the composed-or-kept text there.
    bool passwordTyped = false;
    // Compared only while passwordTyped is true.
    QString typedPassword;
    // DisabledState taken once at the start; each action must leave it identical.
    QString frozenState;
    // Answers any message box a read opens, so a modal box never stops the walk; created after the
    // window.
    std::unique_ptr<MessageBoxes> boxes;

    // Returns null when no child has the name; callers here use the result without checking.
    template <typename T>
    T *Control(const QString &name) {
        return window->findChild<T *>(name);
    }
    // A DropDownList by object name, built from the Latin-1 names of the constant tables.
    DropDownList *List(const char *name) {
        return Control<DropDownList>(QString::fromLatin1(name));
    }
    // The main password line edit.
    QLineEdit *Password() { return Control<QLineEdit>(QStringLiteral("Password")); }

    // A uniform draw from 0 to count - 1; count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    // The prefix of every failure message, holding enough to replay the walk up to the failing
    // action.
    QString Where() const {
        return QStringLiteral("seed %1, action %2 (%3)")
            .arg(seed)
            .arg(actionNumber)
            .arg(actionName);
    }

    // The rules as the screen shows them: a list whose text was typed reads -1.
    TournamentRules ScreenRules() {
        // CurrentRules supplies the rules. The loop only checks that each enabled list's shown
        // text agrees with its ListIndex. qFail records the failure without returning from the
        // caller, so the walk loop checks currentTestFailed afterwards.
        TournamentRules rules = window->CurrentRules();
        for (const char *name : kLists) {
            DropDownList *list = List(name);
            // typedIntoList has all three keys filled before the walk, so operator[] here never
            // inserts a new one.
            const bool typed = typedIntoList[QString::fromLatin1(name)];
            // A typed list must hold index -1 even if its text happens to match an item; a chosen
            // one must hold the index of the item whose text matches exactly, and -1 if none does.
            const int shown = typed ? -1 : list->findText(list->currentText(), Qt::MatchExactly);
            if (shown != list->ListIndex()) {
                QTest::qFail(qPrintable(Where() + QStringLiteral(": %1 shows item %2, holds %3")
                                                      .arg(name)
                                                      .arg(shown)
                                                      .arg(list->ListIndex())),
                             __FILE__, __LINE__);
            }
        }
        return rules;
    }

    // Every fixed control reduced to one string, with the text and index of the four lists, the
    // tour number text and the scroll bar's value joined with '|', so one comparison covers them
    // all.
    QString DisabledState() {
        QStringList state;
        for (const char *name : kDisabledLists) {
            state << List(name)->currentText() << QString::number(List(name)->ListIndex());
        }
        state << Control<QLineEdit>(QStringLiteral("TourNo"))->text()
              << QString::number(Control<QScrollBar>(QStringLiteral("TourNoScroll"))->value());
        return state.join(u'|');
    }

    // Alt+F opens the menu, C chooses "クリップボードにコピー(&C)".
    void CopyThroughTheMenu() {
        // Sent to the focused widget, as a real key press would be, so the menu's shortcut works
        // from wherever focus stands.
        QTest::keyClick(Focus(), Qt::Key_F, Qt::AltModifier);
        auto *menu = Control<QMenu>(QStringLiteral("menu"));
        // QTRY_VERIFY waits for the menu to show; a failure returns from this helper only and is
        // caught by the loop's currentTestFailed check.
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_C);
        QTRY_VERIFY(!menu->isVisible());
    }

    // Key events always need a target, so the window stands in when nothing holds focus.
    QWidget *Focus() {
        QWidget *focus = QApplication::focusWidget();
        return focus != nullptr ? focus : window.get();
    }

    // The copy actions clear the clipboard first, so a copy that did nothing shows up here as an
    // empty clipboard against a non-empty password.
    void ExpectClipboardHoldsPassword() {
        if (QApplication::clipboard()->text() != Password()->text()) {
            QTest::qFail(qPrintable(Where() + QStringLiteral(": clipboard \"%1\", password \"%2\"")
                                                  .arg(QApplication::clipboard()->text(),
                                                       Password()->text())),
                         __FILE__, __LINE__);
        }
    }

    // A password the window could show, or one with a character changed.
    QString ReceivedPassword() {
        // Random rules within each field's range: Course 0 to 11, Cup and WindFix 0 to 15, and the
        // groups as in kGroups.
        TournamentRules rules;
        rules.Course = static_cast<std::int16_t>(Pick(12));
        rules.Tee = static_cast<std::int16_t>(Pick(2));
        rules.Season = static_cast<std::int16_t>(Pick(4));
        rules.Weather = static_cast<std::int16_t>(Pick(3));
        rules.Cup = static_cast<std::int16_t>(Pick(16));
        rules.WindSpeed = static_cast<std::int16_t>(Pick(2));
        rules.WindFix = static_cast<std::int16_t>(Pick(16));
        for (std::int16_t TournamentRules::*field :
             {&TournamentRules::Mirror, &TournamentRules::Senior, &TournamentRules::BackSpin,
              &TournamentRules::BigCup, &TournamentRules::Rough, &TournamentRules::Banker,
              &TournamentRules::Tree}) {
            // Each novelty flag is 1 one time in four, else 0.
            rules.*field = static_cast<std::int16_t>(Pick(4) == 0);
        }
        QString text = ComposedText(rules);
        // Half the passwords get one kana replaced; the others are valid compositions.
        if (Pick(2) == 0) {
            const int position = Pick(16);
            // Maps a kana position 0 to 15 to its index in the 19-character text, skipping the
            // separator after every four: position 5 gives 6, position 15 gives 18.
            const int index = position + position / 4;
            // Choice 0 writes the placeholder, 1 an 'x' outside the alphabet, and any other value
            // a letter of kAlphabet. That letter may equal the one it replaces, leaving the
            // password unchanged.
            const int choice = Pick(static_cast<int>(pinword::kAlphabet.size()) + 2);
            text[index] = choice == 0   ? QChar(pinword::kPlaceholder)
                          : choice == 1 ? QChar(u'x')
                                        : QChar(pinword::kAlphabet[choice - 2]);
        }
        return text;
    }

    // Pastes over the whole box, reads it with Enter or Ctrl+L, and then checks the window against
    // the engine's own decoding of the same text.
    void ReadBack() {
        const QString text = ReceivedPassword();
        const bool withEnter = Pick(2) == 0;
        actionName =
            QStringLiteral("read \"%1\" with %2").arg(text, withEnter ? "Enter" : "Ctrl+L");
        // Taken before the paste, so a faulty read can be shown to have moved no rule.
        const TournamentRules before = ScreenRules();
        QApplication::clipboard()->setText(text);
        Password()->setFocus();
        QTest::keySequence(Password(), QKeySequence::SelectAll);
        QTest::keySequence(Password(), QKeySequence::Paste);
        if (withEnter) {
            QTest::keyClick(Password(), Qt::Key_Return);
        } else {
            QTest::keySequence(Password(), QKeySequence(Qt::CTRL | Qt::Key_L));
        }
        // The offscreen platform leaves no window active after a message box;
        // a desktop's window manager gives the activation back.
        if (!window->isActiveWindow()) {
            // QVERIFY returns from ReadBack on failure, and the loop catches that through
            // currentTestFailed.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }

        // The engine's verdict on the text decides what the window must have done.
        const pinword::DecodeResult result = pinword::DecodePassword(text.toStdU16String());
        const auto *decoded = std::get_if<pinword::DecodedPassword>(&result);
        // A faulty read must move nothing and leave the pasted text in the box, so the model
        // expects that text until the next rule change.
        if (decoded == nullptr) {
            if (ScreenRules() != before) {
                QTest::qFail(
                    qPrintable(Where() + QStringLiteral(": a faulty password moved a rule")),
                    __FILE__, __LINE__);
            }
            passwordTyped = true;
            typedPassword = text;
            return;
        }
        // Every list now has its item chosen.
        for (auto &[name, typed] : typedIntoList) {
            typed = false;
        }
        // Where a text reads more than one way, the controls must show the first reading.
        const TournamentRules &read = decoded->readings.front();
        if (ScreenRules() != read) {
            QTest::qFail(
                qPrintable(Where() + QStringLiteral(": the controls do not hold the rules read")),
                __FILE__, __LINE__);
        }
        composedFrom = read;
        // An Unknown check verdict keeps the read text verbatim, including a check character the
        // engine cannot confirm; any other verdict expects the composition of the rules read.
        passwordTyped = decoded->check == pinword::CheckVerdict::Unknown;
        typedPassword = QString::fromStdU16String(decoded->text);
    }

    // One user action; returns whether it can raise rule events.
    bool Act() {
        // Thirteen equally likely actions; the twelfth index and the default both exist, and any
        // value 12 or above lands in default, which tries a fixed control.
        switch (Pick(13)) {
            case 0: {
                const char *name = kLists[Pick(3)];
                DropDownList *list = List(name);
                // Any item, including the one already chosen, which raises no change and is seen
                // by the loop as before == after.
                const int index = Pick(list->count());
                actionName =
                    QStringLiteral("choose %1 item %2 with the mouse").arg(name).arg(index);
                ChooseWithMouse(list, index);
                typedIntoList[QString::fromLatin1(name)] = false;
                return true;
            }
            case 1: {
                const char *name = kLists[Pick(3)];
                const bool down = Pick(2) == 0;
                actionName = QStringLiteral("%1 arrow on %2").arg(down ? "down" : "up", name);
                List(name)->setFocus();
                QTest::keyClick(List(name), down ? Qt::Key_Down : Qt::Key_Up);
                // An arrow key on a list holding typed text may leave the index at -1; the list
                // counts as chosen again only when the key lands on an item.
                if (List(name)->ListIndex() >= 0) {
                    typedIntoList[QString::fromLatin1(name)] = false;
                }
                return true;
            }
            case 2: {
                const char *name = kLists[Pick(3)];
                const QString text = QString::number(Pick(100));
                actionName = QStringLiteral("type \"%1\" into %2").arg(text, name);
                List(name)->setFocus();
                QTest::keyClicks(List(name), text);
                // Typing defers recomposition, so it returns false and the loop does not recompose
                // even if the screen's rules now read -1 for this list.
                typedIntoList[QString::fromLatin1(name)] = true;
                return false;
            }
            case 3: {
                const QString text = QStringLiteral("p%1").arg(Pick(1000));
                actionName = QStringLiteral("type \"%1\" over the password").arg(text);
                Password()->setFocus();
                QTest::keySequence(Password(), QKeySequence::SelectAll);
                // SelectAll first makes the typing replace the whole box, which then holds "p"
                // followed by a number.
                QTest::keyClicks(Password(), text);
                passwordTyped = true;
                typedPassword = text;
                return false;
            }
            case 4: {
                const Group &group = kGroups[Pick(4)];
                const int index = Pick(group.buttons);
                actionName = QStringLiteral("click %1(%2)").arg(group.name).arg(index);
                // Clicking the button already checked changes nothing, and the loop then sees no
                // rule change.
                Click(Control<QRadioButton>(QStringLiteral("%1(%2)").arg(group.name).arg(index)));
                return true;
            }
            case 5: {
                const char *name = kChecks[Pick(7)];
                actionName = QStringLiteral("click %1").arg(name);
                Click(Control<QCheckBox>(QString::fromLatin1(name)));
                return true;
            }
            case 6:
                actionName = QStringLiteral("Ctrl+R");
                // Ctrl+R resets every rule, so every list holds an item again and none counts as
                // typed.
                QTest::keySequence(Focus(), QKeySequence(Qt::CTRL | Qt::Key_R));
                for (auto &[name, typed] : typedIntoList) {
                    typed = false;
                }
                return true;
            case 7:
                actionName = QStringLiteral("click コピー");
                // Cleared first so only this copy can fill the clipboard.
                QApplication::clipboard()->clear();
                Click(Control<QPushButton>(QStringLiteral("PassCopy")));
                ExpectClipboardHoldsPassword();
                return false;
            case 8:
                actionName = QStringLiteral("menu copy");
                QApplication::clipboard()->clear();
                CopyThroughTheMenu();
                ExpectClipboardHoldsPassword();
                return false;
            case 9:
                actionName = QStringLiteral("Ctrl+C in %1").arg(Focus()->objectName());
                QApplication::clipboard()->clear();
                QTest::keySequence(Focus(), QKeySequence(Qt::CTRL | Qt::Key_C));
                ExpectClipboardHoldsPassword();
                return false;
            case 10:
                actionName = QStringLiteral("Esc");
                QApplication::clipboard()->clear();
                // The walk expects Esc from any focus to copy the password, just as the copy
                // button does.
                QTest::keyClick(Focus(), Qt::Key_Escape);
                ExpectClipboardHoldsPassword();
                return false;
            case 11:
                ReadBack();
                return false;
            default: {
                // Four times in five one of the fixed lists, else the scroll bar. The inner
                // Pick(4) is drawn only in the first branch, so the number of draws this action
                // uses depends on the first.
                QWidget *disabled = Pick(5) < 4
                                        ? static_cast<QWidget *>(List(kDisabledLists[Pick(4)]))
                                        : Control<QScrollBar>(QStringLiteral("TourNoScroll"));
                actionName = QStringLiteral("try disabled %1").arg(disabled->objectName());
                // A click, an arrow key and a typed digit; the loop then requires DisabledState to
                // equal frozenState.
                Click(disabled);
                QTest::keyClick(disabled, Qt::Key_Down);
                QTest::keyClicks(disabled, QStringLiteral("9"));
                return false;
            }
        }
    }

private slots:
    void initTestCase() {
        // Installed before any window exists, so the offscreen notes from the first window on are
        // filtered; the returned handler is saved for QuietOffscreenNotes to call.
        testMessageHandler = qInstallMessageHandler(QuietOffscreenNotes);
        pinword::SetUpJapaneseFonts();
        // Lets a list's popup take the click that chooses an item at once.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
        // toUInt leaves ok false for an unset or non-numeric variable, which selects kDefaultSeed.
        bool ok = false;
        const std::uint32_t given = qEnvironmentVariable("PINWORD_MODEL_SEED").toUInt(&ok);
        seed = ok ? given : kDefaultSeed;
        random.seed(seed);
        // Printed on every run, so the seed of a failing one is in its output.
        qInfo("seed %u", seed);
    }

    void randomWalkKeepsThePasswordTrue() {
        // Created in the slot rather than in initTestCase, after fonts and the double-click
        // interval are set.
        window = std::make_unique<SettingsWindow>();
        boxes = std::make_unique<MessageBoxes>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Every key is filled before ScreenRules first reads the map.
        for (const char *name : kLists) {
            typedIntoList[QString::fromLatin1(name)] = false;
        }
        // The starting point: passwordTyped is false, so the box must show the default composition
        // at the first check.
        composedFrom = ScreenRules();
        frozenState = DisabledState();

        // qEnvironmentVariableIntValue gives 0 for unset or non-integer values, which keeps the
        // short walk.
        const int actions =
            qEnvironmentVariableIntValue("PINWORD_LONG_WALKS") != 0 ? kLongActions : kActions;
        for (actionNumber = 1; actionNumber <= actions; ++actionNumber) {
            // Rules and box text before the action, for detecting a rule change and for
            // KeptCheckCharacter.
            const TournamentRules before = ScreenRules();
            const QString textBefore = Password()->text();
            const bool mayRaiseEvents = Act();
            // Failures inside Act, from qFail, QVERIFY in a helper or QTRY, mark the test failed
            // without ending this slot; this stops the walk at the first one, with the action
            // named.
            if (QTest::currentTestFailed()) {
                QFAIL(qPrintable(Where()));
            }
            const TournamentRules after = ScreenRules();
            // Only actions that can raise rule events recompose here; typing and reading set the
            // model themselves, and a typed list's -1 must not trigger a recomposition.
            if (mayRaiseEvents && after != before) {
                // A check character kept in the box stays while slots 2 to 16 do.
                composedFrom = after;
                // A rule change is modelled as typed text, with the composition or a kept check
                // character as its value, so the comparison below uses typedPassword.
                passwordTyped = true;
                typedPassword = KeptCheckCharacter(ComposedText(after), textBefore);
            }
            // The single expectation every action is checked against.
            const QString expected = passwordTyped ? typedPassword : ComposedText(composedFrom);
            if (Password()->text() != expected) {
                QFAIL(qPrintable(Where() + QStringLiteral(": password \"%1\", expected \"%2\"")
                                               .arg(Password()->text(), expected)));
            }
            // Compared after every action, not only the ones aimed at the fixed controls.
            if (DisabledState() != frozenState) {
                QFAIL(qPrintable(Where() + QStringLiteral(": a disabled control changed")));
            }
            // Catches failures recorded by ScreenRules and ExpectClipboardHoldsPassword after Act
            // returned.
            if (QTest::currentTestFailed()) {
                QFAIL(qPrintable(Where()));
            }
        }
    }

    // The window goes first; the MessageBoxes timer keeps polling until its own reset.
    void cleanupTestCase() {
        window.reset();
        boxes.reset();
    }
};

QTEST_MAIN(WindowModelTests)
#include "window_model_tests.moc"
