#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>
#include <string_view>

// The engine's UTF-16 texts as Qt's strings, for every Qt front end.
namespace pinword {

inline QString ToQString(std::u16string_view text) { return QStringView(text).toString(); }

inline QStringList ToStringList(std::span<const std::u16string_view> items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (std::u16string_view item : items) {
        list.append(ToQString(item));
    }
    return list;
}

}  // namespace pinword
