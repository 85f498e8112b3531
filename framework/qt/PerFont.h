#pragma once

#include <QFont>

#include <deque>
#include <utility>

namespace fw::qt {

// What is measured once per font. The fonts met so far are few, and one is found by
// comparing: a font's key() is a formatted string that costs more to make than most of the
// measuring it would save.
template <class T>
class PerFont {
public:
    // The value kept for `font`, value-initialised the first time. The reference stays valid.
    T& For(const QFont& font)
    {
        for (auto& [f, value] : m_fonts)
            if (f == font)
                return value;
        return m_fonts.emplace_back(font, T{}).second;
    }

private:
    std::deque<std::pair<QFont, T>> m_fonts;
};

}  // namespace fw::qt
