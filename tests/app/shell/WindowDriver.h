#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

/// Runs a window program in a process of its own and works it as a person
/// would, by sending its windows messages: reads list boxes and edit boxes,
/// selects items, types, presses buttons and menu commands, and reads the
/// message boxes and dialogs that open.
///
/// An action that opens a modal window does not return until that window is
/// closed, so every action runs on a thread of its own; the driver returns as
/// soon as the action is done or a modal window of the program has appeared.
class WindowDriver {
public:
    /// A dialog or message box of the program, as it shows.
    struct Modal {
        HWND window = nullptr;
        std::string title;
        /// The texts of its static controls that have any, top to bottom.
        std::vector<std::string> texts;
        /// The texts of its buttons.
        std::vector<std::string> buttons;
    };

    /// Starts the program and waits until its main window (of that title) is
    /// shown or a modal window opens (the main window is known then too if
    /// it is already shown).
    WindowDriver(const std::string& program, const std::string& mainTitle);
    /// Closes the program, killing it if it does not end.
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    HWND mainWindow() const { return mMainWindow; }
    /// A modal window that opened during start-up, before the main window.
    const std::optional<Modal>& startupModal() const { return mStartupModal; }
    /// Closes the start-up modal (OK) and waits for the main window.
    void dismissStartupModal();

    /// A control of the main window's form view.
    HWND control(int id) const;
    std::string text(int id) const;
    LONG style(int id) const;
    std::vector<std::string> items(int listId) const;
    /// The items of the list once they are expected, or what they are when
    /// the program has not come to them within a few seconds (a scan waits
    /// for typing to stop).
    std::vector<std::string> itemsWhenThey(int listId, const std::vector<std::string>& expected) const;
    /// How many items the list holds: asked while the program scans, the
    /// answer waits until the scan is done.
    int itemCount(int listId) const;
    std::vector<std::string> selectedItems(int listId) const;
    /// LB_SETSEL on the item of that text; false when the list refused.
    bool select(int listId, const std::string& item, bool selected = true) const;

    std::optional<Modal> click(int buttonId);
    /// Clicks the button and returns at once, while the program works on it;
    /// finishAction waits for the click to end.
    void clickWithoutWaiting(int buttonId);
    /// Whether the action started last has ended.
    bool actionFinished() const { return mActionDone; }
    /// Waits until the action ends or a modal window opens.
    std::optional<Modal> finishAction();
    /// Types one character at the end of an edit box's text.
    std::optional<Modal> type(int editId, char character);
    std::optional<Modal> setText(int editId, const std::string& text);
    /// A menu command, as if chosen from the main window's menu.
    std::optional<Modal> command(int id);
    /// Presses OK (IDOK) in the modal window; returns the next modal window
    /// if the action opens another one.
    std::optional<Modal> dismiss(const Modal& modal);
    /// Presses the button of that identifier (IDYES, IDNO, ...) in the modal
    /// window; returns the next modal window if the action opens another one.
    std::optional<Modal> answer(const Modal& modal, int buttonId);
    /// Clicks the button by a message left in the program's queue, as a
    /// click of the mouse is: the program sees it when it reads its input,
    /// also while an action of the driver is still running.
    void postClick(int buttonId) const;
    /// The identifier of the control that has the keyboard focus now (0 for none).
    int focus() const;
    /// Whether the control takes input.
    bool enabled(int id) const;
    /// Whether an action is still waiting for a modal window to close.
    bool actionPending() const { return mAction.joinable(); }

    /// Presses and releases a key in the program's main window, as the
    /// keyboard would, with the Ctrl key held down when withCtrl is set.
    void pressKey(WORD key, bool withCtrl = false) const;
    /// The modal window that a key or another outside cause has opened, once
    /// it shows; none when nothing opened within the wait.
    std::optional<Modal> modalWhenItOpens(std::chrono::milliseconds wait = std::chrono::seconds(5)) const;
    /// The box the program shows once its window is up: the start-up modal
    /// if one was seen, else one that opens within a few seconds.
    std::optional<Modal> startupBox() const;
    /// Presses and releases each key in turn, in one piece of input, as a
    /// person typing fast would. The main window is brought to the front
    /// first unless it is known to be there: under Wine that waits for the
    /// program to answer, and would wait for a busy program to finish.
    void pressKeys(const std::vector<WORD>& keys, bool bringToFront = true) const;
    /// Whether the program is still running and its main window answers a
    /// message within a few seconds.
    bool responds() const;
    /// Posts the key presses to the control, as a program that types for the
    /// user does: they wait in the program's queue in the order posted, and
    /// a handler of the first sees the others waiting.
    void postKeys(int id, const std::vector<WORD>& keys) const;
    /// Posts the characters to the control, without their keys.
    void postCharacters(int id, const std::string& characters) const;
    /// Whether the program has ended, waiting for it a few seconds.
    bool hasEnded() const;
    /// Sends a message to the main window from outside, as another program
    /// would, and waits a few seconds for the answer; false without one.
    bool sendFromOutside(UINT message) const;
    /// The identifier of the control that has the keyboard focus once it is
    /// expected, or of whichever has it when the program has not come to it
    /// within a few seconds (0 for none).
    int focusWhenItIs(int expected) const;
    /// The texts of the status bar's panes.
    std::vector<std::string> statusPanes() const;
    bool statusBarVisible() const;
    /// The text of a status bar pane once it reads expected, or what it reads
    /// when the program has not come to it within a few seconds.
    std::string statusPaneWhenItReads(std::size_t pane, const std::string& expected) const;
    /// The status bar's message pane after the menu reports item (or the
    /// menu's closing, for -1) as under the pointer.
    std::string promptForMenuItem(int item);

    /// Saves what the screen shows of the main window as a 24-bit BMP file.
    void saveScreenshot(const std::string& path) const;
    /// The modal windows of the program now shown.
    std::vector<Modal> modals() const;

private:
    std::optional<Modal> run(std::function<void()> action);
    std::optional<Modal> waitForActionOrModal(HWND ignored);
    /// The modal windows now shown, but for one just dismissed.
    std::vector<Modal> modalsExcept(HWND dismissed) const;
    Modal describe(HWND window) const;
    HWND formView() const;
    HWND statusBar() const;

    PROCESS_INFORMATION mProcess{};
    HWND mMainWindow = nullptr;
    std::optional<Modal> mStartupModal;
    std::string mMainTitle;
    std::thread mAction;
    std::atomic<bool> mActionDone{true};
};
