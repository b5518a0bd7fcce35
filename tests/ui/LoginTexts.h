#pragma once

// The TCVN3 texts the login side shows the player, as the screens store them.

#include <string>

namespace logintexts {

inline const std::string kAccountLength = "T\xb5i kho\xb6n c\xc7n 6-12 k\xfd t\xf9";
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

}  // namespace logintexts
