/*
 * Builds the HTML of four page snippets by filling named placeholders in fixed templates with the
 * dialogs' values. Each function depends on its argument alone and keeps no state between calls.
 */
#include "webeffects/SnippetComposer.h"

#include "framework/NumberField.h"
#include "framework/Pattern.h"

CString ComposeAddFavorite(const AddFavoriteInput& in)
{
    return fw::Fill(
        "<span style=\"CURSOR: hand\"\r\n"
        " onClick=\"window.external.addFavorite('{{url}}','网页特效集锦')\"\r\n"
        "title=\"网页特效集锦\">收藏本站</span>",
        {{"url", in.siteUrl}});
}

CString ComposeSetHomePage(const SetHomePageInput& in)
{
    // The click handler attaches the homepage behavior first, because that behavior gives the
    // element its setHomePage method.
    return fw::Fill(
        "<span onclick=\"var strHref=window.location.href;\r\n"
        "this.style.behavior='url(#default#homepage)';\r\n"
        "this.setHomePage('{{url}}');\"\r\n"
        "style=\"CURSOR: hand\">设为首页</span>",
        {{"url", in.siteUrl}});
}

CString ComposeAutoRefresh(const AutoRefreshInput& in)
{
    // A delay of 5 and the page a.htm give content="5;url=a.htm".
    return fw::Fill("<meta http-equiv=\"refresh\" content=\"{{delay}};url={{page}}\">",
                    {{"delay", fw::FormatUnsigned(in.delay)}, {"page", in.page}});
}

CString ComposeRefreshLink(const RefreshLinkInput& in)
{
    return fw::Fill("<a href=\"javascript:location.reload()\" target=\"_self\">{{text}}</a>", {{"text", in.linkText}});
}
