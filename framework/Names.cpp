#include "framework/Names.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace fw {

namespace {

// The installed source; a connection may hand over a new one from its own thread.
struct Installed {
    std::mutex lock;
    std::shared_ptr<const NameSource> source;
};

Installed& TheInstalled()
{
    static Installed installed;
    return installed;
}

// Letters, digits, _ $ and the dot of a qualified name; any byte of a UTF-8 sequence.
bool InName(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '_' ||
           c == '$' || c == '.';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char Closing(char open)
{
    return open == '[' ? ']' : open;
}

// The first token of `s` (a quoted one unquoted, its inner quotes undoubled); `s` moves past it.
std::string TakeToken(std::string_view& s)
{
    s = Trimmed(s);
    std::string token;
    if (!s.empty() && (s.front() == '"' || s.front() == '`' || s.front() == '[')) {
        const char close = Closing(s.front());
        std::size_t i = 1;
        for (; i < s.size(); ++i) {
            if (s[i] != close) {
                token += s[i];
                continue;
            }
            if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
                token += close;
                ++i;
                continue;
            }
            break;
        }
        s.remove_prefix(std::min(i + 1, s.size()));
        return token;
    }
    std::size_t i = 0;
    while (i < s.size() && !IsBlank(s[i]))
        ++i;
    token = std::string(s.substr(0, i));
    s.remove_prefix(i);
    return token;
}

bool IsAs(std::string_view token)
{
    return token.size() == 2 && (token[0] == 'a' || token[0] == 'A') && (token[1] == 's' || token[1] == 'S');
}

bool IsOneName(std::string_view text)
{
    if (text.empty() || text.front() == '.' || text.back() == '.' || (text.front() >= '0' && text.front() <= '9'))
        return false;
    for (char c : text)
        if (!InName(c))
            return false;
    return true;
}

}  // namespace

void SetNameSource(std::shared_ptr<const NameSource> source)
{
    Installed& installed = TheInstalled();
    const std::lock_guard<std::mutex> hold(installed.lock);
    installed.source.swap(source);
    // The old source goes with `source`, after the lock.
}

std::shared_ptr<const NameSource> CurrentNameSource()
{
    Installed& installed = TheInstalled();
    const std::lock_guard<std::mutex> hold(installed.lock);
    return installed.source;
}

ChosenTable ParseChosenTable(std::string_view entry)
{
    ChosenTable chosen;
    chosen.name = TakeToken(entry);
    std::string next = TakeToken(entry);
    if (IsAs(next))
        next = TakeToken(entry);
    chosen.alias = std::move(next);
    return chosen;
}

WordSpan WordAt(std::string_view text, std::size_t caret)
{
    WordSpan span{std::min(caret, text.size()), std::min(caret, text.size())};
    while (span.begin > 0 && InName(text[span.begin - 1]))
        --span.begin;
    while (span.end < text.size() && InName(text[span.end]))
        ++span.end;
    return span;
}

NameOffering::NameOffering(std::shared_ptr<const NameSource> source, NameKind kind, NameScope scope)
    : m_source(std::move(source)), m_kind(kind), m_scope(std::move(scope))
{
}

std::vector<ChosenTable> NameOffering::Chosen() const
{
    return m_scope ? m_scope() : std::vector<ChosenTable>();
}

NameMatches NameOffering::Match(std::string_view word) const
{
    return m_source ? m_source->Match(m_kind, Chosen(), word, kShown) : NameMatches();
}

std::string NameOffering::UnknownNote(std::string_view text) const
{
    text = Trimmed(text);
    if (!m_source || !IsOneName(text) || m_source->Knows(m_kind, Chosen(), text))
        return {};
    return m_source->UnknownNote(m_kind, text);
}

}  // namespace fw
