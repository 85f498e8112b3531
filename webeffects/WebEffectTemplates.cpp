// The page snippet dialogs' templates: favourites link, home-page link, automatic refresh and
// reload link.
#include "webeffects/WebEffectTemplates.h"

#include "framework/TemplateBuilders.h"
#include "framework/Types.h"
#include "webeffects/WebEffectIds.h"

using namespace fw;
using namespace fw::tpl;

namespace favorite = web_effect_ids::add_favorite;
namespace home = web_effect_ids::set_home_page;
namespace refresh = web_effect_ids::auto_refresh;
namespace reload = web_effect_ids::refresh_link;

// Callers get one shared, read-only list of four dialogs, keyed by the ids the dialog classes also
// use. Control ids are unique only within a dialog: 1032 is the folder field in the favourites
// dialog but the delay field in the refresh dialog, so each entry must take its ids from its own
// namespace.
const std::vector<DialogTemplate>& WebEffectTemplates()
{
    // Built on the first call and reused afterwards; initialisation of a local static is
    // thread-safe. Control order matters, because it sets the tab order and the initial focus: the
    // last three dialogs start in their edit field. In the refresh dialog the spin control must
    // directly follow the delay edit, since kAutoBuddy pairs it with the control before it. It
    // also sits flush against that edit: 108 + 42 = 150, its x position.
    static const std::vector<DialogTemplate> dialogs = {
        // The buttons come first, so the dialog opens with the focus on "确定".
        {.id = favorite::kTemplate, .caption = "添加到收藏夹", .cx = 187, .cy = 98,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             DefButton(IDOK, "确定", {28, 77, 50, 14}),
             Button(IDCANCEL, "取消", {111, 77, 50, 14}),
             Label("网站名称", {32, 15, 33, 8}),
             Label("网站地址", {31, 37, 33, 8}),
             Label("收藏夹栏目名称", {7, 60, 57, 8}),
             Edit(favorite::kSiteName, {74, 13, 106, 12}),
             Edit(favorite::kSiteUrl, {73, 35, 107, 12}),
             Edit(favorite::kFolder, {72, 58, 108, 12}),
         }},
        // The label (id -1, the only one) is replaced by the dialog's data exchange.
        {.id = home::kTemplate, .caption = "设为首页", .cx = 187, .cy = 54,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(home::kSiteUrl, {63, 15, 107, 12}),
             DefButton(IDOK, "确定", {28, 33, 50, 14}),
             Button(IDCANCEL, "取消", {111, 33, 50, 14}),
             Label("网站地址", {21, 17, 33, 8}),
         }},
        {.id = refresh::kTemplate, .caption = "自动刷新", .cx = 187, .cy = 72,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(refresh::kPage, {63, 15, 107, 12}),
             Edit(refresh::kDelay, {108, 30, 42, 14}),
             UpDown(refresh::kDelaySpin, "Spin1", {150, 30, 8, 14}, kAutoBuddy | kSetBuddyInt | kArrowKeys),
             DefButton(IDOK, "确定", {28, 51, 50, 14}),
             Button(IDCANCEL, "取消", {111, 51, 50, 14}),
             Label("刷新的延迟时间（秒）", {23, 33, 84, 12}),
             Label("网页名称", {24, 17, 33, 8}),
         }},
        {.id = reload::kTemplate, .caption = "刷新网页", .cx = 189, .cy = 58,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(reload::kLinkText, {63, 15, 107, 12}),
             DefButton(IDOK, "确定", {28, 37, 50, 14}),
             Button(IDCANCEL, "取消", {111, 37, 50, 14}),
             Label("连接文本", {21, 17, 33, 8}),
         }},
    };
    // The reference stays valid until static objects are destroyed at program exit.
    return dialogs;
}
