// The fixed page scripts. Each writer assigns its first piece and appends the others in order.
#include "webeffects/FixedScripts.h"

#include "webeffects/WebEffectIds.h"

// Writes a clock that renews itself: the span comes first so that it exists when the script below
// makes its first call, and each call then schedules the next one a second later.
void WriteDigitalClock(CString& out)
{
    out = "<span id=\"liveclock\" style=\"width: 109px; height: 15px\"></span>\r\n";
    out += "<SCRIPT language=javascript>\r\nfunction quorvex()\r\n{\r\n";
    out += "var Digital=new Date()\r\n";
    out += "var hours=Digital.getHours()\r\n";
    out += "var minutes=Digital.getMinutes()\r\n";
    out += "var seconds=Digital.getSeconds()\r\n";
    // Adding the number to "0" makes a string, so 5 becomes "05". Hours are not padded: five past
    // nine and seven seconds reads 9:05:07.
    out += "if(minutes<=9)\r\n";
    out += "minutes=\"0\"+minutes\r\n";
    out += "if(seconds<=9)\r\n";
    out += "seconds=\"0\"+seconds\r\n";
    // The markup uses single quotes for its attributes because the script string around it is in
    // double quotes.
    out += "myclock=\"现在时刻：<font size='5' face='Arial black'>\"+hours+\":\"+minutes+\":\"+seconds+\"</font>\"\r\n";
    // Chooses the way to write by what the browser offers: document.layers is rewritten and
    // closed, document.all takes the text through innerHTML.
    out += "if(document.layers){document.layers.liveclock.document.write(myclock)\r\n";
    out += "document.layers.liveclock.document.close()\r\n";
    out += "}else if(document.all)\r\n";
    out += "liveclock.innerHTML=myclock\r\n";
    // setTimeout is given the call as text, so the name in it, the function's name and the first
    // call must be changed together.
    out += "setTimeout(\"quorvex()\",1000)\r\n}\r\nquorvex();\r\n//-->\r\n</SCRIPT>";
}

