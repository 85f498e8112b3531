// The list of names a single-line edit offers as one types (framework/Names.h).
#pragma once

#include "framework/Names.h"

#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QLineEdit;


namespace fw::qt {

class StatusNotice;

// Watches its edit: typing lists the names matching the word at the caret, Down opens the
// list or moves in it, Up moves back, Enter puts the name chosen in place of the word (with
// none chosen it only closes the list), Esc closes the list. While the list is open, Enter and Esc reach nothing else. The edit keeps
// the focus; screen readers are told of the list and of its current row. Leaving the field
// marks a name the source lacks with an icon inside the field, its note as the tooltip and
// the field's description, told once.
class NameList : public QObject {
public:
    NameList(QLineEdit* edit, std::shared_ptr<const NameOffering> offering);
    ~NameList() override;

    bool IsOpen() const;
    QListWidget* List() const { return m_list; }
    // The note the field shows for its name, empty when none.
    const QString& Note() const { return m_note; }
    // The entry of a list row: the name, a column's table and type after it.
    static QString EntryText(const NameOffer& offer);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool Key(QKeyEvent* e);
    // Matches the word at the caret; opens the list when there are any and `open` or a word.
    // True when the list opened now (typing tells its count; with `open` the caller does).
    bool Refresh(bool open);
    void Close();
    void MoveBy(int rows, const QString& lead = {});
    void Choose(int row);
    void Place();
    void CheckName();
    void ClearMark();
    void Tell(const QString& text);

    QLineEdit* m_edit;
    std::shared_ptr<const NameOffering> m_offering;
    QPointer<QListWidget> m_list;
    NameMatches m_matches;
    QPointer<StatusNotice> m_notice;  // made on first use
    QAction* m_mark = nullptr;
    QString m_note;
    bool m_choosing = false;  // a chosen name going in
    QString m_description;  // the field's own description, before a note
};

}  // namespace fw::qt
