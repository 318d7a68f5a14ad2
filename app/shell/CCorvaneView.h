#pragma once

#include "app/view/ReportedErrors.h"
#include "app/view/UnreadableTracks.h"
#include "app/shell/WindowListBox.h"
#include "app/shell/WindowShell.h"
#include "framework/CButton.h"
#include "framework/CFormView.h"

#include <chrono>
#include <string>

class Game;
class ReferencePalette;

/// The form that is the whole window: per game a Directory box, an
/// Unconverted list, an OK list and a Convert button. The upper half is
/// NASCAR Racing 3's, the lower half NASCAR Legends'. While a press runs, its
/// button reads Stop and takes the only input the window takes (a click,
/// Escape); the File menu keeps or not the originals of each press, and
/// restores those of the tracks selected in the OK lists. A window larger
/// than the form gives each half half of the extra height and all of the
/// extra width, for its lists.
class CCorvaneView : public CFormView {
public:
    /// How long a Directory box waits after the last key before it scans,
    /// unless CORVANE_TYPING_PAUSE_MS says otherwise (the window's tests).
    static constexpr std::chrono::milliseconds kTypingPause{300};

    /// Reads both games' directories from the registry.
    CCorvaneView();

    /// Fills the Directory boxes, fits the frame to the form and lists both
    /// games' tracks; what could not be read is shown once the window is.
    void onInitialUpdate() override;
    bool onCommand(int id, int notification, HWND control) override;

protected:
    void doDataExchange(CDataExchange& exchange) override;
    BOOL onInitDialog() override;
    /// Ctrl+A in a list selects all its tracks; Escape stops a press; Enter
    /// in a Directory box scans it at once.
    bool onControlKey(HWND control, UINT key, bool withCtrl) override;
    bool onControlDoubleClick(HWND control) override;
    void layoutForm(SIZE extra) override;
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    /// One game's half of the form.
    struct Game {
        /// The game's half, with the directory its installer registered.
        Game(const ::Game& game, int directoryId, UINT_PTR timer);

        const std::string name;
        std::string directory;
        WindowListBox unconverted;
        WindowListBox ok;
        /// Its Convert button, which reads Stop while its press runs.
        CButton convert;
        const ReferencePalette& reference;
        /// The track errors shown so far, not shown again by a rescan.
        ReportedErrors reported;
        /// What the last scan could not read.
        UnreadableTracks unreadable;
        const int directoryId;
        /// The timer that scans the Directory box once typing stops.
        const UINT_PTR timer;
    };

    struct Event {
        int id;
        int notification;
        void (CCorvaneView::*handler)();
    };
    static const Event kEvents[];

    struct MenuCommand {
        int id;
        void (CCorvaneView::*handler)();
    };
    static const MenuCommand kMenuCommands[];

    void onNascar3Convert();
    void onLegendsConvert();
    void onChangeNascar3Directory();
    void onChangeLegendsDirectory();
    void onKeepOriginals();
    void onRestoreOriginals();
    void onViewUnreadableTracks();
    void onViewRefresh();

    /// The Directory box's text changed: the lists no longer show it, and it
    /// is scanned once typing stops.
    void directoryChanged(Game& game);
    /// Scans the Directory box's folder now, giving way to the next key;
    /// shows what could not be read, or waits for typing to stop again.
    void scanTyped(Game& game);
    /// Scans the game's folder; false when it gave way to a key.
    bool scan(Game& game, bool giveWayToKeys);
    /// Whether a key waits in the window's input, looked at every few
    /// milliseconds.
    bool keyWaiting();
    /// One box of what the games could not read (only what is new when
    /// onlyNew), each game by its name; none when there is nothing to tell.
    void showUnreadable(std::initializer_list<const Game*> games, bool onlyNew);
    /// The status bar's count of tracks that could not be read.
    void showUnreadableCount();
    void convert(Game& game);
    void showKeepOriginals() const;
    Game* gameOfTimer(UINT_PTR timer);

    /// Counts the view's own work in progress (a scan, a press, a box of its
    /// own) while it lasts: a timer that fires inside it, in the loop of a
    /// box, waits its turn.
    class Busy {
    public:
        explicit Busy(CCorvaneView& view) : mView(view) { ++mView.mBusy; }
        ~Busy() { --mView.mBusy; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        CCorvaneView& mView;
    };

    Game mNascar3;
    Game mLegends;
    WindowShell mShell;
    /// Each press keeps the originals it replaces (File > Keep Originals).
    bool mKeepOriginals;
    /// The game whose press runs, which takes no other command meanwhile.
    Game* mPressing = nullptr;
    std::chrono::milliseconds mTypingPause = kTypingPause;
    std::chrono::steady_clock::time_point mNextKeyLook;
    int mBusy = 0;
};
