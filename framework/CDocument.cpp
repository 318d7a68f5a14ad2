/*
 * Starting or opening a document empties the current one; opening here only tests that the file
 * can be read and takes the title from its path.
 */
#include "framework/CDocument.h"

#include "framework/CWinApp.h"
#include "framework/FrameworkResource.h"
#include "platform/windows/WideText.h"

#include <windows.h>

bool CDocument::onNewDocument()
{
    deleteContents();
    return true;
}

bool CDocument::onOpenDocument(const std::string& path)
{
    const HANDLE file = CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (CWinApp* app = CWinApp::current())
            app->messageBox(AFX_IDS_OPENFAILED);
        return false;
    }
    // The contents go only after the test open succeeded, so a failure leaves the current document
    // as it was.
    CloseHandle(file);
    deleteContents();
    // For example, "C:\tracks\a.trk" gives the title "a.trk".
    const std::size_t separator = path.find_last_of("\\/:");
    setTitle(separator == std::string::npos ? path : path.substr(separator + 1));
    return true;
}
