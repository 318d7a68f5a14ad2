/*
 * Starts a program as a separate process and works its windows through Windows messages, so that a
 * test can act as its user and read back what it shows. The constructor waits for a dialog or the
 * main window; controls are then found by id below the main window. An action that may open a
 * modal window is sent from a second thread, mAction, because the send does not return while that
 * window is open. The caller gets the modal window, or nothing once the action has ended, and
 * closes it with dismiss or answer. One such action can be outstanding at a time. What is merely
 * posted may not be handled yet on return, which is why several readers poll until a deadline.
 */
#include "tests/app/shell/WindowDriver.h"

#include "platform/windows/WideText.h"

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr auto kTimeout = std::chrono::seconds(30);
constexpr auto kPoll = std::chrono::milliseconds(10);
// Limits a single message that is sent with a timeout; hasEnded also uses it as its wait for the
// process.
constexpr UINT kMessageTimeoutMs = 5000;
constexpr int kFormViewId = 0xE900;
constexpr int kStatusBarId = 0xE801;

// Gives an empty string when the window does not answer in time, so callers cannot tell that from
// a window without text. Text beyond 1023 characters is cut off.
std::string windowText(HWND window)
{
    wchar_t text[1024] = {};
    // WM_GETTEXT goes across processes; GetWindowText would not for controls.
    // With a time limit: under Wine a message sent to a window that its
    // program is destroying at that moment can stay without a reply.
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                            kMessageTimeoutMs, &result) == 0)
        return "";
    return narrowText(text);
}

/// An item of a list box in another process. The list box keeps its items
/// as UTF-16, and only the wide message brings them across whole.
std::string listItem(HWND list, WPARAM index)
{
    wchar_t text[512] = {};
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    return narrowText(text);
}

std::string className(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

struct Search {
    DWORD processId;
    std::vector<HWND> found;
};

// Invisible windows are left out, so a main window that is created but not yet shown does not
// count as started.
BOOL CALLBACK collectTopLevel(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window))
        search->found.push_back(window);
    // TRUE keeps the enumeration going; FALSE would stop it at this window.
    return TRUE;
}

BOOL CALLBACK collectChildren(HWND window, LPARAM parameter)
{
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

/// Memory in the program's process, for messages whose pointers are not
/// carried across processes (the common controls' own messages).
class RemoteBuffer {
public:
    // The process handle is borrowed: it must stay open until the destructor has freed the memory
    // with it.
    RemoteBuffer(HANDLE process, std::size_t size)
        : mProcess(process), mSize(size),
          mAddress(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))
    {
        if (mAddress == nullptr)
            throw std::runtime_error("VirtualAllocEx failed");
    }
    ~RemoteBuffer() { VirtualFreeEx(mProcess, mAddress, 0, MEM_RELEASE); }
    // This address has meaning in the other process alone. It may be passed in a message, but must
    // not be dereferenced here; read() copies the contents over.
    LPARAM address() const { return reinterpret_cast<LPARAM>(mAddress); }
    std::vector<char> read() const
    {
        std::vector<char> bytes(mSize);
        SIZE_T got = 0;
        ReadProcessMemory(mProcess, mAddress, bytes.data(), mSize, &got);
        // A failed or partial copy gives a shorter vector, not one padded with zeros.
        bytes.resize(got);
        return bytes;
    }

private:
    HANDLE mProcess;
    std::size_t mSize;
    void* mAddress;
};

} // namespace

// Returns in one of two states: with a dialog kept in mStartupModal, or with the main window found
// and answering messages. With a dialog, mMainWindow is set only if that window is already
// visible; otherwise dismissStartupModal finds it later. Throws if the process cannot start, ends
// early or shows neither within kTimeout.
WindowDriver::WindowDriver(const std::string& program, const std::string& mainTitle) : mMainTitle(mainTitle)
{
    // Our own windows first: Wine then sets up the desktop and its display
    // driver, which the program's windows need as well.
    DestroyWindow(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    // The quotes keep a path with spaces together as the first argument.
    std::string commandLine = "\"" + program + "\"";
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &mProcess))
        throw std::runtime_error("Couldn't start " + program);
    // Only a first, coarse wait whose result is not used; the loop below decides when the program
    // is ready.
    WaitForInputIdle(mProcess.hProcess, 10000);
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Dialogs are looked for before the main window, so a start-up message is reported even if
        // the main window is visible behind it.
        const std::vector<Modal> open = modals();
        if (!open.empty()) {
            mStartupModal = open.front();
            const HWND main = FindWindowA(nullptr, mMainTitle.c_str());
            if (main != nullptr && IsWindowVisible(main))
                mMainWindow = main;
            return;
        }
        for (HWND window : [&] {
                 Search search{mProcess.dwProcessId, {}};
                 EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&search));
                 return search.found;
             }()) {
            if (windowText(window) == mMainTitle) {
                mMainWindow = window;
                // The program shows its window once start-up is done; wait
                // until it reads its messages.
                SendMessageA(mMainWindow, WM_NULL, 0, 0);
                return;
            }
        }
        // A wait of 0 ms only asks whether the process has ended. Without this check an early exit
        // would be noticed only as a timeout, and its exit code would be lost.
        if (WaitForSingleObject(mProcess.hProcess, 0) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(mProcess.hProcess, &code);
            throw std::runtime_error("The program ended during start-up with exit code " + std::to_string(code));
        }
        std::this_thread::sleep_for(kPoll);
    }
    throw std::runtime_error("No main window");
}

