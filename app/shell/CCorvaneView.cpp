#include "app/shell/CCorvaneView.h"

#include "app/Game.h"
#include "app/SelectionConversion.h"
#include "app/TrackCatalogue.h"
#include "app/shell/resource.h"
#include "framework/CFrameWnd.h"
#include "platform/AppPaths.h"

const CCorvaneView::Event CCorvaneView::kEvents[] = {
    {IDC_NASCAR3_CONVERT, BN_CLICKED, &CCorvaneView::onNascar3Convert},
    {IDC_LEGENDS_CONVERT, BN_CLICKED, &CCorvaneView::onLegendsConvert},
    {IDC_NASCAR3_DIRECTORY, EN_CHANGE, &CCorvaneView::onChangeNascar3Directory},
    {IDC_LEGENDS_DIRECTORY, EN_CHANGE, &CCorvaneView::onChangeLegendsDirectory},
};

CCorvaneView::Game::Game(const ::Game& game) : directory(appPath(game.exeName())), reference(game.reference())
{
}

CCorvaneView::CCorvaneView()
    : CFormView(IDD_CORVANE_FORM),
      mNascar3(*::Game::find("nr3")),
      mLegends(*::Game::find("legends"))
{
}

BOOL CCorvaneView::onInitDialog()
{
    const BOOL result = CFormView::onInitDialog();
    mNascar3.unconverted.attach(*this, IDC_NASCAR3_UNCONVERTED);
    mNascar3.ok.attach(*this, IDC_NASCAR3_OK);
    mLegends.unconverted.attach(*this, IDC_LEGENDS_UNCONVERTED);
    mLegends.ok.attach(*this, IDC_LEGENDS_OK);
    return result;
}

bool CCorvaneView::onControlKey(HWND control, UINT key, bool withCtrl)
{
    if (!withCtrl || key != 'A')
        return false;
    for (Game* game : {&mNascar3, &mLegends}) {
        if (control == game->unconverted.hwnd()) {
            game->unconverted.selectAll();
            return true;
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
    scan(mNascar3);
    scan(mLegends);
}

bool CCorvaneView::onCommand(int id, int notification, HWND control)
{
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
    convertSelected(game.directory, game.unconverted, game.ok, game.reference, mShell);
}
