/*
 * Asks for a database and opens it through the connection functions. DoDataExchange() moves the
 * fields between the controls and the string members; the chosen kind decides which controls are
 * enabled, and a recent entry overwrites the fields. OnOK() checks the port, builds the parameters
 * with Params() and waits for connection::Open(). It closes the dialog only when that succeeds or
 * a cached schema is taken instead.
 */
#include "app/ConnectDlg.h"

#include "app/Connection.h"
#include "framework/Composition.h"
#include "framework/Prompts.h"
#include "schema/Session.h"

#include <charconv>
#include <string>

namespace ids = shell_ids::connect_dialog;

namespace {

constexpr schema::Engine kKinds[] = {schema::Engine::Sqlite, schema::Engine::MariaDb, schema::Engine::PostgreSql};

// Turns the drop-down's text back into an engine. The listed texts must equal those of KindName()
// exactly; a text that matches none counts as SQLite.
schema::Engine KindOf(const CString& name)
{
    for (schema::Engine kind : kKinds)
        if (name == connection::KindName(kind))
            return kind;
    return schema::Engine::Sqlite;
}

// A recent connection as its drop-down lists it: the kind, then the file or user@host:port/db.
CString RecentText(const schema::ConnectionParams& p)
{
    // With user root, no host, port 3307 and database shop, a MariaDB entry reads
    // "MariaDB/MySQL：root@localhost:3307/shop". A port of 0 is left out.
    CString text = CString(connection::KindName(p.engine)) + "：";
    if (p.engine == schema::Engine::Sqlite)
        return text + CString(p.file);
    if (!p.user.empty())
        text += CString(p.user) + "@";
    text += p.host.empty() ? CString("localhost") : CString(p.host);
    if (p.port > 0)
        text += ":" + CString(std::to_string(p.port));
    return text + "/" + CString(p.database);
}

// A port as typed: blank is the engine's default (0); -1 for a text that is no number.
int PortOf(const CString& typed)
{
    int port = 0;
    const std::string& s = typed.str();
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), port);
    // The number must take up the whole text: "3306" gives 3306, while "3306x", " 3306" and a
    // number too large for an int give -1. A typed "-5" comes back as -5, which the caller's test
    // for a negative port refuses as well.
    return error == std::errc() && end == s.data() + s.size() ? port : (s.empty() ? 0 : -1);
}

}  // namespace

CConnectDlg::CConnectDlg() : CDialog(IDD), m_strKind(connection::KindName(schema::Engine::Sqlite)) {}

void CConnectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kRecent, m_comboRecent);
    DDX_Control(pDX, ids::kKind, m_comboKind);
    DDX_Control(pDX, ids::kFile, m_editFile);
    DDX_Control(pDX, ids::kBrowse, m_btnBrowse);
    DDX_Control(pDX, ids::kHost, m_editHost);
    DDX_Control(pDX, ids::kPort, m_editPort);
    DDX_Control(pDX, ids::kUser, m_editUser);
    DDX_Control(pDX, ids::kPassword, m_editPassword);
    DDX_Control(pDX, ids::kDatabase, m_editDatabase);
    DDX_CBString(pDX, ids::kKind, m_strKind);
    DDX_Text(pDX, ids::kFile, m_strFile);
    DDX_Text(pDX, ids::kHost, m_strHost);
    DDX_Text(pDX, ids::kPort, m_strPort);
    DDX_Text(pDX, ids::kUser, m_strUser);
    DDX_Text(pDX, ids::kPassword, m_strPassword);
    DDX_Text(pDX, ids::kDatabase, m_strDatabase);
}

const fw::MessageMap& CConnectDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kKind, &CConnectDlg::OnKindChosen),
        fw::On(ids::kRecent, &CConnectDlg::OnRecentChosen),
        fw::On(ids::kBrowse, &CConnectDlg::OnBrowse),
    };
    return map;
}

