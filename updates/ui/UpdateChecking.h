#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace updates {

// "Checking for updates…" while a user's check waits for the feed. Cancel,
// Escape or closing the window stops the check.
class UpdateChecking : public QDialog {
    Q_OBJECT
public:
    explicit UpdateChecking(QWidget* parent = nullptr);

    QLabel& STStatus() { return *m_status; }
    QPushButton& PBCancel() { return *m_cancel; }

Q_SIGNALS:
    void cancelled();

protected:
    void reject() override;

private:
    QLabel* m_status;
    QPushButton* m_cancel;
};

} // namespace updates
