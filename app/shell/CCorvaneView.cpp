#include "app/shell/CCorvaneView.h"

#include "app/catalogue/Game.h"
#include "app/view/SelectionConversion.h"
#include "app/view/SelectionRestore.h"
#include "app/view/TrackCatalogue.h"
#include "app/shell/resource.h"
#include "archive/FileFactoryRegistry.h"
#include "framework/CBusyFrame.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CWinApp.h"
#include "platform/AppPaths.h"
#include "platform/UserSetting.h"

#include <cstdlib>
#include <memory>

namespace {

const UserSetting& keepOriginalsSetting()
{
    static const UserSetting setting(L"KeepOriginals", true);
    return setting;
}

/// Posted once the initial update is done: the window is shown by then.
constexpr UINT kShowStartupUnreadable = WM_APP + 1;
constexpr UINT_PTR kNascar3Timer = 1;
constexpr UINT_PTR kLegendsTimer = 2;
/// How often a scan looks for a key waiting: often enough to give way at
/// once, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kKeyLookInterval{10};

std::chrono::milliseconds typingPause()
{
    const char* text = std::getenv("CORVANE_TYPING_PAUSE_MS");
    if (text == nullptr || *text == '\0')
        return CCorvaneView::kTypingPause;
    char* end = nullptr;
    const long milliseconds = std::strtol(text, &end, 10);
    if (*end != '\0' || milliseconds < 0 || milliseconds > 60000)
        return CCorvaneView::kTypingPause;
    return std::chrono::milliseconds(milliseconds);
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

CCorvaneView::Game::Game(const ::Game& game, int directoryId, UINT_PTR timer)
    : name(game.fullName()), directory(appPath(game.exeName())), reference(game.reference()), directoryId(directoryId),
      timer(timer)
{
}

CCorvaneView::CCorvaneView()
    : CFormView(IDD_CORVANE_FORM),
      mNascar3(*::Game::find("nr3"), IDC_NASCAR3_DIRECTORY, kNascar3Timer),
      mLegends(*::Game::find("legends"), IDC_LEGENDS_DIRECTORY, kLegendsTimer),
      mKeepOriginals(keepOriginalsSetting().value()),
      mTypingPause(typingPause())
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
    for (Game* game : {&mNascar3, &mLegends}) {
        for (WindowListBox* list : {&game->unconverted, &game->ok}) {
            if (withCtrl && key == 'A' && control == list->hwnd()) {
                list->selectAll();
                return true;
            }
        }
        if (!withCtrl && key == VK_RETURN && control == dialogItem(game->directoryId)) {
            scanTyped(*game);
            return true;
        }
    }
    return false;
}

bool CCorvaneView::onControlDoubleClick(HWND control)
{
    // One press of Convert, not a press and its Stop (or a second press).
    return control == mNascar3.convert.hwnd() || control == mLegends.convert.hwnd();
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
    scan(mNascar3, false);
    scan(mLegends, false);
    showUnreadableCount();
    PostMessageW(mHwnd, kShowStartupUnreadable, 0, 0);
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
    if (control == nullptr && id == ID_VIEW_UNREADABLE_TRACKS) {
        onViewUnreadableTracks();
        return true;
    }
    if (control == nullptr && id == ID_VIEW_REFRESH) {
        onViewRefresh();
        return true;
    }
    return CFormView::onCommand(id, notification, control);
}

LRESULT CCorvaneView::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kShowStartupUnreadable:
        showUnreadable({&mNascar3, &mLegends}, true);
        return TRUE;
    case WM_TIMER:
        if (Game* game = gameOfTimer(static_cast<UINT_PTR>(wParam))) {
            scanTyped(*game);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CFormView::windowProc(message, wParam, lParam);
}

CCorvaneView::Game* CCorvaneView::gameOfTimer(UINT_PTR timer)
{
    for (Game* game : {&mNascar3, &mLegends})
        if (game->timer == timer)
            return game;
    return nullptr;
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
    directoryChanged(mNascar3);
}

void CCorvaneView::onChangeLegendsDirectory()
{
    directoryChanged(mLegends);
}

void CCorvaneView::directoryChanged(Game& game)
{
    updateData(true);
    // Until the scan, the lists would show another folder's tracks, which a
    // press would look for in this one.
    game.unconverted.resetContent();
    game.ok.resetContent();
    game.unreadable = {};
    showUnreadableCount();
    SetTimer(mHwnd, game.timer, static_cast<UINT>(mTypingPause.count()), nullptr);
}

void CCorvaneView::scanTyped(Game& game)
{
    if (mBusy > 0) {
        // Inside other work of the view (a box of it is open): later.
        SetTimer(mHwnd, game.timer, static_cast<UINT>(mTypingPause.count()), nullptr);
        return;
    }
    KillTimer(mHwnd, game.timer);
    if (!scan(game, true)) {
        // The key that stopped it may change the text, or may not: either
        // way the folder is scanned once typing stops.
        SetTimer(mHwnd, game.timer, static_cast<UINT>(mTypingPause.count()), nullptr);
        showUnreadableCount();
        return;
    }
    showUnreadableCount();
    showUnreadable({&game}, true);
}

bool CCorvaneView::scan(Game& game, bool giveWayToKeys)
{
    const Busy busy(*this);
    ScanOptions options;
    options.reported = &game.reported;
    options.unreadable = &game.unreadable;
    if (giveWayToKeys) {
        mNextKeyLook = {};
        options.giveWay = [this] { return keyWaiting(); };
    }
    return scanTracks(game.directory, game.unconverted, game.ok, game.reference, mShell, options);
}

bool CCorvaneView::keyWaiting()
{
    const auto now = std::chrono::steady_clock::now();
    if (now < mNextKeyLook)
        return false;
    mNextKeyLook = now + kKeyLookInterval;
    // Keys alone, typed or posted by a program that types for the user
    // (which may post the characters alone); nothing is handled in the
    // middle of the scan. A key let go is no new key.
    constexpr UINT flags = PM_NOREMOVE | PM_NOYIELD | PM_QS_INPUT | PM_QS_POSTMESSAGE;
    MSG message;
    return PeekMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, flags) != 0 ||
           PeekMessageW(&message, nullptr, WM_CHAR, WM_CHAR, flags) != 0;
}