BOOL CConnectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // OnRecentChosen() uses the drop-down's index as an index into m_recent, so both must keep the
    // same order.
    m_recent = schema::RecentConnections();
    for (const schema::ConnectionParams& p : m_recent)
        m_comboRecent.AddString(RecentText(p));
    m_comboRecent.EnableWindow(!m_recent.empty());
    EnableForKind();
    // The kind first, with or without recent connections (one Shift+Tab before it).
    m_comboKind.SetFocus();
    // FALSE says that the focus has been set here; with TRUE the dialog's default focus would
    // replace it.
    return FALSE;
}

void CConnectDlg::EnableForKind()
{
    // Reads the control rather than m_strKind, which does not follow a new choice until the next
    // UpdateData(TRUE).
    const BOOL file = KindOf(m_comboKind.GetWindowText()) == schema::Engine::Sqlite;
    m_editFile.EnableWindow(file);
    m_btnBrowse.EnableWindow(file);
    for (CEdit* server : {&m_editHost, &m_editPort, &m_editUser, &m_editPassword, &m_editDatabase})
        server->EnableWindow(!file);
}

void CConnectDlg::OnKindChosen()
{
    EnableForKind();
}

// The recent connection's fields replace what is typed; the password is never remembered.
void CConnectDlg::OnRecentChosen()
{
    const int chosen = m_comboRecent.GetCurSel();
    // The index is negative when nothing is selected.
    if (chosen < 0 || chosen >= static_cast<int>(m_recent.size()))
        return;
    const schema::ConnectionParams& p = m_recent[static_cast<std::size_t>(chosen)];
    m_strKind = connection::KindName(p.engine);
    m_strFile = p.file;
    m_strHost = p.host;
    // Port 0 is shown as a blank field, which PortOf() reads back as 0.
    m_strPort = p.port > 0 ? CString(std::to_string(p.port)) : CString();
    m_strUser = p.user;
    m_strPassword.Empty();
    m_strDatabase = p.database;
    UpdateData(FALSE);
    // Must follow UpdateData(FALSE), since EnableForKind() looks at the kind shown in the control.
    EnableForKind();
}

void CConnectDlg::OnBrowse()
{
    // Takes in what has been typed first; otherwise the UpdateData(FALSE) below would put older
    // values back into the other fields.
    UpdateData(TRUE);
    const CString chosen = fw::ChooseFileToOpen(this, "选择 SQLite 文件", m_strFile);
    if (chosen.IsEmpty())
        return;
    m_strFile = chosen;
    UpdateData(FALSE);
    EnableForKind();
}

schema::ConnectionParams CConnectDlg::Params() const
{
    schema::ConnectionParams p;
    p.engine = KindOf(m_strKind);
    // For a file the server fields are left out, even if text typed for another kind is still in
    // them.
    if (p.engine == schema::Engine::Sqlite) {
        p.file = m_strFile.str();
        return p;
    }
    p.host = m_strHost.str();
    p.port = PortOf(m_strPort);
    p.user = m_strUser.str();
    p.password = m_strPassword.str();
    p.database = m_strDatabase.str();
    return p;
}

// Connects; a failure is shown with its cause and the dialog stays as it was, password too,
// unless a schema read before is taken in its place.
void CConnectDlg::OnOK()
{
    // Windows keep answering during a wait, so OK can arrive again while an open is running; that
    // second press is ignored.
    if (connection::Busy() || !UpdateData(TRUE))
        return;
    // The port matters only for a server: text left in the disabled field must not stop a file
    // from being opened.
    if (KindOf(m_strKind) != schema::Engine::Sqlite && PortOf(m_strPort) < 0) {
        fw::ShowRefusal(*this, {shell_ids::strings::kBadPort, {}, ids::kPort});
        return;
    }
    const schema::ConnectionParams params = Params();
    const schema::Outcome outcome = connection::Open(params);
    // The user ended the wait, so the dialog stays open without a message.
    if (outcome.failure == schema::FailureKind::Cancelled)
        return;
    // TellOpenFailure() shows the cause itself. When it returns true a cached schema is in use,
    // and the dialog closes as after a success.
    if (!outcome.ok() && !connection::TellOpenFailure(params, outcome))
        return;
    EndDialog(IDOK);
}
