#pragma once

#include "framework/CWinApp.h"

/// Corvane's application object: one document template of the form view,
/// and the About box.
class CCorvaneApp : public CWinApp {
public:
    BOOL initInstance() override;
    bool onCommand(int id) override;

private:
    void onAppAbout();
};
