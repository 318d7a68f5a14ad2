/*
 * Hands the name back as it came: no bytes are converted here.
 */
#include "platform/Utf8FromCodePage.h"

std::string utf8FromCodePage(const std::string& name)
{
    return name;
}
