#pragma once

#include "app/ListBox.h"
#include "framework/CListBox.h"

/// The catalogue's and the conversion's list box, over a list box control of
/// the form.
class WindowListBox : public ListBox {
public:
    /// Takes the form's control of that identifier.
    void attach(const CWnd& form, int id) { mControl.attach(form.dialogItem(id)); }

    void resetContent() override { mControl.resetContent(); }
    int addString(const std::string& text) override { return mControl.addString(text); }
    void deleteString(int index) override { mControl.deleteString(index); }
    int count() const override { return mControl.count(); }
    std::string text(int index) const override { return mControl.text(index); }
    int selCount() const override { return mControl.selCount(); }
    std::vector<int> selItems(int maxCount) const override { return mControl.selItems(maxCount); }
    void setSel(int index, bool selected) override { mControl.setSel(index, selected); }
    void selectAll() override { mControl.selectAll(); }
    void setRedraw(bool redraw) override { mControl.setRedraw(redraw); }
    void reserve(int items, int bytes) override { mControl.initStorage(items, bytes); }

    HWND hwnd() const { return mControl.hwnd(); }

private:
    CListBox mControl;
};
