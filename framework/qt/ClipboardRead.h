// Reading the clipboard without waiting on its owner (in QtBackend.cpp, beside the copy).
#pragma once

#include <QClipboard>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace fw::qt {

// What a read of the clipboard brought: its text (empty when it holds none), or nothing when
// its owner did not answer in time.
using ClipboardText = std::optional<QString>;

// Reads the clipboard's (or the selection's) text without waiting on its owner: `done` is
// called from the event loop when the text arrives, or with nothing after kPasteWaitMs
// without an answer; not at all once `context` is gone. Where the toolkit's own read does not
// wait (this program's own copy, platforms other than X11), `done` is called at once.
inline constexpr int kPasteWaitMs = 2000;
void ReadClipboardText(QClipboard::Mode mode, QObject* context, std::function<void(ClipboardText)> done);

}  // namespace fw::qt
