/*
 * Growth and replacement each build the new text in a second buffer and then hand it over to the
 * string, while loading copies an entry of the string table.
 */
#include "framework/CString.h"

#include "framework/Template.h"

#include <algorithm>

CString& CString::AppendGrowing(std::string_view piece)
{
    // Built beside the old buffer, which the piece may be part of (s += s).
    const std::size_t needed = m_s.size() + piece.size();
    std::string grown;
    // Holding 10 bytes in a capacity of 15 and adding 8 gives needed = 18, and so room for max(27,
    // 30) = 30.
    grown.reserve(std::max(needed + needed / 2, 2 * m_s.capacity()));
    grown.append(m_s).append(piece);
    m_s.swap(grown);
    return *this;
}

int CString::Replace(std::string_view from, std::string_view to)
{
    // An empty pattern is found at pos itself and would never move pos on, so the loop would not
    // end.
    if (from.empty())
        return 0;
    std::string out;
    out.reserve(m_s.size());
    int count = 0;
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = m_s.find(from, pos);
        if (hit == std::string::npos)
            break;
        out.append(m_s, pos, hit - pos);
        out.append(to);
        // The search goes on behind the match in the old text, so a `to` that contains `from` is
        // not replaced again.
        pos = hit + from.size();
        ++count;
    }
    if (count == 0)
        return 0;
    out.append(m_s, pos, std::string::npos);
    m_s = std::move(out);
    return count;
}

bool CString::LoadString(unsigned id)
{
    const std::string_view* text = fw::FindStringResource(id);
    if (!text) {
        m_s.clear();
        return false;
    }
    m_s.assign(text->data(), text->size());
    return true;
}
