/*
 * The first parameter that is not a flag names the file to open.
 */
#include "framework/CCommandLineInfo.h"

void CCommandLineInfo::parseParam(const char* parameter, bool flag)
{
    if (flag || !mFileName.empty())
        return;
    mFileName = parameter;
    mShellCommand = ShellCommand::fileOpen;
}
