#pragma once

#include <cstdint>
#include <string_view>

// Constants of the login screens and of the login server's answer.
class UiLoginDef {
public:
    UiLoginDef() = delete;

    // The limits the login server documents. The checks of the screens accept 6 to 16 for all
    // three, whatever the messages say (IsNameLength), so these are not read.
    static constexpr int32_t LOGIN_ACCOUNT_MIN_LEN = 6;
    static constexpr int32_t LOGIN_ACCOUNT_MAX_LEN = 16;
    static constexpr int32_t LOGIN_PASSWORD_MIN_LEN = 8;
    static constexpr int32_t LOGIN_PASSWORD_MAX_LEN = 16;
    static constexpr int32_t LOGIN_ROLE_NAME_MIN_LEN = 6;
    static constexpr int32_t LOGIN_ROLE_NAME_MAX_LEN = 16;

    // The login reply's parameter carries the action in its top byte; only the login action
    // is accepted. Kept as the hexadecimal texts the login protocol documents them by.
    static constexpr std::string_view LOGIN_ACTION_FILTER = "ff000000";
    static constexpr std::string_view LOGIN_A_CONNECT = "01000000";
    static constexpr std::string_view LOGIN_A_NEWACCOUNT = "02000000";
    static constexpr std::string_view LOGIN_A_SERVERLIST = "03000000";
    static constexpr std::string_view LOGIN_A_REPORT = "04000000";
    static constexpr std::string_view LOGIN_A_LOGIN = "05000000";
    static constexpr std::string_view LOGIN_A_LOGOUT = "06000000";
    static constexpr std::string_view LOGIN_A_CHARACTERLIST = "07000000";

    static constexpr int32_t LOGIN_R_REQUEST = 0;
    static constexpr int32_t LOGIN_R_SUCCESS = 1;
    static constexpr int32_t LOGIN_R_FAILED = 2;
    static constexpr int32_t LOGIN_R_ACCOUNT_OR_PASSWORD_ERROR = 3;
    static constexpr int32_t LOGIN_R_ACCOUNT_EXIST = 4;
    static constexpr int32_t LOGIN_R_TIMEOUT = 5;
    static constexpr int32_t LOGIN_R_IN_PROGRESS = 6;
    static constexpr int32_t LOGIN_R_NO_IN_PROGRESS = 7;
    static constexpr int32_t LOGIN_R_VALID = 8;
    static constexpr int32_t LOGIN_R_INVALID = 9;
    static constexpr int32_t LOGIN_R_INVALID_PROTOCOLVERSION = 10;
    static constexpr int32_t LOGIN_R_FREEZE = 11;

    // The value of a hexadecimal text of up to 8 digits; a character that is no hex digit
    // counts as 0, so a mistyped constant shows as a filter that accepts nothing.
    static constexpr uint32_t ParseHex(std::string_view strHex) {
        uint32_t value = 0;
        for (char c : strHex) {
            uint32_t digit = 0;
            if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
            value = (value << 4) | digit;
        }
        return value;
    }

    // Account names, passwords and new character names: 6 to 16 UTF-16 units, each a digit or
    // a Latin letter.
    static bool IsNameLength(std::u16string_view strName) { return strName.size() >= 6 && strName.size() <= 16; }
    static bool IsPlainName(std::u16string_view strName) {
        for (char16_t c : strName)
            if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
        return true;
    }
};

static_assert(UiLoginDef::ParseHex(UiLoginDef::LOGIN_ACTION_FILTER) == 0xFF000000u);
static_assert(UiLoginDef::ParseHex(UiLoginDef::LOGIN_A_LOGIN) == 0x05000000u);
