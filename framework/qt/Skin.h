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
    // The classes that had a palette of their own before.
    std::vector<std::pair<QByteArray, QPalette>> classPalettes;
};

// Sets the application and class palettes; returns what they were.
SavedPalettes ApplySkin(const Skin& skin);

// Puts back what ApplySkin returned.
void RestorePalettes(const SavedPalettes& saved);

}  // namespace fw::qt
