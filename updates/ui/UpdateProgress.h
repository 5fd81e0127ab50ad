#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace updates {

// The download's progress, then the checking and installing steps. Cancel
// (or closing the window) stops the download, or the install while the new
// program is asked its version.
class UpdateProgress : public QDialog {
    Q_OBJECT
public:
    explicit UpdateProgress(QWidget* parent = nullptr);

    void showDownloading();
    void setReceived(qint64 received, qint64 total);
    void showVerifying();
    void showInstalling();

    QLabel& STStatus() { return *m_status; }
    QProgressBar& Progress() { return *m_bar; }
    QPushButton& PBCancel() { return *m_cancel; }

Q_SIGNALS:
    void cancelled();

protected:
    void reject() override;

private:
    QLabel* m_status;
    QLabel* m_amount;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};

} // namespace updates
