// Resource tables, one per subsystem, handed to the framework by Register().
#pragma once

#include "framework/Template.h"

#include <vector>

namespace res {

inline constexpr int IDR_MAINFRAME = 128;  // program icon
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_MAIN = 102;
inline constexpr int IDR_MAIN_MENU = 130;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDS_CHINESE_DATE = 102;
inline constexpr unsigned IDS_FULL_SCREEN = 105;
inline constexpr unsigned IDS_STAY_TIME = 106;

const std::vector<fw::DialogTemplate>& ShellDialogs();       // 100, 102
const std::vector<fw::DialogTemplate>& SqlDialogs();         // 132 133 135 136 143 145 147
const std::vector<fw::DialogTemplate>& ServerPageDialogs();  // 131 138 149 151 152 154 155 156 157 160 162
const std::vector<fw::DialogTemplate>& WebEffectDialogs();   // 137 139 140 141
const fw::MenuTemplate& MainMenu();
const std::vector<fw::StringEntry>& StringTable();

// Registers all of the above with the framework, once, at start-up; later calls do nothing.
void Register();

}  // namespace res
