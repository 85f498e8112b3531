// What a text must consist of: fixed pieces, typed values, values written inside a string
// literal of a language, and statements put on one line. Judge walks a text along its shape:
// each piece must stand where the shape puts it, each typed value must come back byte for
// byte (a literal's value un-escaped by the language's rules), and nothing else may stand in
// the text.
#pragma once

#include "fuzz/FuzzCheck.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

// The string literals a value stands in: SQL '…' doubles a quote; VBScript "…" doubles a
// double quote; PHP "…" puts a backslash before \ " $, Java "…" before \ ".
enum class Place { Sql, Vb, Php, Java };

struct Item {
    enum Kind { Piece, Typed, Literal, OneLine } kind;
    std::string text;          // Piece, Typed
    Place place = Place::Sql;  // Literal
    std::vector<Item> inner;   // Literal, OneLine
};
using Shape = std::vector<Item>;

inline Item P(std::string_view piece) { return {Item::Piece, std::string(piece), Place::Sql, {}}; }
inline Item T(std::string typed) { return {Item::Typed, std::move(typed), Place::Sql, {}}; }
inline Item L(Place place, Shape inner) { return {Item::Literal, {}, place, std::move(inner)}; }
inline Item OneLineOf(Shape inner) { return {Item::OneLine, {}, Place::Sql, std::move(inner)}; }

inline Shape& operator+=(Shape& s, Item item)
{
    s.push_back(std::move(item));
    return s;
}
inline Shape& operator+=(Shape& s, const Shape& more)
{
    s.insert(s.end(), more.begin(), more.end());
    return s;
}
inline Shape operator+(Shape a, const Shape& b) { return a += b; }
inline Shape operator+(Shape a, Item b) { return a += std::move(b); }
inline Shape operator+(Item a, const Shape& b)
{
    Shape s{std::move(a)};
    return s += b;
}

inline std::string Escape(Place place, std::string_view v)
{
    std::string s;
    for (char c : v) {
        if ((place == Place::Sql && c == '\'') || (place == Place::Vb && c == '"'))
            s += c;
        else if ((place == Place::Php || place == Place::Java) && (c == '\\' || c == '"' || (place == Place::Php && c == '$')))
            s += '\\';
        s += c;
    }
    return s;
}

// The statement with every CR LF taken out.
inline std::string WithoutLineBreaks(std::string_view s)
{
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
            ++i;
        else
            r += s[i];
    }
    return r;
}

inline std::string Flatten(const Shape& shape)
{
    std::string s;
    for (const Item& item : shape) {
        switch (item.kind) {
        case Item::Piece:
        case Item::Typed: s += item.text; break;
        case Item::Literal: s += Escape(item.place, Flatten(item.inner)); break;
        case Item::OneLine: s += WithoutLineBreaks(Flatten(item.inner)); break;
        }
    }
    return s;
}

// Reads `count` characters of the literal from text[at]; returns the bytes they stand for, or
// why the literal does not give them (it ends early, or the language reads an escape there).
inline bool Unescape(Place place, const std::string& text, std::size_t& at, std::size_t count, std::string& out,
                     std::string& why)
{
    const char quote = place == Place::Sql ? '\'' : '"';
    while (out.size() < count) {
        if (at >= text.size()) {
            why = "the text ends inside a literal";
            return false;
        }
        const char c = text[at];
        if (c == quote && (place == Place::Sql || place == Place::Vb)) {
            if (at + 1 < text.size() && text[at + 1] == quote) {
                out += quote;
                at += 2;
                continue;
            }
            why = "a quote ends the literal inside a typed value";
            return false;
        }
        if (c == quote) {
            why = "a double quote ends the literal inside a typed value";
            return false;
        }
        if (place == Place::Php && c == '$') {
            why = "PHP interpolates a $ inside a typed value";
            return false;
        }
        if ((place == Place::Php || place == Place::Java) && c == '\\') {
            const char next = at + 1 < text.size() ? text[at + 1] : '\0';
            if (next == '\\' || next == '"' || (place == Place::Php && next == '$')) {
                out += next;
                at += 2;
                continue;
            }
            const bool phpKeeps = place == Place::Php && std::string_view("ntrvef01234567xu").find(next) == std::string_view::npos;
            if (!phpKeeps) {
                why = "the language reads an escape inside a typed value";
                return false;
            }
        }
        out += c;
        ++at;
    }
    return true;
}

namespace detail {

inline void Walk(const char* what, const Shape& shape, const std::string& text, std::size_t& at,
                 const std::string& whole, const std::string& expected)
{
    for (const Item& item : shape) {
        switch (item.kind) {
        case Item::Piece:
        case Item::Typed:
        case Item::OneLine: {
            const std::string want = item.kind == Item::OneLine ? WithoutLineBreaks(Flatten(item.inner)) : item.text;
            if (text.compare(at, want.size(), want) != 0) {
                const std::string label = std::string(what) +
                                          (item.kind == Item::Piece       ? ": a fixed piece stands where it belongs"
                                           : item.kind == Item::Typed     ? ": a typed value comes back as typed"
                                                                          : ": a statement put on one line") +
                                          " (at byte " + std::to_string(at) + ": \"" + want.substr(0, 60) + "\")";
                Fail(label.c_str(), expected, whole);
            }
            at += want.size();
            break;
        }
        case Item::Literal: {
            const std::string inner = Flatten(item.inner);
            std::string value, why;
            if (!Unescape(item.place, text, at, inner.size(), value, why))
                Fail((std::string(what) + ": " + why + " (at byte " + std::to_string(at) + ")").c_str(), expected, whole);
            std::size_t in = 0;
            Walk(what, item.inner, value, in, value, inner);
            break;
        }
        }
    }
}

}  // namespace detail

// The text must be exactly its shape: every piece, every value where it belongs, nothing else.
inline void Judge(const char* what, const Shape& shape, const std::string& text)
{
    const std::string expected = Flatten(shape);
    std::size_t at = 0;
    detail::Walk(what, shape, text, at, text, expected);
    if (at != text.size())
        Fail((std::string(what) + ": nothing stands after the last piece").c_str(), expected, text);
}

}  // namespace fuzz
