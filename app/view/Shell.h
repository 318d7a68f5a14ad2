#pragma once

#include <string>

/// The services of the application window that the catalogue and the
/// conversion use to report to the user.
class Shell {
public:
    /// The program's own messages, which the window takes from its string table.
    enum class Message {
        /// Convert was pressed with no track selected.
        NoTracksSelected,
        /// Restore Originals was chosen with no track selected in an OK list.
        NoTracksSelectedForRestore,
    };

    virtual ~Shell() = default;

    /// Shows the text with the application's title and a single OK button,
    /// and returns when the user has closed it.
    virtual void messageBox(const std::string& text) = 0;
    /// messageBox with one of the program's own messages.
    virtual void messageBox(Message message) = 0;
    /// Asks the question with the application's title and Yes and No
    /// buttons; true when the user answered Yes.
    virtual bool confirm(const std::string& question) = 0;
    /// Shows the wait cursor until the matching endWaitCursor.
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
    /// Shows what a long piece of work is doing in the status bar and brings
    /// the window up to date at once, lists included: nothing else repaints
    /// it while the work runs.
    virtual void showProgress(const std::string& text) = 0;
    /// The status bar's idle text again, once the work is done.
    virtual void showReady() = 0;
    /// Called between the steps of a long piece of work: handles the input
    /// that waits (the window stays usable for a Stop) and says whether the
    /// user has asked to stop the work.
    virtual bool stopRequested() = 0;
};
