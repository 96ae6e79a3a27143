/*
 * Registers one factory with Qt's accessibility layer that chooses a replacement interface by
 * class name and returns null for everything else, which leaves those objects to other factories
 * or Qt's own. The replacements are a notification role for the Announcer widget, text and
 * editable-text interfaces over a line edit's shown text, a description built from a message box's
 * texts, a label relation from the box's message label back to the box, and menu-item interfaces
 * for actions held by a menu or menu bar. Menu items look up their owning menu or bar on every
 * call, and their key binding comes from MenuItemKeyBinding. InstallAccessibleInterfaces makes
 * sure the factory is installed once per process.
 */
#include "accessible_interfaces.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <algorithm>

#include "announcer.h"

namespace pinword {
namespace {

// A caption's access key: the character after a single "&".
QChar AccessKey(const QString &caption) {
    // Pairs are scanned: a single & returns the next character upper-cased, while && is a literal
    // ampersand, so i skips its second half. For example, "Save && &quit" passes the && at 5..6
    // and returns 'Q' from the & at 8. A caption with no & or only a trailing & returns a null
    // QChar.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (caption[i + 1] != u'&') {
                return caption[i + 1].toUpper();
            }
            ++i;
        }
    }
    return {};
}

// Each & that has a character after it is dropped and that character is kept, so "&File" becomes
// "File", "&&" becomes "&", and "Save && &quit" becomes "Save & quit". A trailing & is kept as it
// is.
QString WithoutAccessKey(const QString &caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        plain += caption[i];
    }
    return plain;
}

// Answers every text query from displayText(), so counts, substrings and rects match what the box
// shows. Changes are refused while the box is read-only.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // This one object serves as the text and editable-text interfaces, and every other kind is
    // passed to the widget base.
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // A description falls back to the placeholder only when none was set on the widget.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Shown();
        }
        QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Description) {
            text = Edit()->placeholderText();
        }
        return text;
    }

    // While the box is read-only, a new value is silently dropped. All other kinds of text go to
    // the base.
    void setText(QAccessible::Text t, const QString &text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
        } else if (!Edit()->isReadOnly()) {
            Edit()->setText(text);
        }
    }

    // readOnly and editable are always opposites. Any echo mode other than Normal, NoEcho
    // included, counts as a password edit.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Edit()->isReadOnly();
        state.editable = !Edit()->isReadOnly();
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // Text.
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, so only index 0 can report one. Any other index,
        // or no selection, gives 0..0.
        if (index == 0 && Edit()->hasSelectedText()) {
            *start = static_cast<int>(Edit()->selectionStart());
            *end = static_cast<int>(Edit()->selectionEnd());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    // With a single selection, adding one replaces the current one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            Edit()->deselect();
        }
    }
    // QLineEdit takes a start and a length, so 2..5 selects three characters from offset 2. Other
    // indexes are ignored.
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            Edit()->setSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    // end - start is the length, so 1..4 gives the three shown characters from offset 1.
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    // The whole line is one run: a screen reader that builds the line from
    // runs gets all of it.
    QString attributes(int offset, int *start, int *end) const override {
        // An offset equal to the count is accepted as the position after the last character. With
        // 8 characters, offset 8 gives 0..8 and offset 9 gives -1..-1.
        if (offset < 0 || offset > characterCount()) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = characterCount();
        return {};
    }
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        // An offset at or past the end has no character and gives an empty rect.
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics metrics(Edit()->font());
        const QRect contents = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
        // x is the left edge inside the text margins plus the advance of everything before offset.
        // The width is the advance of that one character, and the height is the full content
        // height.
        const int left = contents.left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(left, contents.top(), metrics.horizontalAdvance(shown.at(offset)),
                          contents.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        // The global point is mapped into the edit's own coordinates, and QLineEdit picks the
        // cursor position for it.
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        // The cursor moves to the end and then to the start, so the edit scrolls toward both and
        // leaves the cursor at start.
        Edit()->setCursorPosition(end);
        Edit()->setCursorPosition(start);
    }

    // Editable text.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    // deleteText and insertText both come here, so the read-only check covers all three. The edit
    // applies to text(), the real content, not the shown one. For example, "abcd" with
    // replaceText(1, 3, "X") becomes "aXd".
    void replaceText(int start, int end, const QString &text) override {
        if (Edit()->isReadOnly()) {
            return;
        }
        Edit()->setText(Edit()->text().replace(start, end - start, text));
    }

private:
    // The constructor only accepts a QLineEdit, so this static cast holds.
    QLineEdit *Edit() const { return static_cast<QLineEdit *>(widget()); }
    // What the box shows: a password field's bullets, never its text.
    QString Shown() const { return Edit()->displayText(); }
};

