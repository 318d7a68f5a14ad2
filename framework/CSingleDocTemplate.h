#pragma once

#include "framework/CCreateContext.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class CDocument;
class CFrameWnd;
class CFormView;

/// Joins the program's document, frame and view classes under one resource
/// identifier: the frame's menu and icon, and the document string whose
/// '\n'-separated parts name the window and the document type.
class CSingleDocTemplate {
public:
    enum class DocString { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CFormView>()>;

    CSingleDocTemplate(UINT resourceId, DocumentFactory newDocument, FrameFactory newFrame, ViewFactory newView);
    ~CSingleDocTemplate();

    template <class Document, class Frame, class View>
    static std::unique_ptr<CSingleDocTemplate> make(UINT resourceId)
    {
        return std::make_unique<CSingleDocTemplate>(
            resourceId, [] { return std::make_unique<Document>(); }, [] { return std::make_unique<Frame>(); },
            [] { return std::make_unique<View>(); });
    }

    UINT resourceId() const { return mResourceId; }
    /// One part of the document string; empty when it has no such part.
    std::string docString(DocString index) const;

    /// Makes the document (new when path is null, else read from path), its
    /// frame and view, and runs the view's initial update; null when any step
    /// failed.
    CDocument* openDocumentFile(const char* path);

    CDocument* document() const { return mDocument.get(); }
    CFrameWnd* frame() const { return mFrame.get(); }

private:
    /// The title of a new document: the template's document name, else the
    /// framework's untitled-document text.
    std::string defaultTitle() const;

    UINT mResourceId;
    std::string mDocStrings;
    DocumentFactory mNewDocument;
    FrameFactory mNewFrame;
    ViewFactory mNewView;
    std::unique_ptr<CDocument> mDocument;
    std::unique_ptr<CFrameWnd> mFrame;
};
