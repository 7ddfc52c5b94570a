#pragma once

#include <functional>

/// Leaves for the login scene after a session error. The login floor installs the way there.
void setLoginReturn(std::function<void()> goBack);
/// Does nothing until one is installed.
void returnToLogin();
