#include "framework/qt/Skin.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <iterator>
#include <utility>

namespace fw::qt {

namespace {

struct RoleName {
    const char* name;
    QPalette::ColorRole role;
    // A ground (not a text) role: disabled controls take the same colour.
    bool ground;
};

constexpr RoleName kRoles[] = {
    {"window", QPalette::Window, true},
    {"window-text", QPalette::WindowText, false},
    {"base", QPalette::Base, true},
    {"alternate-base", QPalette::AlternateBase, true},
    {"text", QPalette::Text, false},
    {"button", QPalette::Button, true},
    {"button-text", QPalette::ButtonText, false},
    {"bright-text", QPalette::BrightText, false},
    {"highlight", QPalette::Highlight, false},
    {"highlighted-text", QPalette::HighlightedText, false},
    {"light", QPalette::Light, true},
    {"midlight", QPalette::Midlight, true},
    {"mid", QPalette::Mid, true},
    {"dark", QPalette::Dark, true},
    {"shadow", QPalette::Shadow, true},
    {"link", QPalette::Link, false},
    {"link-visited", QPalette::LinkVisited, false},
    {"tool-tip-base", QPalette::ToolTipBase, true},
    {"tool-tip-text", QPalette::ToolTipText, false},
    {"placeholder-text", QPalette::PlaceholderText, false},
};

struct Entry {
    QByteArray className;  // empty: the application palette
    const RoleName* role = nullptr;
    QColor color;
};

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView TrimBlanks(QStringView s)
{
    while (!s.isEmpty() && IsBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && IsBlank(s.back()))
        s.chop(1);
    return s;
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsIdentifier(QStringView s)
{
    if (s.isEmpty() || !(IsAsciiLetter(s.front()) || s.front() == u'_'))
        return false;
    return std::all_of(s.begin(), s.end(),
                       [](QChar c) { return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_'; });
}

const RoleName* FindRole(QStringView name)
{
    const auto it = std::find_if(std::begin(kRoles), std::end(kRoles),
                                 [name](const RoleName& r) { return name == QLatin1StringView(r.name); });
    return it == std::end(kRoles) ? nullptr : &*it;
}

// `#rrggbb`, nothing else.
std::optional<QColor> ParseColor(QStringView s)
{
    if (s.size() != 7 || s.front() != u'#')
        return std::nullopt;
    unsigned rgb = 0;
    for (QChar c : s.sliced(1)) {
        const int digit = c.isDigit() ? c.unicode() - u'0'
                          : (c >= u'a' && c <= u'f') ? c.unicode() - u'a' + 10
                          : (c >= u'A' && c <= u'F') ? c.unicode() - u'A' + 10
                                                     : -1;
        if (digit < 0)
            return std::nullopt;
        rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// One line without its line end: true when it is blank, a comment or a valid entry (then
// stored in `entry`).
bool ParseLine(QStringView line, std::optional<Entry>& entry)
{
    entry.reset();
    line = TrimBlanks(line);
    if (line.isEmpty() || line.front() == u'#')
        return true;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return false;
    const QStringView key = TrimBlanks(line.first(equals));
    const std::optional<QColor> color = ParseColor(TrimBlanks(line.sliced(equals + 1)));
    if (!color)
        return false;
    QStringView roleName = key;
    Entry e;
    if (const qsizetype dot = key.indexOf(u'.'); dot >= 0) {
        const QStringView className = key.first(dot);
        if (!IsIdentifier(className))
            return false;
        e.className = className.toLatin1();
        roleName = key.sliced(dot + 1);
    }
    e.role = FindRole(roleName);
    if (!e.role)
        return false;
    e.color = *color;
    entry = std::move(e);
    return true;
}

void SetRole(QPalette& palette, const Entry& e)
{
    palette.setColor(QPalette::Active, e.role->role, e.color);
    palette.setColor(QPalette::Inactive, e.role->role, e.color);
    // Text roles keep the style's disabled colours, so that disabled controls look disabled.
    if (e.role->ground)
        palette.setColor(QPalette::Disabled, e.role->role, e.color);
}

}  // namespace

std::optional<Skin> ParseSkin(QByteArrayView bytes, const QPalette& base)
{
    if (bytes.isEmpty() || bytes.size() > kMaxSkinBytes || bytes.contains('\0'))
        return std::nullopt;
    // Stateless: a sequence cut off at the end counts as an error too.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;

    std::vector<Entry> entries;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        std::optional<Entry> entry;
        if (!ParseLine(line, entry))
            return std::nullopt;
        if (entry)
            entries.push_back(std::move(*entry));
    }
    if (entries.empty())
        return std::nullopt;

    // Only the file's entries count as set in the skin's palette.
    Skin skin{base, {}};
    skin.palette.setResolveMask(0);
    for (const Entry& e : entries)
        if (e.className.isEmpty())
            SetRole(skin.palette, e);
    for (const Entry& e : entries) {
        if (e.className.isEmpty())
            continue;
        auto it = std::find_if(skin.classPalettes.begin(), skin.classPalettes.end(),
                               [&e](const auto& c) { return c.first == e.className; });
        if (it == skin.classPalettes.end())
            it = skin.classPalettes.insert(skin.classPalettes.end(), {e.className, skin.palette});
        SetRole(it->second, e);
    }
    return skin;
}

std::optional<Skin> ReadSkin(const QString& path, const QPalette& base)
{
    // Only a regular file: a folder, a pipe or a device would not end or not open.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSkinBytes)
        return std::nullopt;
    const QByteArray bytes = file.read(kMaxSkinBytes + 1);
    return ParseSkin(bytes, base);
}

namespace {

// The colours of the applied skin, which the dialog style adds to the toolkit's palette.
std::optional<QPalette> g_applied;

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// What to ask of the application palette: only the colours set on `palette` explicitly and
// not by the applied skin; the rest comes from the style's palette. Every widget then shares
// that one palette, where an explicitly set application palette gives each widget a copy.
QPalette Requested(const QPalette& palette)
{
    QPalette requested;
    for (QPalette::ColorGroup group : kGroups)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            if (palette.isBrushSet(group, r) && !(g_applied && g_applied->isBrushSet(group, r)))
                requested.setBrush(group, r, palette.brush(group, r));
        }
    return requested;
}

}  // namespace

void AddSkinColours(QPalette& palette)
{
    if (!g_applied)
        return;
    const QPalette::ResolveMask mask = palette.resolveMask();
    for (QPalette::ColorGroup group : kGroups)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            if (g_applied->isBrushSet(group, r))
                palette.setBrush(group, r, g_applied->brush(group, r));
        }
    palette.setResolveMask(mask);
}

SavedPalettes ApplySkin(const Skin& skin)
{
    SavedPalettes saved{QApplication::palette(), {}};
    for (const auto& [className, palette] : skin.classPalettes) {
        const QPalette own = QApplication::palette(className.constData());
        saved.classPalettes.emplace_back(className, own.isCopyOf(saved.application) ? std::nullopt
                                                                                    : std::optional(own));
    }
    g_applied = skin.palette;
    // The application palette first: a change of it drops the class palettes.
    QApplication::setPalette(Requested(saved.application));
    // The style polishes class palettes too; these hold the skin's colours and their own
    // entries already, which the skin's colours must not overwrite. Marked as having nothing
    // set, a class palette is shared by the widgets of its class instead of copied into each.
    const std::optional<QPalette> applied = std::exchange(g_applied, std::nullopt);
    for (auto [className, palette] : skin.classPalettes) {
        palette.setResolveMask(0);
        QApplication::setPalette(palette, className.constData());
    }
    g_applied = applied;
    return saved;
}

void RestorePalettes(const SavedPalettes& saved)
{
    g_applied.reset();
    QApplication::setPalette(Requested(saved.application));
    // A class palette cannot be removed; one that is the application's own acts as none.
    for (const auto& [className, own] : saved.classPalettes)
        QApplication::setPalette(own ? *own : QApplication::palette(), className.constData());
}

}  // namespace fw::qt
