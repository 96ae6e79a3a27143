#pragma once

#include <QStringList>
#include <QTextStream>

namespace pinword {

inline constexpr int kExitOk = 0;
inline constexpr int kExitNotAPassword = 1;
inline constexpr int kExitUsage = 2;

// Runs pinword-cli with its arguments (the program name first) and returns
// the exit status. Results go to out, complaints to err.
int RunCli(const QStringList &arguments, QTextStream &out, QTextStream &err);

}  // namespace pinword
