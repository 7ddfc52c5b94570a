/*
 * Keeps one callback to the login scene; setting another replaces it.
 */
#include "common/LoginReturn.h"

namespace {

std::function<void()> loginReturn;

}  // namespace

void setLoginReturn(std::function<void()> goBack) {
    loginReturn = std::move(goBack);
}

void returnToLogin() {
    if (loginReturn) loginReturn();
}