// The order matters: closing the dialogs lets the pending send return, WM_CLOSE asks the program
// to end, and after 10 seconds it is terminated. Only then is mAction joined, since a send to a
// window of an ended process cannot stay blocked. The join is required because destroying a
// joinable std::thread ends the test program.
WindowDriver::~WindowDriver()
{
    if (mAction.joinable()) {
        // A modal window is still open: close it so the action can end.
        for (const Modal& modal : modals())
            PostMessageA(modal.window, WM_COMMAND, IDOK, 0);
    }
    if (mMainWindow != nullptr)
        PostMessageA(mMainWindow, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(mProcess.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(mProcess.hProcess, 1);
    if (mAction.joinable())
        mAction.join();
    CloseHandle(mProcess.hThread);
    CloseHandle(mProcess.hProcess);
}

// Closes one start-up message and waits for what follows: another one, which becomes the new
// mStartupModal, or the main window. With two messages in a row it therefore has to be called
// twice.
void WindowDriver::dismissStartupModal()
{
    if (!mStartupModal)
        return;
    // The handle is copied first, because reset() destroys the Modal that holds it.
    const HWND window = mStartupModal->window;
    mStartupModal.reset();
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // The message just dismissed may still be on screen for a moment and must not be taken for
        // the next one.
        const std::vector<Modal> open = modalsExcept(window);
        if (!open.empty()) {
            mStartupModal = open.front();
            return;
        }
        const HWND main = FindWindowA(nullptr, mMainTitle.c_str());
        if (main != nullptr && IsWindowVisible(main)) {
            mMainWindow = main;
            SendMessageA(mMainWindow, WM_NULL, 0, 0);
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
    throw std::runtime_error("No main window after the start-up message");
}

std::vector<WindowDriver::Modal> WindowDriver::modals() const
{
    // No enumerated window is null, so this excludes nothing.
    return modalsExcept(nullptr);
}

// Lists the program's visible dialogs. #32770 is the window class Windows gives to standard
// dialogs, message boxes included.
std::vector<WindowDriver::Modal> WindowDriver::modalsExcept(HWND dismissed) const
{
    Search search{mProcess.dwProcessId, {}};
    EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&search));
    std::vector<Modal> found;
    // A dismissed window may be going at this moment: it is asked nothing.
    for (HWND window : search.found)
        if (window != dismissed && className(window) == "#32770")
            found.push_back(describe(window));
    return found;
}

// Collects the texts and button captions from all descendants of the dialog. Captions stay as they
// are, with any & that marks a shortcut letter, and whatever has the class Button is listed, so
// check boxes and group boxes are too.
WindowDriver::Modal WindowDriver::describe(HWND window) const
{
    Modal modal;
    modal.window = window;
    modal.title = windowText(window);
    std::vector<HWND> children;
    EnumChildWindows(window, collectChildren, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        const std::string name = className(child);
        const std::string text = windowText(child);
        // These style bits have this meaning for Static controls only, which is why the result is
        // used together with that class name.
        const bool picture = (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (_stricmp(name.c_str(), "Static") == 0 && !picture && !text.empty())
            modal.texts.push_back(text);
        else if (_stricmp(name.c_str(), "Button") == 0)
            modal.buttons.push_back(text);
    }
    return modal;
}

HWND WindowDriver::formView() const
{
    return GetDlgItem(mMainWindow, kFormViewId);
}

HWND WindowDriver::statusBar() const
{
    return GetDlgItem(mMainWindow, kStatusBarId);
}

// Throws instead of returning null, so the callers below need no check of their own. GetDlgItem
// sees direct children of the form view, not deeper ones.
HWND WindowDriver::control(int id) const
{
    const HWND found = GetDlgItem(formView(), id);
    if (found == nullptr)
        throw std::runtime_error("No control " + std::to_string(id));
    return found;
}

std::string WindowDriver::text(int id) const
{
    return windowText(control(id));
}

LONG WindowDriver::style(int id) const
{
    return GetWindowLongA(control(id), GWL_STYLE);
}

std::vector<std::string> WindowDriver::items(int listId) const
{
    const HWND list = control(listId);
    // If the message fails it returns LB_ERR, which is -1; the loop then does not run and the list
    // reads as empty.
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    std::vector<std::string> result;
    for (LRESULT i = 0; i < count; ++i)
        result.push_back(listItem(list, static_cast<WPARAM>(i)));
    return result;
}

std::vector<std::string> WindowDriver::selectedItems(int listId) const
{
    const HWND list = control(listId);
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    std::vector<std::string> result;
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETSEL gives a positive value for a selected item, 0 for others and -1 on error, so
        // the comparison must be with > 0.
        if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            result.push_back(listItem(list, static_cast<WPARAM>(i)));
    }
    return result;
}

// Polls for up to 10 seconds until the items match in content and order. It returns the last list
// read, matching or not, so that a failed comparison in a test shows what was really there.
std::vector<std::string> WindowDriver::itemsWhenThey(int listId, const std::vector<std::string>& expected) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::string> found = items(listId);
    while (found != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPoll);
        found = items(listId);
    }
    return found;
}

