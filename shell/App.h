#pragma once

#include "platform/Application.h"
#include "platform/PageSetUp.h"
#include "preferences/Preferences.h"
#include "shell/PageField.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <memory>

class QPixmap;
class QRect;

namespace platform {
class FileItem;
}

// The application object: the shell's state, the start-up sequence and the
// one way out, DoClose.
class App : public platform::Application {
public:
    App(int& argc, char** argv);

    // The application object, when it is an App (tests run the game without one).
    static App* instance();

    // Makes the main window with its menu bar, binds the menu commands and
    // queues the open event.
    void Launch();

    void Event_Open();
    bool Event_CancelClose();
    bool Event_UnhandledException(const std::exception& error);

    bool _AidePreferences_Action();
    bool _AideApropos_Action();
    bool _FilePrtOptions_Action();
    bool _AideHelp_Action();
    bool _MenuShowHideTools_Action();
    bool _MenuOpen_Action();
    bool _MenuCheckUpdate_Action();

    // The preferences file: read once at start-up, written in full by the
    // commands that change what it holds. A failed write returns false after
    // telling the user; the previous file stays whole.
    void ReadPreferences();
    bool WritePreferences();

    // Page set-up: the Printer options command, the default page set-up
    // (start-up leaves it to the first read of a page field, the command or
    // the preferences' OK), and the metrics brought in line with the
    // orientation after the preferences dialog's OK (before the file is written).
    void PrinterSetUp();
    void DefaultPrinter();
    void UpdatePageMetrics();
    // Dots per millimetre from the resolutions.
    void SetPixelsPerMM();
    // The printable area in screen pixels at the reference scale.
    void SetVirtualPaper();

    void UpdateMenus();
    // Fills the window's backdrop with the picture, cropped to fill.
    void SetBgkPicture(const QPixmap& picture, QWidget& window);
    // Opens a file of the recent-files list: confirms it, or drops it when it has gone.
    void ReadThisFile(const platform::FileItem& file);
    // Opens files named on the command line as the Open command does, and
    // confirms each one as ReadThisFile does.
    void OpenFiles(const QStringList& paths);
    // Shows the score summary if a game was started, then quits. Returns false.
    bool DoClose();
    // Sets the reference length and the scale that follows from it.
    void SetLongueur(double length);
    // Runs the preferences dialog and applies what it returns.
    void DoPrefs();
    // Shows the file's error, if it has one; true when it has none.
    bool AfficheFileError(const platform::FileItem& file);
    void TrouveFileErreur(const platform::FileItem& file, int code);
    void DoHelp();
    // Fills the network address, hardware address and mask from the first
    // usable interface, or the placeholders when there is none or no network.
    void GetNetworkInterface();

    std::int32_t PrefVersion = 1;
    double Longueur = 0.0;
    double Scale = 0.0;
    std::int32_t Unit = 0;
    std::int32_t Orientation = 0;
    QString PrefFile;
    bool SomeThingHasChanged = false;
    std::int32_t WindowBarHeight = 0;
    QString IPAdress;
private:
    // Declared before the fields, which refer to it.
    PendingPage m_pendingPage;

public:
    // Page metrics, in dots unless said otherwise.
    PageField<bool> PrinterExist { m_pendingPage };
    std::unique_ptr<platform::PageSetUp> PtrSp;
    PageField<std::int32_t> PageTop { m_pendingPage };
    PageField<std::int32_t> PageLeft { m_pendingPage };
    PageField<std::int32_t> PageHeight { m_pendingPage };
    PageField<std::int32_t> PageWidth { m_pendingPage };
    PageField<std::int32_t> PrintableHeightInPixels { m_pendingPage };
    PageField<std::int32_t> PrintableWidthInPixels { m_pendingPage };
    // Screen pixels.
    PageField<std::int32_t> VirtualPaperHeightInit_InPixels { m_pendingPage };
    PageField<std::int32_t> VirtualPaperWidthInit_InPixels { m_pendingPage };
    PageField<double> HPixelsPerMM { m_pendingPage };
    PageField<double> VPixelsPerMM { m_pendingPage };
    // Dots per inch.
    PageField<std::int32_t> HorizontalResolution { m_pendingPage };
    PageField<std::int32_t> VerticalResolution { m_pendingPage };

private:
    void bindMenuCommands();
    // What the game, the recent-files list, the updater and the language
    // switch tell the application, and what it does then.
    void connectModules();
    void connectMainWindow();
    // The preferences file's value made from the state in force, and the
    // state set from a value read.
    Preferences preferences() const;
    void applyPreferences(const Preferences::Read& found);
    // Gives the main window the screen's place for it.
    void placeMainWindow();
    // Makes the preferences folder when it is missing and names the file in it.
    void locatePreferences();
    // The page set-up, made at first use.
    platform::PageSetUp& pageSetUp();
    // Start-up's reading of the default page, when nothing has needed it yet:
    // before anything changes what it depends on (orientation, scale).
    void readPendingPage() { m_pendingPage.readNow(); }
    void takePage(const platform::PageGeometry& page);
    void takeFallbackPage();
    // Where the main window is now, or where start-up placed it.
    QRect mainWindowRect() const;
};
