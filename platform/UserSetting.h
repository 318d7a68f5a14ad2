#pragma once

#include <string>
#include <utility>

/// A yes-or-no setting of the window program, remembered for the user who
/// runs it: the DWORD value of its name under HKEY_CURRENT_USER\Software\Corvane
/// (1 yes, 0 no). Windows only.
class UserSetting {
public:
    static constexpr const wchar_t* kKey = L"Software\\Corvane";

    UserSetting(std::wstring name, bool byDefault) : mName(std::move(name)), mDefault(byDefault) {}

    /// The value remembered, or the default when there is none (or it cannot
    /// be read: a setting is never worth an error).
    bool value() const;
    /// Remembers the value; false when the registry refused it.
    bool store(bool value) const;

private:
    std::wstring mName;
    bool mDefault;
};