class MessageBoxAccessible : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(QMessageBox *box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override {
        // Text set on the widget wins. Otherwise the description is the main text plus, on a new
        // line, the informative text when there is any.
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && text.isEmpty()) {
            const auto *box = static_cast<QMessageBox *>(widget());
            text = box->text();
            if (!box->informativeText().isEmpty()) {
                text += u'\n' + box->informativeText();
            }
        }
        return text;
    }
};

// A box's text, as the label that describes the box: a screen reader says
// it once, as the box's description, and not again as a label of its own.
class MessageLabelAccessible : public QAccessibleWidget {
public:
    explicit MessageLabelAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // The name falls back to the label's own text when no accessible name was set.
        if (t == QAccessible::Name && text.isEmpty()) {
            text = static_cast<QLabel *>(widget())->text();
        }
        return text;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> related;
        // The query is tested bit by bit, so any mask that includes Label is answered with the
        // label's window, which the factory has already checked is a QMessageBox. Other queries
        // get an empty list.
        if ((match & QAccessible::Label) != 0) {
            if (QAccessibleInterface *box =
                    QAccessible::queryAccessibleInterface(widget()->window())) {
                related.append({box, QAccessible::Label});
            }
        }
        return related;
    }
};

// A menu's or the menu bar's item; Qt's own would bind Alt and the access
// key of an item inside a menu.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // A QPointer holds the action, so a deleted action reads as null instead of dangling.
    explicit MenuItemAccessible(QAction *action) : action_(action) {}

    // The item is invalid once the action is deleted, or once it sits in neither a menu nor a menu
    // bar.
    bool isValid() const override { return !action_.isNull() && Owner() != nullptr; }
    QObject *object() const override { return action_; }
    QWindow *window() const override {
        QWidget *owner = Owner();
        // Null when there is no owner, and also while the window has no native handle yet.
        return owner != nullptr ? owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(Owner());
    }
    QAccessibleInterface *child(int index) const override {
        // A submenu is the only possible child, always at index 0.
        return index == 0 && action_->menu<QMenu *>() != nullptr
                   ? QAccessible::queryAccessibleInterface(action_->menu<QMenu *>())
                   : nullptr;
    }
    int childCount() const override { return action_->menu<QMenu *>() != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override {
        // Children are matched by object, so only the submenu's interface gives 0. Anything else,
        // null included, gives -1.
        return child != nullptr && action_->menu<QMenu *>() != nullptr &&
                       child->object() == action_->menu<QMenu *>()
                   ? 0
                   : -1;
    }
    // Hit-testing and focus stop at the item; the submenu answers for itself.
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                // Access-key marks are stripped from the name, and the accelerator is the shortcut
                // in native text.
                return WithoutAccessKey(action_->text());
            case QAccessible::Accelerator:
                return action_->shortcut().toString(QKeySequence::NativeText);
            default:
                return {};
        }
    }
    // An item's texts come only from its action, so writes are ignored.
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        QRect local;
        if (auto *menu = qobject_cast<QMenu *>(Owner())) {
            local = menu->actionGeometry(action_);
        } else if (auto *bar = qobject_cast<QMenuBar *>(Owner())) {
            local = bar->actionGeometry(action_);
        }
        // With no owner, or an owner with no geometry for the action, local stays null and the
        // result is an empty rect. Owner() is only dereferenced when a geometry was found.
        return local.isNull() ? QRect()
                              : QRect(Owner()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override {
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        QWidget *owner = Owner();
        // Hidden when the owner is missing or hidden, or when the action is hidden.
        if (owner == nullptr || !owner->isVisible() || !action_->isVisible()) {
            state.invisible = true;
        }
        // Only enabled items that are not separators can take focus.
        if (!action_->isEnabled()) {
            state.disabled = true;
        } else if (!action_->isSeparator()) {
            state.focusable = true;
        }
        // The owner's active action counts as focused, whether it sits in a menu or in the bar.
        if (auto *menu = qobject_cast<QMenu *>(owner);
            menu != nullptr && menu->activeAction() == action_) {
            state.focused = true;
        } else if (auto *bar = qobject_cast<QMenuBar *>(owner);
                   bar != nullptr && bar->activeAction() == action_) {
            state.focused = true;
        }
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        state.hasPopup = action_->menu<QMenu *>() != nullptr;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        // Only the action interface is offered, with no text or value interface.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override {
        // Separators and disabled items offer no press action.
        if (action_->isSeparator() || !action_->isEnabled()) {
            return {};
        }
        return {pressAction()};
    }
    void doAction(const QString &name) override {
        if (name == pressAction() && action_->isEnabled()) {
            // In the bar, an item with a submenu becomes the bar's active action instead of being
            // triggered. Any other item is triggered. Unknown names and disabled items do nothing.
            if (auto *bar = qobject_cast<QMenuBar *>(Owner());
                bar != nullptr && action_->menu<QMenu *>()) {
                bar->setActiveAction(action_);
            } else {
                action_->trigger();
            }
        }
    }
    QStringList keyBindingsForAction(const QString &name) const override {
        // Unlike actionNames, a disabled item still advertises its binding; only separators have
        // none.
        if (name != pressAction() || action_->isSeparator()) {
            return {};
        }
        return {MenuItemKeyBinding(*action_)};
    }

private:
    QWidget *Owner() const {
        if (action_.isNull()) {
            return nullptr;
        }
        // Returns the first associated object that is a menu or a menu bar, in the order Qt lists
        // them. Null once the action is gone or sits in neither.
        for (QObject *object : action_->associatedObjects()) {
            if (qobject_cast<QMenu *>(object) != nullptr ||
                qobject_cast<QMenuBar *>(object) != nullptr) {
                return static_cast<QWidget *>(object);
            }
        }
        return nullptr;
    }

    QPointer<QAction> action_;
};

