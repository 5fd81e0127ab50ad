#pragma once

#include "updates/core/SUAppcastItemMBS.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;
class QTextDocument;

namespace updates {

// "A new version is available": the versions, the release notes and the
// three choices. Not modal: the game goes on behind it.
class UpdateAlert : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Install, Skip, Later };

    // `installNote`, when not empty, says what Install will do instead of
    // replacing the program's folder.
    UpdateAlert(const SUAppcastItemMBS& item, const QString& runningVersion, const QString& installNote = {}, QWidget* parent = nullptr);

    QPushButton& PBInstall() { return *m_install; }
    QPushButton& PBSkip() { return *m_skip; }
    QPushButton& PBLater() { return *m_later; }
    QString notesText() const;
    const QTextDocument& notesDocument() const;
    // The texts of the window's labels, as they read on screen.
    QLabel& STInfo() { return *m_info; }
    QLabel* STInstallNote() { return m_installNote; }

Q_SIGNALS:
    void chosen(updates::UpdateAlert::Choice choice);

protected:
    void reject() override;

private:
    void choose(Choice choice);

    QPushButton* m_install;
    QPushButton* m_skip;
    QPushButton* m_later;
    QTextBrowser* m_notes;
    QLabel* m_info;
    QLabel* m_installNote = nullptr;
    bool m_chosen = false;
};

} // namespace updates