int WindowDriver::itemCount(int listId) const
{
    return static_cast<int>(SendMessageA(control(listId), LB_GETCOUNT, 0, 0));
}

// Of several equal items the first is taken. LB_SETSEL works on multiple-selection list boxes and
// gives LB_ERR on others, which becomes false. The list box sends its parent no LBN_SELCHANGE for
// it, so the program is not told as it would be after a mouse click.
bool WindowDriver::select(int listId, const std::string& item, bool selected) const
{
    const HWND list = control(listId);
    const std::vector<std::string> all = items(listId);
    LRESULT index = LB_ERR;
    for (std::size_t i = 0; i < all.size() && index == LB_ERR; ++i)
        if (all[i] == item)
            index = static_cast<LRESULT>(i);
    if (index == LB_ERR)
        throw std::runtime_error("No item " + item);
    return SendMessageA(list, LB_SETSEL, selected ? TRUE : FALSE, index) != LB_ERR;
}

// Runs the action on mAction and returns when it has ended, with nullopt, or when a modal window
// is open, with its description. In the second case mAction stays blocked in its send, and dismiss
// or answer has to let it go on.
std::optional<WindowDriver::Modal> WindowDriver::run(std::function<void()> action)
{
    // Assigning to a std::thread that is still joinable would end the test program, so a second
    // action is refused here.
    if (mAction.joinable())
        throw std::runtime_error("An action is still waiting for a modal window");
    // Reset before the thread starts; afterwards it could overwrite the true set by a quick
    // action.
    mActionDone = false;
    mAction = std::thread([this, action] {
        action();
        mActionDone = true;
    });
    return waitForActionOrModal(nullptr);
}

// The ignored window is one that was just told to close and may still be listed. After the timeout
// exception mAction is still joinable and is left to the destructor.
std::optional<WindowDriver::Modal> WindowDriver::waitForActionOrModal(HWND ignored)
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (mActionDone) {
            // The join makes mAction free for the next action.
            mAction.join();
            return std::nullopt;
        }
        // The dialog may close while it is being described, so its handle is checked again before
        // it is returned.
        for (const Modal& modal : modalsExcept(ignored))
            if (IsWindow(modal.window))
                return modal;
        std::this_thread::sleep_for(kPoll);
    }
    throw std::runtime_error("The program did not finish the action");
}

std::optional<WindowDriver::Modal> WindowDriver::click(int buttonId)
{
    // Looked up on the caller's thread, so that a missing control throws to the test; an exception
    // leaving the action's thread would end the test program.
    const HWND button = control(buttonId);
    return run([button] { SendMessageA(button, BM_CLICK, 0, 0); });
}