QAccessibleInterface *Interfaces(const QString &className, QObject *object) {
    // The Announcer is matched by its own meta-object name and must be a widget.
    if (className == QLatin1String(Announcer::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    }
    if (className == QLatin1String("QLineEdit")) {
        return LineEditInterface(qobject_cast<QLineEdit *>(object));
    }
    if (className == QLatin1String("QMessageBox")) {
        return MessageBoxInterface(qobject_cast<QMessageBox *>(object));
    }
    // Only QLabels that carry the message-box label name and sit in a QMessageBox window are
    // taken; other labels return null.
    if (className == QLatin1String("QLabel") &&
        object->objectName() == QLatin1String("qt_msgbox_label") &&
        qobject_cast<QMessageBox *>(static_cast<QWidget *>(object)->window()) != nullptr) {
        return new MessageLabelAccessible(static_cast<QLabel *>(object));
    }
    if (className == QLatin1String("QAction")) {
        return MenuItemInterface(qobject_cast<QAction *>(object));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    // A function-local static is initialised once, so each Announcer constructor can call this
    // while the factory is registered only one time.
    static const bool installed = [] {
        QAccessible::installFactory(Interfaces);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface *LineEditInterface(QLineEdit *edit) {
    // A null edit gives a null interface.
    return edit != nullptr ? new LineEditAccessible(edit) : nullptr;
}

QAccessibleInterface *MessageBoxInterface(QMessageBox *box) {
    // A null box gives a null interface.
    return box != nullptr ? new MessageBoxAccessible(box) : nullptr;
}

// Only actions in a menu or the menu bar are menu items; any other is left to Qt.
QAccessibleInterface *MenuItemInterface(QAction *action) {
    if (action == nullptr) {
        return nullptr;
    }
    // This is the same owner test as MenuItemAccessible::Owner, so each item starts with an owner.
    for (QObject *object : action->associatedObjects()) {
        if (qobject_cast<QMenu *>(object) != nullptr ||
            qobject_cast<QMenuBar *>(object) != nullptr) {
            return new MenuItemAccessible(action);
        }
    }
    return nullptr;
}

// In the menu bar, Alt and the access key open the item's menu; in a menu,
// the access key alone chooses the item, and only the shortcut works from
// the window.
QString MenuItemKeyBinding(const QAction &action) {
    // With no access key the mnemonic part is empty.
    const QChar key = AccessKey(action.text());
    QString mnemonic;
    if (!key.isNull()) {
        const bool inBar = std::any_of(
            action.associatedObjects().cbegin(), action.associatedObjects().cend(),
            [](QObject *object) { return qobject_cast<QMenuBar *>(object) != nullptr; });
        // In the bar, 'F' becomes "Alt+F"; in a menu it is just "F". For example, "&Save" in a
        // menu with Ctrl+S gives "S;;Ctrl+S", and an item with neither a key nor a shortcut gives
        // ";;".
        mnemonic = inBar ? QKeySequence(QKeyCombination(Qt::ALT, Qt::Key(key.unicode())))
                               .toString(QKeySequence::PortableText)
                         : QString(key);
    }
    return mnemonic + u';' + u';' + action.shortcut().toString(QKeySequence::PortableText);
}

}  // namespace pinword
