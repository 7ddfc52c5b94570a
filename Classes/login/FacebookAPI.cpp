/*
 * Passes the sign-in to the platform layer and logs when that declines; none of the three
 * callbacks is run.
 */
#include "login/FacebookAPI.h"

#include "engine/Log.h"
#include "socket/Platform.h"

FacebookUser facebookUser;
std::string facebookSDKPackageName = "com/brimvex/quorvant/LoginActivity";

void FacebookAPI::login(Callback, Callback, Callback) {
    engine::log("[FacebookAPI::login]");
    if (!platform().onClickLogin()) engine::log("[FacebookAPI::login] no sign-in service");
}
