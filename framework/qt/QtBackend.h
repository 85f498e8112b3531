// The toolkit services behind fw::Backend: windows, message boxes, clipboard and skin.
#pragma once

#include "framework/Peer.h"
#include "framework/qt/Skin.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace fw::qt {

class QtBackend : public Backend {
public:
    QtBackend();
    ~QtBackend() override;

    std::unique_ptr<DialogPeer> CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl,
                                                   DialogPeer* owner) override;
    int MessageBox(DialogPeer* owner, const CString& text, const CString& caption, UINT type) override;
    CString ExecutableName() const override;

    bool OpenClipboard() override;
    void EmptyClipboard() override;
    void SetClipboardText(std::shared_ptr<const CString> text) override;
    bool CloseClipboard() override;

    void StartSkin(const char* skinFile) override;
    void StopSkin() override;
    bool FontsCanShow(const CString& text) const override;

    // Prompts.cpp
    CString ChooseFileToOpen(DialogPeer* owner, const CString& title, const CString& current) override;
    int AskChoice(DialogPeer* owner, const CString& text, const CString& caption, const std::vector<CString>& buttons,
                  UINT type) override;
    bool Wait(DialogPeer* owner, const CString& text, const CString& caption, const CString& cancelLabel, int delayMs,
              const std::function<void(std::function<void()> finish)>& start,
              const std::function<void()>& cancel) override;
    void SetCaption(DialogPeer& window, const CString& caption) override;

    // Where the skin file is looked for: beside the program, then in its data folder
    // (ToolkitSettings::name).
    QStringList SkinSearchPaths(const QString& fileName) const;

    // For tests: make the clipboard unavailable.
    void SetClipboardAvailable(bool available) { m_clipboardAvailable = available; }
    // For tests: the next `count` hand-overs of a copy are taken as kept by another program.
    void SetClipboardRefusals(int count) { m_refusals = count; }

private:
    // What a copy puts on the clipboard, made again for each hand-over.
    struct Copy {
        std::shared_ptr<const CString> text;
        bool hasText = false;
    };
    bool HoldsCopy(const std::shared_ptr<const CString>& text, bool hasText);

    bool m_clipboardAvailable = true;
    bool m_clipboardOpen = false;
    int m_refusals = 0;
    std::optional<Copy> m_pending;
    std::optional<SavedPalettes> m_saved;  // what the applied skin replaced
};

}  // namespace fw::qt
