// The texts of the page snippets with a parameter dialog, from what each dialog collected.
// None is refused: empty values give an empty piece, and nothing is escaped.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"

// CAddFavoriteDlg: the folder and the site name are asked for but not written.
struct AddFavoriteInput {
    CString folder;
    CString siteName;
    CString siteUrl;
};

// CSetHomePageDlg.
struct SetHomePageInput {
    CString siteUrl;
};

// CAutoRefreshDlg.
struct AutoRefreshInput {
    CString page;
    UINT delay = 0;  // seconds
};

// CRefreshLinkDlg.
struct RefreshLinkInput {
    CString linkText;
};

CString ComposeAddFavorite(const AddFavoriteInput& in);
CString ComposeSetHomePage(const SetHomePageInput& in);
CString ComposeAutoRefresh(const AutoRefreshInput& in);
CString ComposeRefreshLink(const RefreshLinkInput& in);
