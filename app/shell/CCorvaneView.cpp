#include "app/shell/CCorvaneView.h"

#include "app/Game.h"
#include "app/SelectionConversion.h"
#include "app/SelectionRestore.h"
#include "app/TrackCatalogue.h"
#include "app/shell/resource.h"
#include "framework/CBusyFrame.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "platform/AppPaths.h"
#include "platform/UserSetting.h"

#include <memory>

namespace {

const UserSetting& keepOriginalsSetting()
{
    static const UserSetting setting(L"KeepOriginals", true);
    return setting;
}

} // namespace

const CCorvaneView::Event CCorvaneView::kEvents[] = {
    {IDC_NASCAR3_CONVERT, BN_CLICKED, &CCorvaneView::onNascar3Convert},
    {IDC_LEGENDS_CONVERT, BN_CLICKED, &CCorvaneView::onLegendsConvert},
    {IDC_NASCAR3_DIRECTORY, EN_CHANGE, &CCorvaneView::onChangeNascar3Directory},
    {IDC_LEGENDS_DIRECTORY, EN_CHANGE, &CCorvaneView::onChangeLegendsDirectory},
};

const CCorvaneView::MenuCommand CCorvaneView::kMenuCommands[] = {
    {ID_FILE_KEEP_ORIGINALS, &CCorvaneView::onKeepOriginals},
    {ID_FILE_RESTORE_ORIGINALS, &CCorvaneView::onRestoreOriginals},
};

CCorvaneView::Game::Game(const ::Game& game)
    : directory(appPath(game.exeName())), name(game.fullName()), reference(game.reference())
{
}

CCorvaneView::CCorvaneView()
    : CFormView(IDD_CORVANE_FORM),
      mNascar3(*::Game::find("nr3")),
      mLegends(*::Game::find("legends")),
      mKeepOriginals(keepOriginalsSetting().value())
{
}

BOOL CCorvaneView::onInitDialog()
{
    const BOOL result = CFormView::onInitDialog();
    mNascar3.unconverted.attach(*this, IDC_NASCAR3_UNCONVERTED);
    mNascar3.ok.attach(*this, IDC_NASCAR3_OK);
    mLegends.unconverted.attach(*this, IDC_LEGENDS_UNCONVERTED);
    mLegends.ok.attach(*this, IDC_LEGENDS_OK);
    mNascar3.convert.attach(dialogItem(IDC_NASCAR3_CONVERT));
    mLegends.convert.attach(dialogItem(IDC_LEGENDS_CONVERT));
    return result;
}

bool CCorvaneView::onControlKey(HWND control, UINT key, bool withCtrl)
{
    if (mPressing != nullptr && key == VK_ESCAPE) {
        mShell.requestStop();
        return true;
    }
    if (!withCtrl || key != 'A')
        return false;
    for (Game* game : {&mNascar3, &mLegends}) {
        for (WindowListBox* list : {&game->unconverted, &game->ok}) {
            if (control == list->hwnd()) {
                list->selectAll();
                return true;
            }
        }
    }
    return false;
}

void CCorvaneView::doDataExchange(CDataExchange& exchange)
{
    exchange.text(IDC_LEGENDS_DIRECTORY, mLegends.directory);
    exchange.text(IDC_NASCAR3_DIRECTORY, mNascar3.directory);
}

void CCorvaneView::onInitialUpdate()
{
    CFormView::onInitialUpdate();
    parentFrame()->recalcLayout();
    resizeParentToFit();
    showKeepOriginals();
    scan(mNascar3);
    scan(mLegends);
}

bool CCorvaneView::onCommand(int id, int notification, HWND control)
{
    if (mPressing != nullptr) {
        // Only its Stop (the press's own button, or Escape) is taken now.
        if ((control != nullptr && control == mPressing->convert.hwnd() && notification == BN_CLICKED) || id == IDCANCEL)
            mShell.requestStop();
        return true;
    }
    if (control == nullptr) {
        for (const MenuCommand& command : kMenuCommands) {
            if (command.id == id) {
                (this->*command.handler)();
                return true;
            }
        }
    }
    for (const Event& event : kEvents) {
        if (event.id == id && event.notification == notification && control != nullptr) {
            (this->*event.handler)();
            return true;
        }
    }
    return CFormView::onCommand(id, notification, control);
}

void CCorvaneView::onNascar3Convert()
{
    convert(mNascar3);
}

void CCorvaneView::onLegendsConvert()
{
    convert(mLegends);
}

void CCorvaneView::onChangeNascar3Directory()
{
    updateData(true);
    scan(mNascar3);
}

void CCorvaneView::onChangeLegendsDirectory()
{
    updateData(true);
    scan(mLegends);
}

void CCorvaneView::scan(Game& game)
{
    ScanOptions options;
    options.reported = &game.reported;
    scanTracks(game.directory, game.unconverted, game.ok, game.reference, mShell, options);
}

void CCorvaneView::convert(Game& game)
{
    PressOptions options;
    options.keepOriginals = mKeepOriginals;
    if (game.unconverted.selCount() <= 0) {
        // Only says so.
        convertSelected(game.directory, game.unconverted, game.ok, game.reference, mShell, options);
        return;
    }
    // A close asked for during the press waits until its box is closed too:
    // the box's own message loop must not take the window from under it.
    CFrameWnd& frame = *parentFrame();
    frame.beginWork();
    const std::string convertText = game.convert.windowText();
    game.convert.setWindowText(CWinApp::current()->loadString(IDS_STOP));
    mShell.clearStop();
    mPressing = &game;
    auto busy = std::make_unique<CBusyFrame>(frame, game.convert.hwnd());
    // Once the tracks are done, before the press reports; at the latest as it returns.
    const auto end = [&] {
        if (busy == nullptr)
            return;
        busy.reset();
        mPressing = nullptr;
        game.convert.setWindowText(convertText);
    };
    options.finished = end;
    try {
        convertSelected(game.directory, game.unconverted, game.ok, game.reference, mShell, options);
    } catch (...) {
        end();
        frame.endWork();
        throw;
    }
    end();
    frame.endWork();
}

void CCorvaneView::onKeepOriginals()
{
    mKeepOriginals = !mKeepOriginals;
    keepOriginalsSetting().store(mKeepOriginals);
    showKeepOriginals();
}

void CCorvaneView::showKeepOriginals() const
{
    parentFrame()->checkMenuItem(ID_FILE_KEEP_ORIGINALS, mKeepOriginals);
}

void CCorvaneView::onRestoreOriginals()
{
    restoreSelected({{mNascar3.directory, mNascar3.name, mNascar3.ok, mNascar3.unconverted},
                     {mLegends.directory, mLegends.name, mLegends.ok, mLegends.unconverted}},
                    mShell);
}
