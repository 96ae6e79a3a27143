#pragma once

#include <QAccessible>
#include <QString>

class QAction;
class QLineEdit;
class QMessageBox;

namespace pinword {

// What a screen reader is told about the widgets where Qt 6.4 tells Orca 43
// too little or something wrong:
// - a line edit's text in one run of attributes: Qt gives each character a
//   run of none, and Orca, which reads a line as the runs it joins, stops
//   one character short;
// - a message box's text as its description, which Orca says with the box
//   whatever its settings, and its label as the box's, so that the text is
//   said once;
// - a menu item's shortcut as its key binding, where Qt binds Alt and the
//   access key, which works only inside the open menu.
// Installed once, before the first window; Qt asks for these at need.
void InstallAccessibleInterfaces();

QAccessibleInterface *LineEditInterface(QLineEdit *edit);
QAccessibleInterface *MessageBoxInterface(QMessageBox *box);
QAccessibleInterface *MenuItemInterface(QAction *action);

// The key binding a menu item advertises, as AT-SPI has it:
// "mnemonic;path;accelerator", with parts that do nothing left empty.
QString MenuItemKeyBinding(const QAction &action);

}  // namespace pinword
