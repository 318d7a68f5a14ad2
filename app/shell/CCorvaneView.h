#pragma once

#include "app/ReportedErrors.h"
#include "app/shell/WindowListBox.h"
#include "app/shell/WindowShell.h"
#include "framework/CButton.h"
#include "framework/CFormView.h"

#include <string>

class Game;
class ReferencePalette;

/// The form that is the whole window: per game a Directory box, an
/// Unconverted list, an OK list and a Convert button. The upper half is
/// NASCAR Racing 3's, the lower half NASCAR Legends'. While a press runs, its
/// button reads Stop and takes the only input the window takes (a click,
/// Escape); the File menu keeps or not the originals of each press, and
/// restores those of the tracks selected in the OK lists.
class CCorvaneView : public CFormView {
public:
    /// Reads both games' directories from the registry.
    CCorvaneView();

    /// Fills the Directory boxes, fits the frame to the form and lists both
    /// games' tracks.
    void onInitialUpdate() override;
    bool onCommand(int id, int notification, HWND control) override;

protected:
    void doDataExchange(CDataExchange& exchange) override;
    BOOL onInitDialog() override;
    /// Ctrl+A in a list selects all its tracks; Escape stops a press.
    bool onControlKey(HWND control, UINT key, bool withCtrl) override;

private:
    /// One game's half of the form.
    struct Game {
        /// The game's half, with the directory its installer registered.
        explicit Game(const ::Game& game);

        std::string directory;
        std::string name;
        WindowListBox unconverted;
        WindowListBox ok;
        /// Its Convert button, which reads Stop while its press runs.
        CButton convert;
        const ReferencePalette& reference;
        /// The track errors shown so far, not shown again by a rescan.
        ReportedErrors reported;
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

    void scan(Game& game);
    void convert(Game& game);
    void showKeepOriginals() const;

    Game mNascar3;
    Game mLegends;
    WindowShell mShell;
    /// Each press keeps the originals it replaces (File > Keep Originals).
    bool mKeepOriginals;
    /// The game whose press runs, which takes no other command meanwhile.
    Game* mPressing = nullptr;
};
