// The colour skin: palette colours read from a skin file and applied to the application.
//
// A skin file is UTF-8 text with one entry a line, `role = #rrggbb` or `Class.role = #rrggbb`;
// blank lines and lines starting with `#` are ignored. A role is a palette role in lower case
// with hyphens (window, window-text, base, ...). A class entry sets the role in the palette
// of that widget class only. A file with anything else in it is unusable as a whole.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QPalette>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace fw::qt {

// Larger skin files are refused unread.
inline constexpr qint64 kMaxSkinBytes = 256 * 1024;

struct Skin {
    // The base palette with the file's entries, which alone are marked as set.
    QPalette palette;
    // Class name and its palette: the skinned application palette plus the class's entries.
    std::vector<std::pair<QByteArray, QPalette>> classPalettes;
};

// The skin in a skin file's bytes, built on `base`; nothing when the bytes are not a usable
// skin (empty, too large, NUL, not UTF-8, no entries, or any line that is not an entry).
std::optional<Skin> ParseSkin(QByteArrayView bytes, const QPalette& base);

// The skin in the regular file at `path`; nothing when it cannot be read or does not parse.
std::optional<Skin> ReadSkin(const QString& path, const QPalette& base);

// The palettes a skin replaced: the application's and those of the classes it set.
struct SavedPalettes {
    QPalette application;
    // Each class the skin set, with the palette of its own it had before, if any.
    std::vector<std::pair<QByteArray, std::optional<QPalette>>> classPalettes;
};

// Makes the skin's colours part of the application palette and sets its class palettes;
// returns what they were. The application's colours come through the style's palette, so
// that every widget still shares one palette: the application style must call
// AddSkinColours from its polish(QPalette&), as DialogStyle does.
SavedPalettes ApplySkin(const Skin& skin);

// Puts back what ApplySkin returned.
void RestorePalettes(const SavedPalettes& saved);

// For the application style's palette: sets in `palette` the colours the applied skin sets.
void AddSkinColours(QPalette& palette);

}  // namespace fw::qt
