// A byte literal with its NULs and high bytes, as a file holds it.
#pragma once

#include <QByteArray>

#include <cstddef>

namespace kalvenrum::testing {

template <std::size_t N>
QByteArray Bytes(const char (&s)[N]) {
    return QByteArray(s, static_cast<qsizetype>(N - 1));
}

}  // namespace kalvenrum::testing
