#pragma once

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace pinword {

inline constexpr int kExitOk = 0;
inline constexpr int kExitNotAPassword = 1;
inline constexpr int kExitUsage = 2;
// The output could not be written (a full disk, a closed stdout).
inline constexpr int kExitCannotWrite = 74;

// Runs pinword-cli with its arguments (the program name first) and returns
// the exit status. "decode -" and "check -" read the text from in to its end;
// results go to out, complaints to err. terminalColumns is the width of the
// terminal out writes to, or 0 where out is no terminal.
int RunCli(const QStringList &arguments, QIODevice &in, QTextStream &out, QTextStream &err,
           int terminalColumns = 0);

// The same from main's arguments, which must be UTF-8 text.
int RunCli(int argc, char *argv[], QIODevice &in, QTextStream &out, QTextStream &err,
           int terminalColumns = 0);

// Says that the output could not be written; returns the exit status.
int OutputFailed(QTextStream &err);

}  // namespace pinword
