// The nine fixed page scripts, byte for byte, picked from the main window's menu.
#include "app/GeneratorDlg.h"
#include "tests/harness/Driver.h"
#include "tests/harness/DriverTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

namespace cmd = shell_ids::cmd;

// One row of the test's parameters: the menu command that is sent and the text the output must
// then hold. It owns nothing, since text points at a string literal that lives as long as the
// program, so gtest can copy rows freely.
struct FixedScript {
    // The value also goes into the test's name, so two rows with the same command would clash,
    // because gtest wants distinct parameter names within a suite.
    int command;
    // Compared as a std::string built from this pointer, so it ends at the first NUL. Trailing
    // characters count too: the kStayTime text ends with a line break and three spaces, and the
    // kFullScreen text ends with a bare \n and six spaces while its other breaks are \r\n.
    const char* text;
};

// clang-format off: each line of a script as it reads.
const FixedScript kScripts[] = {
    {cmd::kDigitalClock,
     "<span id=\"liveclock\" style=\"width: 109px; height: 15px\"></span>\r\n"
     "<SCRIPT language=javascript>\r\nfunction quorvex()\r\n{\r\n"
     "var Digital=new Date()\r\n"
     "var hours=Digital.getHours()\r\n"
     "var minutes=Digital.getMinutes()\r\n"
     "var seconds=Digital.getSeconds()\r\n"
     "if(minutes<=9)\r\n"
     "minutes=\"0\"+minutes\r\n"
     "if(seconds<=9)\r\n"
     "seconds=\"0\"+seconds\r\n"
     "myclock=\"现在时刻：<font size='5' face='Arial black'>\"+hours+\":\"+minutes+\":\"+seconds+\"</font>\"\r\n"
     "if(document.layers){document.layers.liveclock.document.write(myclock)\r\n"
     "document.layers.liveclock.document.close()\r\n"
     "}else if(document.all)\r\n"
     "liveclock.innerHTML=myclock\r\n"
     "setTimeout(\"quorvex()\",1000)\r\n}\r\nquorvex();\r\n//-->\r\n</SCRIPT>"},
    {cmd::kSixStyleTime,
     "<SCRIPT language=\"javascript\">\r\n<!--\r\nfunction initArray()\r\n{\r\n"
     "for(i=0;i<initArray.arguments.length;i++)\r\n"
     "\tthis[i]=initArray.arguments[i];\r\n}\r\n"
     "var isnMonths=new initArray(\"1月\",\"2月\",\"3月\",\"4月\",\"5月\",\"6月\",\"7月\",\"8月\",\"9月\",\"10月\",\"11月\",\"12月\");\r\n"
     "var isnDays=new initArray(\"星期日\",\"星期一\",\"星期二\",\"星期三\",\"星期四\",\"星期五\",\"星期六\",\"星期日\");\r\n"
     "today=new Date();\r\n"
     "hrs=today.getHours();\r\n"
     "min=today.getMinutes();\r\n"
     "sec=today.getSeconds();\r\n"
     "clckh=\"\"+((hrs>12)?hrs-12:hrs);\r\n"
     "clckm=((min<10)?\"0\":\"\")+min;clcks=((sec<10)?\"0\":\"\")+sec;\r\n"
     "clck=(hrs>=12)?\"下午\":\"上午\";\r\n"
     "var stnr=\"\";\r\n"
     "var ns=\"0123456789\";\r\n"
     "var a=\"\";\r\n"
     "function getFullYear(d)\r\n{\r\nyr=d.getYear();if(yr<1000)\r\n"
     "yr+=1900;return yr;}\r\ndocument.write(\"<table>\");\r\n"
     "//下面各行分别是一种风格，把不需要的删掉即可\r\n"
     "document.write(\"<TR><TD>风格一:</TD><TD>\"+isnDays[today.getDay()]+\",\"+isnMonths[today.getMonth()]+\"\"+today.getDate()+\"日,\"+getFullYear(today)+\"年\");\r\n"
     "document.write(\"<TR><TD>风格二:</TD><TD>\"+clckh+\":\"+clckm+\":\"+clcks+\"\"+clck+\"</TD></TR>\");\r\n"
     "document.write(\"<TR><TD>风格三:</TD><TD>\"+isnDays[today.getDay()]+\",\"+isnMonths[today.getMonth()]"
     "+\"\"+today.getDate()+\"日,\"+getFullYear(today)+\"年 \"+clckh+\":\"+clckm+\":\"+clcks+\"\"+clck+\"</TD></TR>\");\r\n"
     "document.write(\"<TR><TD>风格四:</TD><TD>\"+"
     "(today.getMonth()+1)+\"/\"+today.getDate()+\"/\""
     "+(getFullYear(today)+\"\").substring(2,4)+\"</TD></TR>\");\r\n"
     "document.write(\"<TR><TD>风格五:</TD><TD>\"+hrs+\":\"+clckm+\":\"+clcks+\"</TD></TR>\");\r\n"
     "document.write(\"<TR><TD VALIGN=TOP>风格六:</TD><TD>\"+today+\"</TD></TR>\");\r\n"
     "document.write(\"</table>\");\r\n//-->\r\n</SCRIPT>"},
    {cmd::kStayTime,
     "您在本站逗留了<input type=\"text\" name=\"bralvin\" size=\"15\" style=\"border: 0 \">\r\n"
     "<SCRIPT language=\"javascript\">\r\n"
     "<!--\r\n"
     "var sec=0;\r\n"
     "var min=0;\r\n"
     "var hou=0;\r\n"
     "flag=0;\r\n"
     "idt=window.setTimeout(\"quorvex();\",1000);\r\n"
     "function quorvex()\r\n"
     "{\r\n"
     "sec++;\r\n"
     "if(sec==60){sec=0;min+=1;}\r\n"
     "if(min==60){min=0;hou+=1;}\r\n"
     "if((min>0)&&(flag==0))\r\n"
     "{\r\n"
     " window.alert(\"您刚刚来了1分钟!可别急着走开，还有好多好东东等着您呢!--站长\");\r\n"
     " flag=1;\r\n"
     "}\r\n"
     "bralvin.value=hou+\"小时\"+min+\"分\"+sec+\"秒\";\r\n"
     "idt=window.setTimeout(\"quorvex();\",1000);\r\n"
     "}\r\n"
     "//-->\r\n"
     "\r\n"
     "</SCRIPT>\r\n"
     "   "},
    {cmd::kChineseDate,
     "<script language=\"JavaScript\">\r\n"
     "<!--\r\n"
     "function number(index1){\r\n"
     "var numberstring=\"一二三四五六七八九十\";\r\n"
     "if(index1 ==0) {document.write(\"十\")}\r\n"
     "if(index1 < 10){\r\n"
     "document.write(numberstring.substring(0+(index1-1),index1))}\r\n"
     "else if(index1 < 20 ){\r\n"
     "document.write(\"十\"+numberstring.substring(0+(index1-11),(index1-10)))}\r\n"
     "else if(index1 < 30 ){\r\n"
     "document.write(\"二十\"+numberstring.substring(0+(index1-21),(index1-20)))}\r\n"
     "else{\r\n"
     "document.write(\"三十\"+numberstring.substring(0+(index1-31),(index1-30)))}\r\n"
     "}\r\n"
     "\r\n"
     "var today1 = new Date()\r\n"
     "var month = today1.getMonth()+1\r\n"
     "var date = today1.getDate()\r\n"
     "var day = today1.getDay()\r\n"
     "\r\n"
     "document.write(\"公元二零零三年\")\r\n"
     "number(month)\r\n"
     "document.write(\"月\")\r\n"
     "number(date)\r\n"
     "document.write(\"日\")\r\n"
     "//-->\r\n"
     "</script>"},
    {cmd::kNoLinkUnderline,
     "<style TYPE=\"text/css\">\r\n<!--\r\nA:link{text-decoration:none}\r\nA:visited{text-decoration:none}"
     "\r\nA:hover {color: #ff00ff;text-decoration:underline}\r\n-->\r\n</style>"},
    {cmd::kBackLink,
     "<a href=\"javascript:history.back(-1)\">返回上一页</a>"},
    {cmd::kProtectPage,
     "<script language=\"JavaScript\">\r\n"
     "function bralvin()\r\n{\r\n"
     "if (event.button==2)alert(' 仅供浏览!谢谢!\\n\\n若有问题请与我联系! ')\r\n}\r\n</script>"},
    {cmd::kFixedFontSize,
     "<style type=\"text/css\">\r\n<!--\r\nbody {font-size:9pt}\r\ntd {font-size:9pt}\r\n-->\r\n</style>"},
    {cmd::kFullScreen,
     "<input type=\"BUTTON\" name=\"FullScreen\" \r\n"
     "value=\"全屏显示\" onClick=\"window.open(document.location,\r\n"
     " 'dustrel', 'fullscreen')\">\n      "},
};
// clang-format on

