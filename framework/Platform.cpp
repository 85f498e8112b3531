#include "framework/Platform.h"

#include "framework/Dialog.h"
#include "framework/Peer.h"

#include <cstdlib>
#include <cstdio>
#include <utility>

namespace fw {

namespace {
Backend* g_backend = nullptr;
}

Backend& GetBackend()
{
    if (!g_backend) {
        std::fputs("no toolkit backend installed\n", stderr);
        std::abort();
    }
    return *g_backend;
}

// Only the pointer is kept, so the backend must outlive its use; passing nullptr makes the next
// GetBackend abort.
void SetBackend(Backend* backend)
{
    g_backend = backend;
}

BOOL OpenClipboard(CDialog*)
{
    return GetBackend().OpenClipboard() ? TRUE : FALSE;
}

void EmptyClipboard()
{
    GetBackend().EmptyClipboard();
}

void SetClipboardText(std::shared_ptr<const CString> text)
{
    GetBackend().SetClipboardText(std::move(text));
}

BOOL CloseClipboard()
{
    return GetBackend().CloseClipboard() ? TRUE : FALSE;
}

int SkinStart(int, int, const char* skinFile)
{
    GetBackend().StartSkin(skinFile);
    return 1;
}

int SkinStop()
{
    GetBackend().StopSkin();
    return 1;
}

BOOL FontsCanShow(const CString& text)
{
    return GetBackend().FontsCanShow(text) ? TRUE : FALSE;
}

}  // namespace fw
