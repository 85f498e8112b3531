/*
 * Builds the one set of settings the Qt toolkit layer is started with: a type face with its
 * substitutes, icons by id, application names and a few Chinese texts.
 */
#include "app/ProgramSettings.h"

#include "app/ShellIds.h"
#include "framework/qt/ToolkitSettings.h"

const fw::qt::ToolkitSettings& ProgramToolkitSettings()
{
    // The lambda runs on the first call only, and C++ guards that against concurrent callers;
    // later calls return the same object, so the reference may be kept.
    static const fw::qt::ToolkitSettings settings = [] {
        fw::qt::ToolkitSettings s;
        // The templates' face, drawn by a Song/Ming-style CJK face, else by any CJK face.
        s.face = QStringLiteral("宋体");
        s.faceSubstitutes = {QStringLiteral("AR PL UMing CN"),    QStringLiteral("AR PL SungtiL GB"),
                             QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                             QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                             QStringLiteral("Droid Sans Fallback")};
        s.pointSize = 9;
        s.icons[shell_ids::kIcon] = {{QStringLiteral(":/quenlar/icons/quenlar-16.png"), 16},
                                     {QStringLiteral(":/quenlar/icons/quenlar-32.png"), 32}};
        s.programIcon = shell_ids::kIcon;
        // QStringLiteral takes only a string literal, so QUENLAR_APP_ID and QUENLAR_VERSION must
        // be macros that expand to quoted text.
        s.applicationId = QStringLiteral(QUENLAR_APP_ID);
        s.name = QStringLiteral("quenlar");
        s.version = QStringLiteral(QUENLAR_VERSION);
        s.language = QStringLiteral("zh_CN");
        s.stepUpName = QStringLiteral("增加");
        s.stepDownName = QStringLiteral("减少");
        s.pasteGivenUp = QStringLiteral("没有粘贴：占着剪贴版的程序没有应答。");
        return s;
    }();
    return settings;
}
