// The nine fixed page scripts written by the "JavaScript代码" menu.
#pragma once

#include "framework/CString.h"

void WriteDigitalClock(CString& out);
void WriteSixStyleTime(CString& out);
void WriteStayTime(CString& out);
void WriteChineseDate(CString& out);
void WriteNoLinkUnderline(CString& out);
void WriteBackLink(CString& out);
void WriteProtectPage(CString& out);
void WriteFixedFontSize(CString& out);
void WriteFullScreen(CString& out);
