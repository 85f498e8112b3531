// The application object: starts the skin, runs the main dialog, stops the skin.
#pragma once

#include "framework/Dialog.h"

class CGeneratorApp : public CWinApp {
public:
    CGeneratorApp() = default;

    BOOL InitInstance() override;
};

// The skin file named at start-up.
inline constexpr char kSkinFile[] = "corona.uskn";
