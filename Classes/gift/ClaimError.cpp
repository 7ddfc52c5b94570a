/*
 * Sorts refusal codes for the gift and draw screens: session errors are tested first, so onlyKnown
 * can never silence the way back to login.
 */
#include "gift/ClaimError.h"

#include "common/DialogUtils.h"
#include "common/ErrorText.h"
#include "protocol/ErrorCodes.h"
#include "socket/ErrorLogin.h"

void showClaimError(engine::Node* on, int code, int z, bool onlyKnown) {
    if (status::isSessionError(code)) {
        DialogUtils::showErrorDialog(
            on, errorText(code), [] { ErrorLogin::jumpToLoginScene(); }, false, z, z);
    } else if (!onlyKnown || ERROR_MSG.contains(code)) {
        DialogUtils::showPopArticle(on, code, z, z);
    }
}
