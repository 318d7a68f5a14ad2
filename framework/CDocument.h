#pragma once

#include <string>

/// The data of the program's one document. The framework names it: the
/// untitled-document text for a new one, the file's name for an opened one.
class CDocument {
public:
    virtual ~CDocument() = default;

    const std::string& title() const { return mTitle; }
    void setTitle(const std::string& title) { mTitle = title; }

    /// A fresh document; false stops its creation.
    virtual bool onNewDocument();
    /// The document of the file at path; false, after telling the user, when
    /// the file cannot be read.
    virtual bool onOpenDocument(const std::string& path);
    /// Forgets what the document holds, before it is reused.
    virtual void deleteContents() {}

private:
    std::string mTitle;
};
