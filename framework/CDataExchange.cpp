/*
 * One call per control serves both directions, the save flag choosing which side is overwritten.
 */
#include "framework/CDataExchange.h"

#include "framework/CWnd.h"

void CDataExchange::text(int id, std::string& value) const
{
    const CWnd control(GetDlgItem(mDialog, id));
    if (mSaveAndValidate)
        value = control.windowText();
    else
        control.setWindowText(value);
}