std::optional<WindowDriver::Modal> WindowDriver::type(int editId, char character)
{
    const HWND edit = control(editId);
    return run([edit, character] {
        const LRESULT end = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
        // An empty selection at the end puts the caret there, so the character is appended: with
        // "ab" in the field, end is 2 and typing c gives "abc".
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
        // The cast keeps characters above 127 from being sign-extended: -23 is sent as 0xE9.
        SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(character), 1);
    });
}

// Starts the click as run does but returns at once, so the test can look at the program while it
// is busy. finishAction collects the result; until then another action throws.
void WindowDriver::clickWithoutWaiting(int buttonId)
{
    if (mAction.joinable())
        throw std::runtime_error("An action is still waiting for a modal window");
    const HWND button = control(buttonId);
    mActionDone = false;
    mAction = std::thread([this, button] {
        SendMessageA(button, BM_CLICK, 0, 0);
        mActionDone = true;
    });
}

// With no action outstanding this returns nullopt at once, the same as for an action that ended
// without a modal window.
std::optional<WindowDriver::Modal> WindowDriver::finishAction()
{
    if (!mAction.joinable())
        return std::nullopt;
    return waitForActionOrModal(nullptr);
}

// Does not depend on mAction, so it also finds dialogs that follow a posted click. Reaching the
// deadline is no error here but gives nullopt.
std::optional<WindowDriver::Modal> WindowDriver::modalWhenItOpens(std::chrono::milliseconds wait) const
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const Modal& modal : modals())
            if (IsWindow(modal.window))
                return modal;
        std::this_thread::sleep_for(kPoll);
    }
    return std::nullopt;
}

// The stored description is kept until dismissStartupModal clears it; without one, a dialog may
// still be about to open.
std::optional<WindowDriver::Modal> WindowDriver::startupBox() const
{
    if (mStartupModal)
        return mStartupModal;
    return modalWhenItOpens();
}

bool WindowDriver::responds() const
{
    if (WaitForSingleObject(mProcess.hProcess, 0) == WAIT_OBJECT_0)
        return false;
    DWORD_PTR result = 0;
    // WM_NULL has no effect, but it is answered only if the window's thread handles messages, so a
    // reply shows that the program is not stuck.
    return SendMessageTimeoutA(mMainWindow, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result) != 0;
}

// The keys are posted, so they pass through the program's own message loop and its keyboard
// handling there, unlike a message that is sent straight to the control.
void WindowDriver::postKeys(int id, const std::vector<WORD>& keys) const
{
    const HWND target = control(id);
    for (WORD key : keys) {
        // In a key message the low word of lParam is the repeat count, here 1, and bits 16 to 23
        // hold the scan code. Bits 30 and 31 are both set on release. For scan code 0x1C that
        // gives 0x001C0001 for down and 0xC01C0001 for up.
        const LPARAM scanCode = LPARAM(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
        PostMessageA(target, WM_KEYDOWN, key, 1 | scanCode);
        PostMessageA(target, WM_KEYUP, key, 1 | scanCode | (LPARAM(3) << 30));
    }
}

void WindowDriver::postCharacters(int id, const std::string& characters) const
{
    const HWND target = control(id);
    for (char c : characters)
        PostMessageA(target, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// Gives the program up to five seconds to end, so it can be asked right after a request to close.
bool WindowDriver::hasEnded() const
{
    return WaitForSingleObject(mProcess.hProcess, kMessageTimeoutMs) == WAIT_OBJECT_0;
}

// True means that the message was handled in time; the program's answer itself is dropped.
bool WindowDriver::sendFromOutside(UINT message) const
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(mMainWindow, message, 0, 0, 0, kMessageTimeoutMs, &result) != 0;
}

std::optional<WindowDriver::Modal> WindowDriver::setText(int editId, const std::string& text)
{
    const HWND edit = control(editId);
    const std::wstring wide = wideText(text);
    // The lambda holds its own copy of the text, which must live as long as the send. Windows
    // carries WM_SETTEXT strings across processes. A single-line edit control reports the change
    // to its parent during the send, so the program's reaction is part of the action.
    return run([edit, wide] { SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str())); });
}

std::optional<WindowDriver::Modal> WindowDriver::command(int id)
{
    const HWND main = mMainWindow;
    // A high word of 0 and no control handle make this look like a choice from a menu.
    return run([main, id] { SendMessageA(main, WM_COMMAND, MAKEWPARAM(id, 0), 0); });
}

// Without an outstanding action, as for a dialog found by modalWhenItOpens, this returns without
// waiting for the window to close. Otherwise it waits for the action to end or for the next
// dialog, passing over the one just closed.
std::optional<WindowDriver::Modal> WindowDriver::dismiss(const Modal& modal)
{
    PostMessageA(modal.window, WM_COMMAND, IDOK, 0);
    if (!mAction.joinable())
        return std::nullopt;
    return waitForActionOrModal(modal.window);
}

