/*
 * Completes names in a single-line edit from a popup list and marks a name the source has a note
 * against. An event filter on the edit and on its window sees keys, focus loss and moves before
 * they do, while the edit's text signals refresh the list or drop the mark. Refresh leaves its
 * matches in m_matches, and the moving and choosing code reads them by row, so the list and
 * m_matches must be filled together. The m_choosing flag keeps a name being inserted from setting
 * off those same text handlers.
 */
#include "framework/qt/NameList.h"

#include "framework/qt/Encoding.h"
#include "framework/qt/StatusNotice.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStyle>

namespace fw::qt {

namespace {

constexpr int kRowsTall = 8;  // rows the list shows before it scrolls

// The total may exceed what is listed: with 120 matches and 50 offers the text gives both numbers,
// otherwise just the number of rows.
QString CountText(const NameMatches& m)
{
    if (m.total > m.offers.size())
        return QStringLiteral("名称列表，共 %1 项，列出前 %2 项").arg(m.total).arg(m.offers.size());
    return QStringLiteral("名称列表，%1 项").arg(m.offers.size());
}

}  // namespace

// The field's description is read once, here, and ClearMark writes it back, so set it on the edit
// before constructing the list.
NameList::NameList(QLineEdit* edit, std::shared_ptr<const NameOffering> offering)
    : QObject(edit), m_edit(edit), m_offering(std::move(offering)), m_description(edit->accessibleDescription())
{
    edit->installEventFilter(this);
    edit->window()->installEventFilter(this);  // the list stays under the field
    // textEdited does not fire for setText, so a field filled by the program opens no list.
    connect(edit, &QLineEdit::textEdited, this, [this] {
        if (m_choosing)
            return;
        Refresh(false);
    });
    // A mark belongs to the text it judged: any change, typed or written by the dialog (an add
    // empties its fields), takes it away; the text is judged again when the field is left.
    connect(edit, &QLineEdit::textChanged, this, [this] {
        if (!m_choosing)
            ClearMark();
    });
}

NameList::~NameList()
{
    // The list is created without a parent, so no Qt parent deletes it. The pointer is null if the
    // list was never opened.
    delete m_list;
}

bool NameList::IsOpen() const
{
    return m_list && m_list->isVisible();
}

QString NameList::EntryText(const NameOffer& offer)
{
    QString entry = FromUtf8(offer.text);
    // An offer with table "orders" and type "int" gives "orders int"; trimming drops the space
    // left over when the type is empty.
    const QString detail = FromUtf8(offer.table.empty() ? offer.type : offer.table + " " + offer.type).trimmed();
    if (!detail.isEmpty())
        entry += QStringLiteral("  (") + detail + QLatin1Char(')');
    return entry;
}

bool NameList::eventFilter(QObject* watched, QEvent* e)
{
    // Place works out a screen position only on a refresh, so a list left open here would stay
    // behind when the window moves.
    if (watched == m_edit->window() && watched != m_edit &&
        (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Hide))
        Close();
    if (watched == m_edit) {
        if (e->type() == QEvent::KeyPress && Key(static_cast<QKeyEvent*>(e)))
            return true;
        if (e->type() == QEvent::ShortcutOverride && IsOpen()) {
            // Enter and Esc belong to the list while it is open.
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Accepting the override makes Qt send the key on as an ordinary KeyPress, which
                // Key then handles, instead of triggering a shortcut such as a dialog's default
                // button.
                e->accept();
                return true;
            }
        }
        if (e->type() == QEvent::FocusOut) {
            Close();
            CheckName();
        }
        if (e->type() == QEvent::Hide)
            Close();
    }
    return QObject::eventFilter(watched, e);
}

bool NameList::Key(QKeyEvent* e)
{
    // Keypad keys carry a modifier of their own; masking it lets the keypad's Enter work like the
    // main one, while Ctrl, Shift or Alt combinations go to the edit.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods)
        return false;
    switch (e->key()) {
    case Qt::Key_Down:
        if (IsOpen())
            MoveBy(1);
        else if (Refresh(true))
            MoveBy(1, CountText(m_matches));  // one notice: a reader may drop the first of two
        // Down is consumed even when nothing matched; the other keys pass through while the list
        // is closed.
        return true;
    case Qt::Key_Up:
        if (!IsOpen())
            return false;
        MoveBy(-1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (!IsOpen())
            return false;
        MoveBy(e->key() == Qt::Key_PageDown ? kRowsTall : -kRowsTall);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!IsOpen())
            return false;
        if (m_list->currentRow() >= 0)
            Choose(m_list->currentRow());
        else
            Close();
        return true;
    case Qt::Key_Escape:
        if (!IsOpen())
            return false;
        Close();
        return true;
    default:
        return false;
    }
}

