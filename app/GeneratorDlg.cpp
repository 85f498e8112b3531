/*
 * Runs the main window: it dispatches the menu's commands, shows the text they compose and copies
 * it to the clipboard. The message map wraps the records of Commands() in handlers that pass a
 * composed text to ShowOutput(), which fills the output field and keeps the copy that
 * OnCopyOutput() hands over. From OnInitDialog() until its destructor the window also listens to
 * the connection and shows its status in the caption.
 */
#include "app/GeneratorDlg.h"

#include "app/AboutDlg.h"
#include "app/Commands.h"
#include "app/Connection.h"
#include "framework/Platform.h"
#include "framework/Prompts.h"
#include "framework/Template.h"

#include <utility>

namespace ids = shell_ids::main_window;

CGeneratorDlg::CGeneratorDlg() : CDialog(IDD), m_hIcon(shell_ids::kIcon) {}

CGeneratorDlg::~CGeneratorDlg()
{
    // The listener captures `this`, so it must be removed before the dialog is gone; a later
    // SchemaChanged() would otherwise call into a destroyed object.
    connection::SetStatusListener({});
}

void CGeneratorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kCopy, m_btnCopy);
    DDX_Control(pDX, ids::kOutput, m_editOutput);
    DDX_Text(pDX, ids::kOutput, m_strOutput);
}

// The copy button, F1, then every command of the table: its text, unless cancelled, is shown.
const fw::MessageMap& CGeneratorDlg::GetMessageMap() const
{
    // The map is static and shared by instances of the class, so handlers work on the dialog
    // passed to them and do not capture `this`.
    static const fw::MessageMap map = [] {
        fw::MessageMap m = {
            fw::On(ids::kCopy, &CGeneratorDlg::OnCopyOutput),
            fw::On(ID_HELP, &CGeneratorDlg::OnHelp),
        };
        for (const CommandRecord& command : Commands()) {
            // Capturing the record by reference works because Commands() returns a static table
            // that outlives the dialog.
            m.Add({command.id, [&command](CDialog& d) {
                       if (CommandText text = command.action.run())
                           static_cast<CGeneratorDlg&>(d).ShowOutput(std::move(*text));
                   }});
        }
        return m;
    }();
    return map;
}

BOOL CGeneratorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (CMenu* sysMenu = GetSystemMenu(FALSE)) {
        CString about;
        about.LoadString(shell_ids::strings::kAboutMenu);
        // If the string cannot be loaded, neither the separator nor the entry is added.
        if (!about.IsEmpty()) {
            sysMenu->AppendMenu(MF_SEPARATOR);
            sysMenu->AppendMenu(MF_STRING, ids::kAboutCommand, about);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_editOutput.SetModify(FALSE);
    connection::SetStatusListener([this] { ShowConnection(); });
    // With nothing open, the caption from the template is already right.
    if (!connection::Status().IsEmpty())
        ShowConnection();
    return TRUE;
}

void CGeneratorDlg::ShowConnection()
{
    const CString status = connection::Status();
    // The caption starts from the template's text each time; adding to the window's current one
    // would pile up the statuses of successive connections.
    const fw::DialogTemplate* tmpl = fw::FindDialogTemplate(IDD);
    const CString caption = tmpl ? CString(tmpl->caption) : CString();
    if (status.IsEmpty()) {
        fw::SetCaption(*this, caption);
        SetDescription(CString());
        return;
    }
    fw::SetCaption(*this, caption + " - " + status);
    SetDescription("已连接数据库：" + status);
    AnnounceStatus("已连接数据库：" + status);
}

void CGeneratorDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command for itself, so they are masked off before
    // comparing. kAboutCommand must therefore have them zero.
    if ((nID & 0xFFF0) == ids::kAboutCommand) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

// F1: the About box, as the system menu's entry opens it.
void CGeneratorDlg::OnHelp()
{
    OnSysCommand(ids::kAboutCommand, 0);
}

void CGeneratorDlg::OnCopyOutput()
{
    if (!fw::OpenClipboard(this))
        return;
    fw::EmptyClipboard();
    fw::SetClipboardText(m_copyText);
    // Success is judged only when the clipboard closes, so neither message is given earlier.
    if (!fw::CloseClipboard()) {
        CString notCopied;
        notCopied.LoadString(shell_ids::strings::kNotCopied);
        AfxMessageBox(notCopied, MB_ICONEXCLAMATION);
        return;
    }
    CString copied;
    copied.LoadString(shell_ids::strings::kCopied);
    AnnounceStatus(copied);
}

// The new text is shown and takes the focus, from its first line: a screen reader reads
// where the focus goes.
void CGeneratorDlg::ShowOutput(CString text)
{
    // Kept twice: the copy button hands the shared one over as it is.
    m_copyText = std::make_shared<const CString>(std::move(text));
    // The field gets its own copy: the copy button hands over the text as composed, even if the
    // field is changed afterwards.
    m_strOutput = *m_copyText;
    UpdateData(FALSE);
    m_editOutput.SetFocus();
}
