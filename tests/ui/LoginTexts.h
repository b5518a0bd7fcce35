/*
 * Holds the expected message texts as raw TCVN3 bytes, so tests can compare them byte for byte
 * with what a label stores. Letters outside ASCII are written as hex escapes, which keeps the
 * bytes independent of the source file's encoding. The constants are inline, so the test files
 * that include them share one definition.
 */
#pragma once

// The TCVN3 texts the login side shows the player, as the screens store them.

#include <string>

namespace logintexts {

inline const std::string kAccountLength = "T\xb5i kho\xb6n c\xc7n 6-12 k\xfd t\xf9";
// A hex escape takes in every hex digit after it, so the literal is cut before a letter from a to
// f; joined, \xf8 and "a" would read as \xf8a.
inline const std::string kAccountSpecial =
    "T\xb5i kho\xb6n ch\xf8"
    "a k\xfd t\xf9 \xae\xc6"
    "c bi\xd6t";
inline const std::string kPasswordLength = "M\xcbt kh\xc8u c\xc7n 6-12 k\xfd t\xf9";
inline const std::string kPasswordSpecial =
    "M\xcbt kh\xc8u ch\xf8"
    "a k\xfd t\xf9 \xae\xc6"
    "c bi\xd6t";
inline const std::string kNameLength = "Nh\xa9n v\xcbt c\xc7n 6-12 k\xfd t\xf9";
inline const std::string kNameSpecial =
    "Nh\xa9n v\xcbt ch\xf8"
    "a k\xfd t\xf9 \xae\xc6"
    "c bi\xd6t";
inline const std::string kConnectFailed = "K\xd5t n\xe8i m\xb8y ch\xf1 th\xcat b\xb9i";
inline const std::string kConnecting =
    "\xa7"
    "ang k\xd5t n\xe8i m\xb8y ch\xf1";
inline const std::string kFetchingRoles =
    "\xa7"
    "ang l\xcay th\xabng tin nh\xa9n v\xcbt";
inline const std::string kWrongPassword =
    "T\xb5i kho\xb6n ho\xc6"
    "c m\xcbt kh\xb6u kh\xabng \xae\xf3ng";
inline const std::string kEnteringGame =
    "\xa7"
    "ang \xae\xa8ng nh\xcbp tr\xdf ch\xaci";
inline const std::string kThreeAtMost =
    "T\xe8i \xae"
    "a 3 nh\xa9n v\xcbt m\xe7i t\xb5i kho\xb6n";

inline const std::string kAccountInUse =
    "T\xb5i kho\xb6n \xae"
    "ang s\xf6 d\xf4ng";
inline const std::string kExpired = "T\xb5i kho\xb6n h\xd5t h\xb9n s\xf6 d\xf4ng";
inline const std::string kNewVersion = "T\xb6i phi\xaan b\xb6n m\xedi \xae\xd3 \xae\xa8ng nh\xcbp";
// No cut is needed here: the backslash ends the first escape and "n" is no hex digit.
inline const std::string kLoginFailed = "\xa7\xa8ng nh\xcbp th\xcat b\xb9i";
inline const std::string kServerBusy = "M\xb8y ch\xf1 b\xcbn";
inline const std::string kCannotConnect = "Kh\xabng th\xd3 k\xd5t n\xe8i";
inline const std::string kGameLoginFailed = "\xa7\xa8ng nh\xcbp tr\xdf ch\xaci th\xcat b\xb9i";

}  // namespace logintexts
