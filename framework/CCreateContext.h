#pragma once

#include <functional>
#include <memory>

class CDocument;
class CFormView;

/// What a frame needs to make its view while it is being created.
struct CCreateContext {
    CDocument* document = nullptr;
    std::function<std::unique_ptr<CFormView>()> newView;
};