std::optional<WindowDriver::Modal> WindowDriver::answer(const Modal& modal, int buttonId)
{
    PostMessageA(modal.window, WM_COMMAND, static_cast<WPARAM>(buttonId), 0);
    if (!mAction.joinable())
        return std::nullopt;
    return waitForActionOrModal(modal.window);
}

// Leaves mAction alone, so it can be used while an action is outstanding; a dialog it opens is
// found with modalWhenItOpens.
void WindowDriver::postClick(int buttonId) const
{
    PostMessageA(control(buttonId), BM_CLICK, 0, 0);
}

// GetFocus would only know this thread's own windows, so the thread of the main window is asked. 0
// means that no window there has the focus or that the query failed.
int WindowDriver::focus() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    const DWORD thread = GetWindowThreadProcessId(mMainWindow, nullptr);
    return GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr ? GetDlgCtrlID(info.hwndFocus) : 0;
}

bool WindowDriver::enabled(int id) const
{
    return IsWindowEnabled(control(id)) != FALSE;
}

std::vector<std::string> WindowDriver::statusPanes() const
{
    const HWND bar = statusBar();
    // Room for the right edges of 64 panes. They are not read; the message's return value, the
    // number of panes, is what counts here.
    RemoteBuffer parts(mProcess.hProcess, 64 * sizeof(int));
    const auto count = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 64, parts.address()));
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        // New memory for each pane starts out zeroed, so no text of the pane before can remain
        // behind a shorter one.
        RemoteBuffer text(mProcess.hProcess, 512);
        SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(i), text.address());
        const std::vector<char> bytes = text.read();
        texts.emplace_back(bytes.data());
    }
    return texts;
}

void WindowDriver::pressKey(WORD key, bool withCtrl) const
{
    // SendInput goes to whatever window is in front, not to a given handle.
    SetForegroundWindow(mMainWindow);
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD virtualKey, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (withCtrl)
        add(VK_CONTROL, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (withCtrl)
        add(VK_CONTROL, KEYEVENTF_KEYUP);
    // One call for the whole sequence keeps other input from getting in between. With Ctrl it is
    // four events, Ctrl down, key down, key up, Ctrl up; without it two.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Each key is pressed and released before the next, so two keys make four events. Without
// bringToFront the window already in front, such as an open dialog, receives them.
void WindowDriver::pressKeys(const std::vector<WORD>& keys, bool bringToFront) const
{
    if (bringToFront)
        SetForegroundWindow(mMainWindow);
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        for (DWORD flags : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

int WindowDriver::focusWhenItIs(int expected) const
{
    const DWORD thread = GetWindowThreadProcessId(mMainWindow, nullptr);
    const auto focus = [thread] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr ? GetDlgCtrlID(info.hwndFocus) : 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int id = focus();
    while (id != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPoll);
        id = focus();
    }
    return id;
}

// Returns the last text read even if it never matches within five seconds. A pane number beyond
// the last one throws std::out_of_range.
std::string WindowDriver::statusPaneWhenItReads(std::size_t pane, const std::string& expected) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string text = statusPanes().at(pane);
    while (text != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPoll);
        text = statusPanes().at(pane);
    }
    return text;
}

bool WindowDriver::statusBarVisible() const
{
    // Reads the bar's own visible bit; IsWindowVisible would also depend on the windows around it.
    return (GetWindowLongA(statusBar(), GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string WindowDriver::promptForMenuItem(int item)
{
    const HMENU menu = GetMenu(mMainWindow);
    if (item < 0)
        SendMessageA(mMainWindow, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    else
        SendMessageA(mMainWindow, WM_MENUSELECT, MAKEWPARAM(item, MF_HILITE), reinterpret_cast<LPARAM>(menu));
    return statusPanes().at(0);
}

// Copies the window's rectangle from the screen, so anything lying over the window is in the
// picture as well.
void WindowDriver::saveScreenshot(const std::string& path) const
{
    RECT rect;
    GetWindowRect(mMainWindow, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
    // first.
    SelectObject(memory, old);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    // A positive height means that the rows are stored from bottom to top, as is usual in a BMP
    // file.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16, a
    // width of 4 stays at 12.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // With 24 bits per pixel there is no colour table, so the pixels follow the two headers
    // directly, at 14 + 40 = 54.
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}
