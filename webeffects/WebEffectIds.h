// The template and control ids of the page-snippet dialogs, named once for the templates,
// the dialog classes and the tests.
#pragma once

namespace web_effect_ids {

namespace add_favorite {
inline constexpr int kTemplate = 137;
enum : int {
    kSiteName = 1002,
    kSiteUrl = 1031,
    kFolder = 1032,
};
}  // namespace add_favorite

namespace set_home_page {
inline constexpr int kTemplate = 139;
enum : int {
    kSiteUrl = 1031,
};
}  // namespace set_home_page

namespace auto_refresh {
inline constexpr int kTemplate = 140;
enum : int {
    kPage = 1031,
    kDelay = 1032,
    kDelaySpin = 1033,
};
}  // namespace auto_refresh

namespace refresh_link {
inline constexpr int kTemplate = 141;
enum : int {
    kLinkText = 1031,
};
}  // namespace refresh_link

}  // namespace web_effect_ids