void CCorvaneView::onViewUnreadableTracks()
{
    std::string text;
    for (const Game* game : {&mNascar3, &mLegends}) {
        const std::string part = game->unreadable.message(game->name, false);
        if (!part.empty())
            text += (text.empty() ? "" : "\n\n") + part;
    }
    const Busy busy(*this);
    mShell.messageBox(text.empty() ? std::string("Every track could be read.") : text);
}

void CCorvaneView::onViewRefresh()
{
    if (mBusy > 0)
        return;
    for (const Game* game : {&mNascar3, &mLegends})
        KillTimer(mHwnd, game->timer);
    // From the disk: what another program changed meanwhile is seen.
    FileFactoryRegistry::instance().forgetAll();
    scan(mNascar3, false);
    scan(mLegends, false);
    showUnreadableCount();
    showUnreadable({&mNascar3, &mLegends}, true);
}

void CCorvaneView::showUnreadable(std::initializer_list<const Game*> games, bool onlyNew)
{
    std::string text;
    for (const Game* game : games) {
        const std::string part = game->unreadable.message(game->name, onlyNew);
        if (!part.empty())
            text += (text.empty() ? "" : "\n\n") + part;
    }
    if (text.empty())
        return;
    const Busy busy(*this);
    mShell.messageBox(text);
}

void CCorvaneView::showUnreadableCount()
{
    const std::size_t count = mNascar3.unreadable.tracks.size() + mLegends.unreadable.tracks.size();
    std::string text;
    if (count == 1)
        text = "1 unreadable track";
    else if (count > 1)
        text = std::to_string(count) + " unreadable tracks";
    if (CStatusBar* bar = parentFrame()->messageBar())
        bar->setIndicatorText(ID_INDICATOR_UNREADABLE, text);
}

void CCorvaneView::layoutForm(SIZE extra)
{
    const RECT upperList = designedRect(mNascar3.unconverted.hwnd());
    const int upperGrowth = extra.cy / 2;
    const int leftGrowth = extra.cx / 2;
    for (HWND child = GetWindow(mHwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT designed = designedRect(child);
        const bool lower = designed.top >= upperList.bottom;
        // The lower half starts lower by the upper half's growth.
        const int top = lower ? upperGrowth : 0;
        const int growth = lower ? extra.cy - upperGrowth : upperGrowth;
        switch (GetDlgCtrlID(child)) {
        case IDC_NASCAR3_UNCONVERTED:
        case IDC_LEGENDS_UNCONVERTED:
            placeControl(child, 0, top, leftGrowth, growth);
            break;
        case IDC_NASCAR3_OK:
        case IDC_LEGENDS_OK:
            placeControl(child, leftGrowth, top, extra.cx - leftGrowth, growth);
            break;
        case IDC_NASCAR3_DIRECTORY:
        case IDC_LEGENDS_DIRECTORY:
            placeControl(child, 0, top, extra.cx, 0);
            break;
        case IDC_NASCAR3_CONVERT:
        case IDC_LEGENDS_CONVERT:
            // Between the lists, at their middle.
            placeControl(child, leftGrowth, top + growth / 2, 0, 0);
            break;
        default:
            // Labels: those over the Unconverted list stay at the left, the
            // others (the game's name, OK) keep their place between and over
            // the lists.
            placeControl(child, designed.left >= upperList.right ? leftGrowth : 0, top, 0, 0);
            break;
        }
    }
}

void CCorvaneView::convert(Game& game)
{
    // A scan that falls due in the loop of a box of the press waits its turn.
    const Busy viewBusy(*this);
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
    const Busy busy(*this);
    restoreSelected({{mNascar3.directory, mNascar3.name, mNascar3.ok, mNascar3.unconverted},
                     {mLegends.directory, mLegends.name, mLegends.ok, mLegends.unconverted}},
                    mShell);
}
