// The framework's text string: growable bytes with value semantics.
// Inside the program text is UTF-8; it is converted only at the toolkit and clipboard edges.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_s(text ? text : "") {}
    CString(std::string text) : m_s(std::move(text)) {}
    CString(std::string_view text) : m_s(text) {}
    CString(const char* data, std::size_t length) : m_s(data, length) {}

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }

    CString& operator=(const char* text) { m_s = text ? text : ""; return *this; }
    CString& operator+=(const CString& other) { return Append(other.m_s); }
    CString& operator+=(const char* text) { return Append(text ? std::string_view(text) : std::string_view()); }
    CString& operator+=(char c) { return Append(std::string_view(&c, 1)); }

    // Room for `length` bytes without growing again.
    void Preallocate(int length) { m_s.reserve(static_cast<std::size_t>(length > 0 ? length : 0)); }

    friend CString operator+(CString a, const CString& b) { a += b; return a; }
    friend CString operator+(CString a, const char* b) { a += b; return a; }
    friend CString operator+(const char* a, const CString& b)
    {
        CString joined(a);
        joined += b;
        return joined;  // moved out, not copied as the result of += would be
    }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == b; }

    // Replaces every occurrence of `from` by `to`; returns how many were replaced.
    int Replace(std::string_view from, std::string_view to);

    // Loads a string-table entry; returns FALSE (and leaves the text empty) when it is missing.
    bool LoadString(unsigned id);

    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

private:
    // A string that grows takes half as much room again as it needs, at least twice what it
    // had: a big text with short pieces after it ("(" + list + ")") fits in one buffer, and
    // a text built piece by piece grows in steps that double.
    CString& Append(std::string_view piece)
    {
        if (piece.size() > m_s.capacity() - m_s.size())
            return AppendGrowing(piece);
        m_s.append(piece);
        return *this;
    }
    CString& AppendGrowing(std::string_view piece);

    std::string m_s;
};

// Growable array of strings, in the order of adding.
class CStringArray {
public:
    int Add(const CString& s) { m_items.push_back(s); return static_cast<int>(m_items.size()) - 1; }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    const CString& GetAt(int i) const { return m_items[static_cast<std::size_t>(i)]; }
    const CString& operator[](int i) const { return GetAt(i); }

private:
    std::vector<CString> m_items;
};