bool NameList::Refresh(bool open)
{
    const std::string text = m_edit->text().toStdString();
    // Qt counts the cursor in UTF-16 units, but WordAt and Match work on UTF-8 bytes. With the
    // cursor after "表a", position 2 becomes byte 4.
    const std::size_t caret = m_edit->text().left(m_edit->cursorPosition()).toUtf8().size();
    const WordSpan word = WordAt(text, caret);
    if (m_edit->isReadOnly() || m_edit->echoMode() != QLineEdit::Normal || (!open && word.begin == word.end)) {
        Close();
        return false;
    }
    // Matching uses the word just up to the caret, whereas Choose replaces the whole word,
    // including what follows the caret.
    m_matches = m_offering->Match(std::string_view(text).substr(word.begin, caret - word.begin));
    if (m_matches.offers.empty()) {
        Close();
        return false;
    }
    if (!m_list) {
        // A window of its own, over the dialog's edges, that never takes the focus.
        m_list = new QListWidget;
        m_list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_list->setAttribute(Qt::WA_ShowWithoutActivating);
        m_list->setFocusPolicy(Qt::NoFocus);
        m_list->setFont(m_edit->font());
        m_list->setUniformItemSizes(true);
        m_list->setAccessibleName(QStringLiteral("名称列表"));
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Choose(m_list->row(item)); });
    }
    const bool wasOpen = IsOpen();
    m_list->clear();
    for (const NameOffer& offer : m_matches.offers)
        m_list->addItem(EntryText(offer));
    m_list->setAccessibleDescription(CountText(m_matches));
    // No row starts out current, so Enter pressed while typing closes the list without replacing
    // anything.
    m_list->setCurrentRow(-1);
    Place();
    // An open list is refilled in place without a new announcement, so typing on does not repeat
    // the count at each letter.
    if (wasOpen)
        return false;
    m_list->show();
    if (!open)
        Tell(CountText(m_matches));
    return true;
}

void NameList::Place()
{
    const int rows = std::min(kRowsTall, m_list->count());
    const int rowHeight = std::max(m_list->sizeHintForRow(0), m_edit->fontMetrics().height());
    const int width = std::max(m_edit->width(), m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 24);
    const int height = rows * rowHeight + 2 * m_list->frameWidth();
    QPoint at = m_edit->mapToGlobal(QPoint(0, m_edit->height()));
    // A list that would pass the screen's bottom goes above the field. With the field from y 976
    // to 1000, a height of 162 and a bottom of 1079, 1162 is too low, so the list starts at 814.
    if (const QScreen* screen = m_edit->screen(); screen && at.y() + height > screen->availableGeometry().bottom())
        at.setY(m_edit->mapToGlobal(QPoint(0, 0)).y() - height);
    m_list->setGeometry(QRect(at, QSize(width, height)));
}

void NameList::Close()
{
    if (IsOpen())
        m_list->hide();
}

void NameList::MoveBy(int rows, const QString& lead)
{
    const int n = m_list->count();
    const int from = m_list->currentRow();
    // With no current row, moving down starts at the first row and moving up at the last.
    // Otherwise the move stops at the ends: from row 6 of 10, a page of 8 gives 14, held to 9. The
    // list must have a row, which Refresh ensures before showing it.
    const int to = from < 0 ? (rows > 0 ? 0 : n - 1) : std::clamp(from + rows, 0, n - 1);
    m_list->setCurrentRow(to);
    m_list->scrollToItem(m_list->item(to));
    const QString row = QStringLiteral("%1，第 %2 项，共 %3 项").arg(m_list->item(to)->text()).arg(to + 1).arg(n);
    Tell(lead.isEmpty() ? row : lead + QStringLiteral("。") + row);
}

void NameList::Choose(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_matches.offers.size())
        return;
    const std::string text = m_edit->text().toStdString();
    const std::size_t caret = m_edit->text().left(m_edit->cursorPosition()).toUtf8().size();
    const WordSpan word = WordAt(text, caret);
    // The byte offsets are turned back into QString positions by converting the text before each
    // one and taking its length.
    const int begin = static_cast<int>(FromUtf8(std::string_view(text).substr(0, word.begin)).size());
    const int end = static_cast<int>(FromUtf8(std::string_view(text).substr(0, word.end)).size());
    Close();
    m_edit->setSelection(begin, end - begin);
    m_choosing = true;
    // insert replaces the selection and stays undoable, unlike setText. The old mark survives the
    // change, so CheckName can compare the old note with the new one.
    m_edit->insert(FromUtf8(m_matches.offers[static_cast<std::size_t>(row)].text));
    m_choosing = false;
    CheckName();
}

void NameList::CheckName()
{
    const QString note = FromUtf8(m_offering->UnknownNote(m_edit->text().toStdString()));
    // An unchanged note is not told again when the field is left a second time.
    if (note == m_note)
        return;
    if (note.isEmpty()) {
        ClearMark();
        return;
    }
    m_note = note;
    if (!m_mark) {
        // The edit owns the action, which is made once and then shown or hidden.
        m_mark = m_edit->addAction(m_edit->style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                   QLineEdit::TrailingPosition);
    }
    m_mark->setToolTip(note);
    m_mark->setText(note);
    m_mark->setVisible(true);
    m_edit->setAccessibleDescription(m_description.isEmpty() ? note : m_description + QLatin1Char(' ') + note);
    Tell(note);
}

void NameList::ClearMark()
{
    if (m_note.isEmpty())
        return;
    // A non-empty m_note means that CheckName has already created m_mark, so the pointer is valid
    // here.
    m_note.clear();
    m_mark->setVisible(false);
    m_edit->setAccessibleDescription(m_description);
}

void NameList::Tell(const QString& text)
{
    // Only a screen reader hears it.
    if (!QAccessible::isActive())
        return;
    if (!m_notice)
        m_notice = new StatusNotice(m_edit->window());
    m_notice->Tell(text);
}

}  // namespace fw::qt
