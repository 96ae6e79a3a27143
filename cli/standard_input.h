#pragma once

#include <QIODevice>

namespace pinword {

// Standard input read as a pipe, a file or a terminal gives it: each read
// waits for data, and the input ends only at its end (end of file, or
// Ctrl+D on a terminal), however slowly it arrives.
class StandardInput : public QIODevice {
public:
    explicit StandardInput(int descriptor = 0);

    bool isSequential() const override { return true; }
    bool atEnd() const override { return ended_ && QIODevice::atEnd(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    int descriptor_;
    bool ended_ = false;
};

}  // namespace pinword
