#pragma once

#include "app/view/ListBox.h"
#include "framework/CListBox.h"
#include "framework/CTextWidths.h"

#include <memory>

/// The catalogue's and the conversion's list box, over a list box control of
/// the form. It scrolls sideways as far as its widest name needs.
class WindowListBox : public ListBox {
public:
    /// Takes the form's control of that identifier.
    void attach(const CWnd& form, int id) { mControl.attach(form.dialogItem(id)); }

    void resetContent() override;
    int addString(const std::string& text) override;
    void deleteString(int index) override { mControl.deleteString(index); }
    int count() const override { return mControl.count(); }
    std::string text(int index) const override { return mControl.text(index); }
    int selCount() const override { return mControl.selCount(); }
    std::vector<int> selItems(int maxCount) const override { return mControl.selItems(maxCount); }
    void setSel(int index, bool selected) override { mControl.setSel(index, selected); }
    void selectAll() override { mControl.selectAll(); }
    void setRedraw(bool redraw) override;
    void reserve(int items, int bytes) override { mControl.initStorage(items, bytes); }

    HWND hwnd() const { return mControl.hwnd(); }

private:
    /// Sets the sideways extent to the widest name measured.
    void applyWidest() const;

    CListBox mControl;
    /// The widest name added since the list was last emptied, in pixels.
    int mWidest = 0;
    /// Held while the list is filled without repainting.
    std::unique_ptr<CTextWidths> mFillWidths;
};