void PrintTo(const FixedScript& s, std::ostream* os)
{
    *os << "command " << s.command;
}

// Supplies the driver member that plays the window script and, through GetParam, the row under
// test.
class FixedScripts : public harness::DriverTestWithParam<FixedScript> {};

// Picks the same command twice in one window. The first pick has to displace text typed by hand,
// the second has to displace the script itself; a command that appended would fail the first
// comparison with "typed by hand" in front, or the second with a text twice as long.
TEST_P(FixedScripts, WriteExactBytesAndReplaceTheOutput)
{
    // A reference into gtest's stored parameter, which stays valid for the whole test body,
    // including the script lambda that runs inside DoModal.
    const FixedScript& s = GetParam();
    CGeneratorDlg dlg;
    // Filled by the script while the window is open and compared after it has closed, so the
    // lambda must capture them by reference.
    std::string first, second;
    // The script is handed over before DoModal, because DoModal does not return until the window
    // is closed and something must be ready to close it.
    driver.Expect(shell_ids::main_window::kTemplate, [&](harness::Window& w) {
        w.Type(shell_ids::main_window::kOutput, "typed by hand");
        // ASSERT_TRUE returns from this lambda, not from the test. A failed first pick therefore
        // skips the remaining steps and leaves first and second empty.
        ASSERT_TRUE(w.MenuCommand(s.command));
        first = dlg.Output().str();
        // Nothing is typed in between, so the output still holds the first script when the command
        // arrives again.
        ASSERT_TRUE(w.MenuCommand(s.command));
        second = dlg.Output().str();
        w.Close();
    });
    // Closing the window counts as cancelling, hence IDCANCEL although the commands did their
    // work.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(first, std::string(s.text));
    // Comparing with first rather than with the expected text keeps a failure here apart from a
    // wrong script: it means that the repeat changed the output.
    EXPECT_EQ(second, first);
}

// Makes one test from each row. The generated name may hold just letters, digits and underscores,
// which "command" followed by a non-negative number satisfies; an id of 120, for instance, would
// give "command120".
INSTANTIATE_TEST_SUITE_P(AllNine, FixedScripts, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return "command" + std::to_string(info.param.command); });

}  // namespace