// Writes a table showing the current time in six formats. The clock is read once while the page
// loads, so the rows do not advance.
void WriteSixStyleTime(CString& out)
{
    // Called with new, initArray copies its arguments into numbered properties, which gives lists
    // that the month and day numbers index directly.
    out = "<SCRIPT language=\"javascript\">\r\n<!--\r\nfunction initArray()\r\n{\r\n";
    out += "for(i=0;i<initArray.arguments.length;i++)\r\n";
    out += "\tthis[i]=initArray.arguments[i];\r\n}\r\n";
    out += "var isnMonths=new initArray(\"1月\",\"2月\",\"3月\",\"4月\",\"5月\",\"6月\",\"7月\",\"8月\",\"9月\",\"10月\",\"11月\",\"12月\");\r\n";
    // getDay counts from 0 for Sunday, so Sunday has to stand first; getMonth likewise starts at 0
    // for January.
    out += "var isnDays=new initArray(\"星期日\",\"星期一\",\"星期二\",\"星期三\",\"星期四\",\"星期五\",\"星期六\",\"星期日\");\r\n";
    out += "today=new Date();\r\n";
    out += "hrs=today.getHours();\r\n";
    out += "min=today.getMinutes();\r\n";
    out += "sec=today.getSeconds();\r\n";
    // Twelve-hour form: 15 becomes 3, while 12 and 0 stay as they are. With the next two lines,
    // 15:04:09 gives the parts 3, 04, 09 and 下午.
    out += "clckh=\"\"+((hrs>12)?hrs-12:hrs);\r\n";
    out += "clckm=((min<10)?\"0\":\"\")+min;clcks=((sec<10)?\"0\":\"\")+sec;\r\n";
    out += "clck=(hrs>=12)?\"下午\":\"上午\";\r\n";
    out += "var stnr=\"\";\r\n";
    out += "var ns=\"0123456789\";\r\n";
    out += "var a=\"\";\r\n";
    // getYear may return the years since 1900 or the full year. 124 becomes 2024, and a value of
    // 1000 or more is returned unchanged.
    out += "function getFullYear(d)\r\n{\r\nyr=d.getYear();if(yr<1000)\r\n";
    out += "yr+=1900;return yr;}\r\ndocument.write(\"<table>\");\r\n";
    // This remark goes into the page and tells its author to delete the unwanted styles. Each
    // style is therefore one line of script; style three is split here but has no line break
    // between its pieces.
    out += "//下面各行分别是一种风格，把不需要的删掉即可\r\n";
    out += "document.write(\"<TR><TD>风格一:</TD><TD>\"+isnDays[today.getDay()]+\",\"+isnMonths[today.getMonth()]+\"\"+today.getDate()+\"日,\"+getFullYear(today)+\"年\");\r\n";
    out += "document.write(\"<TR><TD>风格二:</TD><TD>\"+clckh+\":\"+clckm+\":\"+clcks+\"\"+clck+\"</TD></TR>\");\r\n";
    out += "document.write(\"<TR><TD>风格三:</TD><TD>\"+isnDays[today.getDay()]+\",\"+isnMonths[today.getMonth()]";
    out += "+\"\"+today.getDate()+\"日,\"+getFullYear(today)+\"年 \"+clckh+\":\"+clckm+\":\"+clcks+\"\"+clck+\"</TD></TR>\");\r\n";
    out += "document.write(\"<TR><TD>风格四:</TD><TD>\"+";
    // The month number is raised by one for display. Adding "" turns the year into a string so
    // that substring can take its last two digits, 2024 giving 24.
    out += "(today.getMonth()+1)+\"/\"+today.getDate()+\"/\"";
    out += "+(getFullYear(today)+\"\").substring(2,4)+\"</TD></TR>\");\r\n";
    out += "document.write(\"<TR><TD>风格五:</TD><TD>\"+hrs+\":\"+clckm+\":\"+clcks+\"</TD></TR>\");\r\n";
    out += "document.write(\"<TR><TD VALIGN=TOP>风格六:</TD><TD>\"+today+\"</TD></TR>\");\r\n";
    out += "document.write(\"</table>\");\r\n//-->\r\n</SCRIPT>";
}

// The hover rule must stay last: the selectors weigh the same, so the later one wins, and a link
// or visited rule after it would remove the underline again.
void WriteNoLinkUnderline(CString& out)
{
    out = "<style TYPE=\"text/css\">\r\n<!--\r\nA:link{text-decoration:none}\r\nA:visited{text-decoration:none}";
    out += "\r\nA:hover {color: #ff00ff;text-decoration:underline}\r\n-->\r\n</style>";
}

void WriteBackLink(CString& out)
{
    out = "<a href=\"javascript:history.back(-1)\">返回上一页</a>";
}

void WriteProtectPage(CString& out)
{
    out = "<script language=\"JavaScript\">\r\n";
    out += "function bralvin()\r\n{\r\n";
    // Button 2 is the right mouse button. The doubled backslashes leave \n for the script to
    // interpret; a real line break inside its quoted string would be a syntax error.
    out += "if (event.button==2)alert(' 仅供浏览!谢谢!\\n\\n若有问题请与我联系! ')\r\n}\r\n</script>";
}

// td is named beside body because tables in quirks mode do not inherit the body's font size.
void WriteFixedFontSize(CString& out)
{
    out = "<style type=\"text/css\">\r\n<!--\r\nbody {font-size:9pt}\r\ntd {font-size:9pt}\r\n-->\r\n</style>";
}

void WriteStayTime(CString& out)
{
    // The text lives in the string resources, so the program's resources must be registered before
    // this is called; the same holds for the two writers below.
    out.LoadString(web_effect_ids::strings::kStayTime);
}

void WriteChineseDate(CString& out)
{
    out.LoadString(web_effect_ids::strings::kChineseDate);
}

void WriteFullScreen(CString& out)
{
    out.LoadString(web_effect_ids::strings::kFullScreen);
}
