/*
 * Builds the program's single document with its frame and view from three factories, and keeps
 * document and frame for later calls. openDocumentFile makes the document first, because the
 * frame's creation context carries a pointer to it, then loads the frame, fills the document and
 * runs the initial update last. mDocument and mFrame are owned here; the application only gets a
 * plain pointer to the frame.
 */
#include "framework/CSingleDocTemplate.h"

#include "framework/CDocument.h"
#include "framework/CFormView.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/FrameworkResource.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, DocumentFactory newDocument, FrameFactory newFrame,
                                       ViewFactory newView)
    : mResourceId(resourceId), mNewDocument(std::move(newDocument)), mNewFrame(std::move(newFrame)),
      mNewView(std::move(newView))
{
    if (CWinApp* app = CWinApp::current())
        mDocStrings = app->loadString(resourceId);
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The frame's windows go first: their objects point at the document.
    if (mFrame != nullptr && mFrame->hwnd() != nullptr)
        DestroyWindow(mFrame->hwnd());
}

std::string CSingleDocTemplate::docString(DocString index) const
{
    // With "A\nB\nC", index 1 finds the break at 1, starts at 2, ends at 3 and returns "B"; index
    // 3 runs out of breaks and returns an empty string.
    std::size_t start = 0;
    for (int part = 0; part < static_cast<int>(index); ++part) {
        start = mDocStrings.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const std::size_t end = mDocStrings.find('\n', start);
    return mDocStrings.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string CSingleDocTemplate::defaultTitle() const
{
    const std::string name = docString(DocString::docName);
    if (!name.empty())
        return name;
    CWinApp* app = CWinApp::current();
    return app != nullptr ? app->loadString(AFX_IDS_UNTITLED) : std::string();
}

CDocument* CSingleDocTemplate::openDocumentFile(const char* path)
{
    CWinApp* app = CWinApp::current();
    if (mDocument == nullptr)
        mDocument = mNewDocument();
    if (mFrame == nullptr) {
        mFrame = mNewFrame();
        CCreateContext context{mDocument.get(), mNewView};
        if (!mFrame->loadFrame(mResourceId, context)) {
            mFrame.reset();
            return nullptr;
        }
        if (app != nullptr && app->mainWnd() == nullptr)
            app->setMainWnd(mFrame.get());
    }

    bool made;
    if (path == nullptr) {
        mDocument->setTitle(defaultTitle());
        made = mDocument->onNewDocument();
    } else {
        made = mDocument->onOpenDocument(path);
    }
    if (!made) {
        // The application's plain pointer is cleared before the frame goes, so that it is not left
        // pointing at a deleted object; the document stays for the next call.
        if (app != nullptr && app->mainWnd() == mFrame.get())
            app->setMainWnd(nullptr);
        DestroyWindow(mFrame->hwnd());
        mFrame.reset();
        return nullptr;
    }
    mFrame->initialUpdateFrame();
    return mDocument.get();
}
