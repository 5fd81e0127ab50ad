#pragma once

#include "platform/SingleInstance.h"

#include <QDialog>

#include <functional>

class LinkLabel;
class QLabel;
class QPushButton;
class QTextEdit;

// The about box: icon, network address, version, copyright, description,
// the maker's site and address, and the system it runs on. Its texts follow
// the language each time it opens or becomes active.
class AboutDlg : public QDialog, public platform::OneInstance<AboutDlg> {
    Q_OBJECT
public:
    static constexpr int kWidth = 342;
    static constexpr int kDesignHeight = 527;
    // The labels' text size, in pixels.
    static constexpr int kTextPixelSize = 13;

    AboutDlg();

    // The network address the box shows: the application's, which it tells here.
    static inline std::function<QString()> LocalAddress;

    // Fills the texts and lays the box out.
    void Init();

    void PBOk_Action();
    void STURL_MouseDown();
    void STmailName_MouseDown();

    QLabel& ImageWell1() { return *m_imageWell1; }
    QLabel& STLocalIP() { return *m_stLocalIP; }
    QLabel& STVersion() { return *m_stVersion; }
    QLabel& STCopyright() { return *m_stCopyright; }
    QTextEdit& EFAbout() { return *m_efAbout; }
    QLabel& STUpdate() { return *m_stUpdate; }
    LinkLabel& STURL() { return *m_stURL; }
    QLabel& STemailTo() { return *m_stEmailTo; }
    LinkLabel& STmailName() { return *m_stMailName; }
    QLabel& STSystem() { return *m_stSystem; }
    QLabel& STSystemName() { return *m_stSystemName; }
    QPushButton& PBOk() { return *m_pbOk; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Opens a web or mail address, or shows it when no program takes it.
    static void openLink(const QString& address);
    // Each label at its design place and size, grown or shrunk to its text.
    void fitLabels();
    // The contact labels, which each language switch sets.
    void setContactTexts();

    QLabel* m_imageWell1;
    QLabel* m_stLocalIP;
    QLabel* m_stVersion;
    QLabel* m_stCopyright;
    QTextEdit* m_efAbout;
    QLabel* m_stUpdate;
    LinkLabel* m_stURL;
    QLabel* m_stEmailTo;
    LinkLabel* m_stMailName;
    QLabel* m_stSystem;
    QLabel* m_stSystemName;
    QPushButton* m_pbOk;
};
